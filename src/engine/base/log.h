#pragma once
// One place where the engine and the game report problems. Tests install a sink to fail on errors
// and to collect the files that were asked for and not found.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogSink {
  std::function<void(LogLevel, std::string_view)> message;
  std::function<void(std::string_view path)> missingFile;
};

// Replaces the sink; returns the previous one. The default writes to stderr.
LogSink setLogSink(LogSink sink);

void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
// Reports a resource that was asked for and not found. Each path is logged once per process.
void logMissingFile(std::string_view path);
// Forgets which missing files were already reported (a test starts afresh).
void resetMissingFiles();

}  // namespace eng
