#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/folder_lock.h"
#include "support/child_process.h"

namespace abuse {
namespace {

namespace fs = std::filesystem;

// A second game on a data folder that a game already uses would play on its own copy of the
// save, and whichever wrote last would win. It refuses to start instead, with one line.
TEST(TwoGames, TheSecondOnOneDataFolderRefusesToStart) {
  const fs::path dir = fs::temp_directory_path() / ("two_games_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  eng::FolderLock first(dir);  // the game already running, as far as the folder can tell
  ASSERT_EQ(first.state(), eng::FolderLock::State::Held);
  auto second = testing_support::runInChild(
      [&] {
        ::execl(RUNNER_BINARY, RUNNER_BINARY, "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
        return 127;
      },
      std::chrono::seconds(30));
  fs::remove_all(dir);
  ASSERT_FALSE(second.timedOut) << "the second game started and ran";
  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_NE(second.err.find("runner: another game is already running on the data folder " + dir.string()),
            std::string::npos)
      << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
}

}  // namespace
}  // namespace abuse
