/*
 * Watches the save file on disk to find out when the game writes it and what it then holds.
 * Changes wait in memory for a beat that comes once a second, are held back while a run is on, and
 * are written at once when the game is left or restarted. Further tests cover a damaged file, a
 * failed write and saved switches. Tests that count or force writes first step 1.5 s, past the
 * first beat.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "progress/game_set_logic.h"
#include "progress/progress.h"
#include "shell_fixture.h"

namespace game::test {
namespace {

struct SaveCycle : ShellTest {
  // Each write replaces the file, so each write gives it a new inode.
  ino_t inode() {
    struct stat st {};
    // Without a file the answer is 0, so the file's first appearance counts as a write too.
    return ::stat(savePath().c_str(), &st) == 0 ? st.st_ino : 0;
  }
  // Compares after every frame, since a freed inode number may be used again and a comparison at
  // the end alone could miss a write. Several writes within one frame count as one.
  int writesDuring(double seconds) {
    int writes = 0;
    ino_t last = inode();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      d().step();
      if (inode() != last) ++writes;
      last = inode();
    }
    return writes;
  }
  // Decodes the bytes on disk instead of asking the game, whose tables may be ahead of the file.
  // The answer is empty both for a file that does not decode and for an absent key.
  std::optional<std::string> onDisk(const std::string& key) {
    std::ifstream in(savePath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto records = SaveFile::decode(bytes, app().settings().save);
    if (!records) return std::nullopt;
    auto it = records->find(key);
    return it == records->end() ? std::nullopt : std::optional(it->second);
  }
};

TEST_F(SaveCycle, WritesWithinASecondReachTheFileOnceAtTheNextBeat) {
  start();
  d().stepSeconds(1.5);
  app().writeData("TestData", "{a=1}");
  app().writeData("TestData", "{a=2}");
  // Longer than a beat, so at least one falls within it; the second change has replaced the first
  // by then.
  EXPECT_EQ(writesDuring(1.2), 1);
  EXPECT_EQ(onDisk("TestData"), "{a=2}");
  EXPECT_EQ(writesDuring(2), 0) << "nothing changed since";
}

TEST_F(SaveCycle, NothingIsWrittenDuringARunAndAllAfterIt) {
  start();
  d().stepSeconds(1.5);
  app().progress().setShowSceneInd(ShowSceneInd::Fight);
  app().writeData("TestData", "{run=1}");
  EXPECT_EQ(writesDuring(3), 0);
  // The change is still marked as unsaved, which is what lets the next beat after the run write
  // it.
  EXPECT_TRUE(app().gameData().isWriteData());
  app().progress().setShowSceneInd(ShowSceneInd::Main);
  EXPECT_EQ(writesDuring(1.1), 1);
  EXPECT_EQ(onDisk("TestData"), "{run=1}");
}

// Closing the window, a quit signal, the background, the end of the game and a restart all keep
// what changed since the last beat, also in the middle of a run.
TEST_F(SaveCycle, LeavingWritesWhatChanged) {
  struct Case {
    const char* how;
    std::function<void(MyApp&, ::test::Driver&)> leave;
  };
  const Case cases[] = {
      {"close", [](MyApp&, ::test::Driver& d) { d.app().requestClose(); }},
      {"background", [](MyApp& a, ::test::Driver&) { a.didEnterBackground(); }},
      {"exit", [](MyApp& a, ::test::Driver&) { a.exitGame(); }},
      {"restart", [](MyApp& a, ::test::Driver&) { a.cancelGame(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    start();
    d().stepSeconds(1.5);
    // During a run the beat writes nothing, and no frame is stepped before the check, so only the
    // leaving itself can have written.
    app().progress().setShowSceneInd(ShowSceneInd::Fight);
    app().writeData("TestData", std::string("{left=\"") + c.how + "\"}");
    c.leave(app(), d());
    EXPECT_EQ(onDisk("TestData"), std::string("{left=\"") + c.how + "\"}");
    EXPECT_FALSE(app().gameData().isWriteData());
    // Ends this game so that the next case starts afresh. The framework calls TearDown once more
    // after the test, so it has to bear a repeated call.
    TearDown();
  }
}

TEST_F(SaveCycle, ExitAndLogoutEndTheApplication) {
  start();
  app().SDK_Logout();
  d().step();
  EXPECT_TRUE(d().app().isQuitting()) << "the stand-in's logout ends the game";
  EXPECT_TRUE(app().isExitGame());
}

TEST_F(SaveCycle, ADamagedSaveIsKeptAsideNotOverwritten) {
  start({.saveBytes = std::string("this is no save file"), .expectErrors = {"cannot be read"}});
  d().stepSeconds(1.2);
  app().writeData("TestData", "{new=1}");
  d().stepSeconds(1.2);
  ASSERT_TRUE(app().saveFile().movedAside());
  std::ifstream aside(*app().saveFile().movedAside(), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(aside)), {});
  EXPECT_EQ(kept, "this is no save file");
  EXPECT_EQ(onDisk("TestData"), "{new=1}");
}

TEST_F(SaveCycle, ARestartWhoseWriteFailedKeepsTheUnsavedTable) {
  start({.expectErrors = {"cannot replace", "cannot be read"}});
  d().stepSeconds(1.5);
  // A folder in the file's place: every write fails until it is gone.
  std::filesystem::remove(savePath());
  std::filesystem::create_directories(savePath() / "blocked");
  app().writeData("TestData", "{kept=1}");
  app().cancelGame();
  // The restart must not reload tables from disk here, as the only copy of the change is in
  // memory.
  EXPECT_EQ(app().readData("TestData"), "{kept=1}");
  EXPECT_TRUE(app().gameData().isWriteData());
  std::filesystem::remove_all(savePath());
  d().stepSeconds(1.1);
  EXPECT_EQ(onDisk("TestData"), "{kept=1}");
}

TEST_F(SaveCycle, SwitchesThePlayerTurnedOffStayOffAtStart) {
  start();
  d().step();
  EXPECT_TRUE(app().sound().IsMusicOn());
  app().progress().settings().setIsMusic(false);
  app().progress().settings().flushData();
  app().cancelGame();
  d().step(2);  // the phone's answer "sound on" has come
  EXPECT_FALSE(app().sound().IsMusicOn()) << "the saved switch holds over the phone's setting";
  EXPECT_TRUE(app().sound().IsSoundOn());
}

}  // namespace
}  // namespace game::test
