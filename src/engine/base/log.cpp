/*
 * Passes messages to one process-wide sink, at first a printer to stderr, and keeps the set of
 * missing paths already reported. Both live in function-local statics, so they are built on first
 * use, even when that is during static initialisation.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace eng {
namespace {

void defaultMessage(LogLevel level, std::string_view text) {
  const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

LogSink& sink() {
  static LogSink s{defaultMessage, nullptr};
  return s;
}

std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> r;
  return r;
}

void emit(LogLevel level, std::string_view text) {
  // A sink may leave a callback empty, and calling an empty std::function throws.
  if (sink().message) sink().message(level, text);
}

}  // namespace

LogSink setLogSink(LogSink s) {
  LogSink old = sink();
  sink() = std::move(s);
  return old;
}

void logInfo(std::string_view text) { emit(LogLevel::Info, text); }
void logWarning(std::string_view text) { emit(LogLevel::Warning, text); }
void logError(std::string_view text) { emit(LogLevel::Error, text); }

void logMissingFile(std::string_view path) {
  auto& seen = reported();
  if (seen.find(path) != seen.end()) return;
  // Recorded before the sink runs, so a callback that reports the same path again returns at once.
  seen.emplace(path);
  if (sink().missingFile) sink().missingFile(path);
  emit(LogLevel::Warning, std::string("file not found: ").append(path));
}

void resetMissingFiles() { reported().clear(); }

}  // namespace eng
