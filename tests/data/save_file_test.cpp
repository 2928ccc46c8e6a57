/*
 * Drives SaveFile against real files in a scratch folder and checks what reaches the disk and what
 * comes back. A GameData table is filled with writeData, written by saveIfDirty and read back
 * through a second SaveFile, so nothing held in memory can hide a fault on disk. The damage tests
 * put bad bytes in place first, then follow one SaveFile through load, the set-aside name and the
 * next save. An empty settings value stands for the defaults throughout.
 */
#include "data/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace game {
namespace {

// Gives each test its own folder, named after the process id and the test, so test processes
// running side by side do not share files.
class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("save_file_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by a run that never reached TearDown could carry the same name, and its files
    // would upset the checks for missing files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file() const { return dir_ / "data.dat"; }
  // The errors logged while `body` runs.
  template <class F>
  static std::vector<std::string> errorsOf(F&& body) {
    std::vector<std::string> errors;
    // The sink writes into the local vector by reference, so the previous sink has to be back in
    // place before this function returns. Messages below or beside Error level are dropped.
    eng::LogSink previous = eng::setLogSink({.message = [&](eng::LogLevel level, std::string_view text) {
      if (level == eng::LogLevel::Error) errors.emplace_back(text);
    }});
    body();
    eng::setLogSink(previous);
    return errors;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are on file
  // before the next line reads them. Earlier content is truncated.
  static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

  fs::path dir_;
};

TEST_F(SaveFileTest, FirstStartHasNoFileAndWritesOnlyWhenChanged) {
  SaveFile save(file(), {});
  GameData table;
  EXPECT_EQ(save.load(table), SaveFile::LoadResult::NoFile);
  EXPECT_TRUE(table.records().empty());
  // With nothing changed, saveIfDirty reports success without creating a file.
  EXPECT_TRUE(save.saveIfDirty(table));
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SaveFileTest, TheTableSurvivesTheRoundTrip) {
  SaveFile save(file(), {});
  GameData table;
  // After C++ unescaping the name holds an escaped quote and a backslash followed by a real line
  // feed, the two forms most easily spoilt on the way through JSON.
  table.writeData("PlayerInfoData", "{name=\"a\\\"b\\\nc\",coins=1000}");
  table.writeData("TaskData", "{}");
  table.writeData("TaskData", "{MainTaskCount=2}");  // the later text of a key is the one kept
  EXPECT_TRUE(table.isWriteData());
  ASSERT_TRUE(save.saveIfDirty(table));
  EXPECT_FALSE(table.isWriteData());

  GameData back;
  SaveFile again(file(), {});
  EXPECT_EQ(again.load(back), SaveFile::LoadResult::Loaded);
  EXPECT_EQ(back.records(), table.records());
  // Loading fills the table without marking it changed; otherwise the next saveIfDirty would
  // rewrite a file that is already current.
  EXPECT_FALSE(back.isWriteData());
  // The cipher text is not the plain JSON.
  EXPECT_EQ(read(file()).find("PlayerInfoData"), std::string::npos);
}

TEST_F(SaveFileTest, KeyAndSignAreSettings) {
  GameData table;
  table.writeData("GameSetData", "{IsMusic=false}");
  SaveFile mine(file(), {.cipherKey = "another key", .sign = "4321"});
  ASSERT_TRUE(mine.save(table));
  GameData back;
  EXPECT_EQ(SaveFile(file(), {.cipherKey = "another key", .sign = "4321"}).load(back), SaveFile::LoadResult::Loaded);
  EXPECT_EQ(back.readData("GameSetData"), "{IsMusic=false}");
  // One wrong setting is enough: first the key differs while the sign matches, then the other way
  // round. Both give Damaged, not an empty but successful load.
  EXPECT_EQ(SaveFile(file(), {.cipherKey = "wqzm", .sign = "4321"}).load(back), SaveFile::LoadResult::Damaged);
  EXPECT_EQ(SaveFile(file(), {.cipherKey = "another key", .sign = "1688"}).load(back), SaveFile::LoadResult::Damaged);
}

TEST_F(SaveFileTest, ADamagedFileIsMovedAsideBeforeTheFirstWrite) {
  GameData good;
  good.writeData("PlayerInfoData", "{coins=123456}");
  // encode gives the file's bytes without touching the disk, so the damaged variants can be cut
  // from a good file made with the same default settings.
  const std::string goodBytes = SaveFile::encode(good.records(), {});
  // An existing file of zero bytes counts as damage, unlike a missing file, which gives NoFile.
  const std::vector<std::pair<const char*, std::string>> damages = {
      {"rubbish", "not a save file at all"},
      {"truncated", goodBytes.substr(0, goodBytes.size() - 3)},
      {"one byte flipped",
       [&] {
         std::string b = goodBytes;
         // Flipping one bit by exclusive-or guarantees a changed byte whatever its value was. The
         // lambda works on a copy, so goodBytes stays whole.
         b[b.size() / 2] ^= 0x20;
         return b;
       }()},
      {"empty", ""},
  };
  for (const auto& [what, bytes] : damages) {
    write(file(), bytes);
    // Clears the copy kept in the previous round. With that name still taken, this round's file
    // would go to data.dat.damaged-2 and the comparison below would read older bytes.
    fs::remove(dir_ / "data.dat.damaged");
    SaveFile save(file(), {});
    GameData table;
    EXPECT_EQ(save.load(table), SaveFile::LoadResult::Damaged) << what;
    EXPECT_TRUE(table.records().empty()) << what;
    // Starting afresh writes a new file, and the old bytes are still there to be rescued.
    table.writeData("PlayerInfoData", "{}");
    ASSERT_TRUE(save.saveIfDirty(table)) << what;
    EXPECT_EQ(read(dir_ / "data.dat.damaged"), bytes) << what;
    ASSERT_TRUE(save.movedAside());
    GameData back;
    EXPECT_EQ(SaveFile(file(), {}).load(back), SaveFile::LoadResult::Loaded) << what;
  }
}

TEST_F(SaveFileTest, AnUnreadableFileIsDamagedNotACrash) {
  // Creating the child makes data.dat itself a folder that is not empty, so it can neither be read
  // as a file nor simply be replaced by one.
  fs::create_directories(file() / "inside");  // a folder where the file should be
  SaveFile save(file(), {});
  GameData table;
  EXPECT_EQ(save.load(table), SaveFile::LoadResult::Damaged);
  table.writeData("PlayerInfoData", "{}");
  ASSERT_TRUE(save.saveIfDirty(table));
  // The folder was set aside together with its content.
  EXPECT_TRUE(fs::is_directory(dir_ / "data.dat.damaged" / "inside"));
  GameData back;
  EXPECT_EQ(SaveFile(file(), {}).load(back), SaveFile::LoadResult::Loaded);
}

TEST_F(SaveFileTest, AnEarlierDamagedCopyIsNotOverwritten) {
  write(dir_ / "data.dat.damaged", "first");
  write(file(), "second");
  SaveFile save(file(), {});
  GameData table;
  save.load(table);
  table.writeData("TeamData", "{}");
  ASSERT_TRUE(save.saveIfDirty(table));
  // The name already taken is left alone and the newer damage gets the suffix -2.
  EXPECT_EQ(read(dir_ / "data.dat.damaged"), "first");
  EXPECT_EQ(read(dir_ / "data.dat.damaged-2"), "second");
}

TEST_F(SaveFileTest, AFailedWriteKeepsTheTableMarkedChanged) {
  // A folder that cannot exist: its parent is a file.
  write(dir_ / "blocker", "x");
  SaveFile save(dir_ / "blocker" / "data.dat", {});
  GameData table;
  table.writeData("PlayerInfoData", "{coins=5}");
  // The changed mark may be cleared only after a successful write, or this data would never be
  // tried again.
  EXPECT_FALSE(save.saveIfDirty(table));
  EXPECT_TRUE(table.isWriteData());

  // Once the disk is back the next try writes it.
  fs::remove(dir_ / "blocker");
  // Nothing exists at the blocker path now, so this save also has to create the folder.
  EXPECT_TRUE(save.saveIfDirty(table));
  EXPECT_FALSE(table.isWriteData());
  GameData back;
  SaveFile(dir_ / "blocker" / "data.dat", {}).load(back);
  EXPECT_EQ(back.readData("PlayerInfoData"), "{coins=5}");
}

// A file that cannot be read is named in one error together with the name it is kept under, and
// the player is told once; a second damaged file takes the next name and the first stays.
TEST_F(SaveFileTest, TheLogNamesWhereADamagedFileIsKeptAndThePlayerIsToldOnce) {
  // The second round overwrites the good file saved by the first, while data.dat.damaged is still
  // there, so its damage must take the next name.
  for (const auto& [bytes, aside] :
       {std::pair{"first damage", "data.dat.damaged"}, {"second damage", "data.dat.damaged-2"}}) {
    write(file(), bytes);
    SaveFile save(file(), {});
    GameData table;
    const auto errors = errorsOf([&] { EXPECT_EQ(save.load(table), SaveFile::LoadResult::Damaged); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("data.dat cannot be read"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find((dir_ / aside).string()), std::string::npos) << errors[0];
    // Taking the path also clears it, which is why the second call gives nullopt. movedAside below
    // still reports the path after that.
    EXPECT_EQ(save.takeUntoldSetAside(), dir_ / aside);
    EXPECT_EQ(save.takeUntoldSetAside(), std::nullopt) << "told once";
    table.writeData("PlayerInfoData", "{}");
    ASSERT_TRUE(save.saveIfDirty(table));
    EXPECT_EQ(save.movedAside(), dir_ / aside);
    EXPECT_EQ(read(dir_ / aside), bytes);
  }
  EXPECT_EQ(read(dir_ / "data.dat.damaged"), "first damage") << "every file set aside is kept";
  SaveFile again(file(), {});
  GameData table;
  EXPECT_EQ(again.load(table), SaveFile::LoadResult::Loaded);
  EXPECT_EQ(again.takeUntoldSetAside(), std::nullopt);
}

// One record that is not table text (garbage, or nested deeper than the reader goes) in an intact
// file: the rest loads, the damaged records are named once, and the whole file is kept aside before
// the next save overwrites it.
TEST_F(SaveFileTest, ADamagedRecordIsNamedAndTheWholeFileKeptAside) {
  std::string deep;
  // 65 tables inside one another, which is deeper than the reader accepts, though every brace is
  // matched.
  for (int i = 0; i < 65; ++i) deep += "{a=";
  deep += "1" + std::string(65, '}');
  GameData good;
  good.writeData("PlayerInfoData", "{coins=\"unclosed}");
  good.writeData("TeamData", deep);
  good.writeData("GameSetData", "{IsMusic=false}");
  good.writeData("TaskData", "");
  // The bad record texts go through the normal encoding, so the file as a whole decodes and only
  // its content is at fault. That is why load gives Loaded here and not Damaged.
  const std::string bytes = SaveFile::encode(good.records(), {});
  write(file(), bytes);

  SaveFile save(file(), {});
  GameData table;
  const auto errors = errorsOf([&] { EXPECT_EQ(save.load(table), SaveFile::LoadResult::Loaded); });
  ASSERT_EQ(errors.size(), 1u) << "logged once";
  EXPECT_NE(errors[0].find("the records PlayerInfoData, TeamData in data.dat cannot be read"), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[0].find((dir_ / "data.dat.damaged").string()), std::string::npos) << errors[0];
  EXPECT_EQ(save.damagedRecords(), (std::vector<std::string>{"PlayerInfoData", "TeamData"}));
  EXPECT_EQ(table.readData("GameSetData"), "{IsMusic=false}");
  EXPECT_EQ(table.readData("TaskData"), "") << "an empty record is an empty table, not damage";
  // A damaged record is left out of the table, so it reads as nullopt; the empty TaskData record
  // above is present and reads as empty text.
  EXPECT_EQ(table.readData("PlayerInfoData"), std::nullopt) << "its model starts afresh";
  EXPECT_EQ(save.takeUntoldSetAside(), dir_ / "data.dat.damaged");

  table.writeData("PlayerInfoData", "{coins=1000}");
  ASSERT_TRUE(save.saveIfDirty(table));
  EXPECT_EQ(read(dir_ / "data.dat.damaged"), bytes) << "the file as it was";
  GameData back;
  SaveFile again(file(), {});
  EXPECT_TRUE(errorsOf([&] { EXPECT_EQ(again.load(back), SaveFile::LoadResult::Loaded); }).empty());
  EXPECT_EQ(back.readData("GameSetData"), "{IsMusic=false}");
  // TeamData never entered the table and was not written since, so the new file lacks it and loads
  // without an error.
  EXPECT_EQ(back.readData("TeamData"), std::nullopt) << "the damage is not saved again";
}

}  // namespace
}  // namespace game
