/*
 * Gives tests real files to work on and a way to check what was logged. Shipped data is read from
 * the source tree, while anything a test writes goes into a ScratchDir. ScratchDir and LogCapture
 * undo their work in their destructors, removing the folder and putting back the former log sink,
 * so tests hold them as locals. A LogCapture must exist before the call whose messages are
 * checked.
 */
#pragma once
// What the stage tests share: a scratch folder, the shipped stage files as authored, and a log
// that keeps what was said.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "stage/stage_files.h"

namespace game::test {

inline std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::filesystem::path shippedStageDir() { return std::filesystem::path(RUNNER_SOURCE_DIR) / "assets/stages"; }

inline CoinPatterns shippedCoinPatterns() {
  CoinPatternFile file(shippedStageDir() / "CoinTypeDefine.txt");
  // The result is not checked: if loading fails, tests get whatever content the file object then
  // holds.
  file.load();
  return file.content();
}

class ScratchDir {
 public:
  // The process id keeps test programs running at the same time out of each other's folders.
  explicit ScratchDir(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~ScratchDir() { std::filesystem::remove_all(root_); }
  // A copy would remove the folder while the other object still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path write(const std::string& name, const std::string& text) const {
    std::ofstream(root_ / name, std::ios::binary) << text;
    return root_ / name;
  }
  std::filesystem::path path(const std::string& name) const { return root_ / name; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Keeps every message while it lives.
class LogCapture {
 public:
  LogCapture() {
    eng::resetMissingFiles();
    // The sink holds this object's address, so the object must neither be copied nor outlived by
    // the sink.
    previous_ =
        eng::setLogSink({.message = [this](eng::LogLevel, std::string_view text) { lines.emplace_back(text); }});
  }
  ~LogCapture() { eng::setLogSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool has(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  eng::LogSink previous_;
};

}  // namespace game::test
