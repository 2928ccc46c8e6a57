/*
 * Checks that a folder's lock belongs to one process at a time, comes free when its owner is
 * destroyed or killed, and is not given for a missing folder. The rival is a real child process,
 * which reports what it saw through its exit code or a pipe. Each test starts with an empty
 * temporary folder.
 */
#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/child_process.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("folder_lock_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Whether a second process can take the lock: its state as the child saw it.
FolderLock::State stateInAnotherProcess(const fs::path& dir) {
  auto end =
      testing_support::runInChild([&] { return static_cast<int>(FolderLock(dir).state()); }, std::chrono::seconds(10));
  EXPECT_FALSE(end.timedOut) << "taking the lock waited";
  return static_cast<FolderLock::State>(end.exitCode);
}

TEST_F(FolderLockTest, OneProcessAtATime) {
  {
    FolderLock mine(dir_);
    EXPECT_EQ(mine.state(), FolderLock::State::Held) << mine.problem();
    EXPECT_EQ(stateInAnotherProcess(dir_), FolderLock::State::Elsewhere);
  }
  // Released with its owner.
  EXPECT_EQ(stateInAnotherProcess(dir_), FolderLock::State::Held);
}

TEST_F(FolderLockTest, AKilledHolderLeavesNoLockBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    // This object's destructor never runs, since the child pauses until it is killed. Only the end
    // of the process can free the lock.
    FolderLock lock(dir_);
    const char held = lock.state() == FolderLock::State::Held ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    while (true) ::pause();
  }
  ::close(ready[1]);
  // The wait is bounded, so a stuck holder fails the test after ten seconds instead of hanging it.
  pollfd p{ready[0], POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 10000), 1) << "the holder never said";
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(FolderLock(dir_).state(), FolderLock::State::Elsewhere);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(fs::exists(dir_ / FolderLock::kFileName));  // the file stays; the lock does not
  // The waitpid above returns once the holder has ended, so this attempt cannot race with its
  // exit.
  EXPECT_EQ(FolderLock(dir_).state(), FolderLock::State::Held);
}

TEST_F(FolderLockTest, AFolderThatIsNotThereIsUnlockedAndSaysWhy) {
  FolderLock lock(dir_ / "missing");
  EXPECT_EQ(lock.state(), FolderLock::State::Unlocked);
  EXPECT_NE(lock.problem().find("cannot open"), std::string::npos) << lock.problem();
}

}  // namespace
}  // namespace eng
