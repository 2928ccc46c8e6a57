/*
 * Runs the file layer against real files in temporary folders: looking names up through search
 * paths, reading, listing, and replacing a file as a whole. Failed writes are provoked through a
 * file size limit and through folder permissions, and the folder is then listed to show that no
 * half-written file stayed. The log sink, the record of missing files and the size limit are
 * shared by the process, so each is put back after use.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "engine/base/log.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// A fresh folder under the system's temporary folder, removed afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "platform-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // A test may have taken away write permission, without which the entries could not be removed.
    // The error code keeps the destructor from throwing.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  // The stream is a temporary, so the file is closed and complete when this returns.
  void put(const fs::path& relative, std::string_view text) const {
    fs::create_directories((path / relative).parent_path());
    std::ofstream(path / relative, std::ios::binary) << text;
  }
  std::string read(const fs::path& relative) const {
    std::ifstream in(path / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> entries() const { return FileSystem::listFiles(path, false); }
};

// Collects the missing-file reports for the length of a test.
struct MissingFiles {
  std::vector<std::string> paths;
  LogSink previous;
  // The record is cleared first, or a name already reported by an earlier test would not be
  // reported again. The sink captures this object, so it must be taken out before the object goes.
  MissingFiles() {
    resetMissingFiles();
    previous = setLogSink({.message = [](LogLevel, std::string_view) {},
                           .missingFile = [this](std::string_view p) { paths.emplace_back(p); }});
  }
  ~MissingFiles() {
    setLogSink(previous);
    resetMissingFiles();
  }
};

// The game's layout: the root holds res/, searched as "res/" and then "res/pic".
struct GameFiles : ::testing::Test {
  TempDir root;
  // Declared after root because it is built from root.path; members are initialised in order of
  // declaration.
  FileSystem files{root.path, root.path / "save"};
  GameFiles() {
    root.put("res/pic/Ui/button.png", "pic");
    root.put("res/fileData/items.data", "[]");
    root.put("res/both.txt", "res wins");
    root.put("res/pic/both.txt", "pic loses");
    root.put("outside.txt", "secret");
    files.addSearchPath("res/");
    files.addSearchPath("res/pic");
  }
};

// "res/pic/Ui/button.png" is found from the root itself, as neither search path holds a further
// res folder. No folder x exists, so "Ui/./x/../button.png" resolves only if the name is
// simplified as text before the disk is asked.
TEST_F(GameFiles, NamesResolveThroughTheSearchPathsInOrder) {
  struct Case {
    std::string name;
    std::optional<std::string> found;  // relative to the root
  };
  const std::vector<Case> cases = {
      {"Ui/button.png", "res/pic/Ui/button.png"},
      {"pic/Ui/button.png", "res/pic/Ui/button.png"},
      {"res/pic/Ui/button.png", "res/pic/Ui/button.png"},
      {"fileData/items.data", "res/fileData/items.data"},
      {"Ui/./x/../button.png", "res/pic/Ui/button.png"},
      {"both.txt", "res/both.txt"},
      {"Ui", std::nullopt},  // a folder is not a file
      {"Ui/none.png", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = files.fullPath(c.name);
    if (c.found) {
      ASSERT_TRUE(got) << c.name;
      // Compares the files themselves, so a different spelling of the same path passes.
      EXPECT_TRUE(fs::equivalent(*got, root.path / *c.found)) << c.name << " -> " << *got;
    } else {
      EXPECT_FALSE(got) << c.name << " -> " << got->string();
    }
  }
}

TEST_F(GameFiles, NamesThatClimbOutOfTheSearchPathsAreRefused) {
  // Each of these would reach a real file if ".." were followed.
  for (std::string name : {"../outside.txt", "pic/../../outside.txt", "Ui/../../../outside.txt", "../res/both.txt",
                           "res/../../outside.txt"}) {
    // Even "../res/both.txt", which from res/ would lead back into res/, is refused.
    EXPECT_FALSE(files.fullPath(name)) << name;
    EXPECT_FALSE(files.exists(name)) << name;
  }
  // An absolute name is the caller's own choice and is used as it stands.
  EXPECT_TRUE(files.fullPath((root.path / "outside.txt").string()));
}

TEST_F(GameFiles, SearchPathsAreKeptOnceAndCanBePutFirst) {
  files.addSearchPath("res");
  EXPECT_EQ(files.searchPaths().size(), 2u);
  EXPECT_EQ(*files.readFile("both.txt"), "res wins");
  // Moves the path already listed to the front; the count stays at 2.
  files.addSearchPath("res/pic/", true);
  ASSERT_EQ(files.searchPaths().size(), 2u);
  EXPECT_EQ(*files.readFile("both.txt"), "pic loses");
}

TEST_F(GameFiles, ReadingReturnsTheWholeFileAndLogsAMissingOneOnce) {
  MissingFiles missing;
  // The explicit length keeps the bytes after the embedded zero.
  root.put("res/blob.bin", std::string("a\0b\xff", 4));
  EXPECT_EQ(*files.readFile("blob.bin"), std::string("a\0b\xff", 4));
  EXPECT_EQ(*files.readBinary("blob.bin"), (std::vector<uint8_t>{'a', 0, 'b', 0xff}));
  root.put("res/empty.txt", "");
  // An empty file gives an empty string, which is distinct from the no-value result of a missing
  // one.
  EXPECT_EQ(*files.readFile("empty.txt"), "");

  EXPECT_FALSE(files.readFile("Ui/gone.png"));
  EXPECT_FALSE(files.readBinary("Ui/gone.png"));
  EXPECT_FALSE(files.readFile("Ui/gone.png"));
  EXPECT_FALSE(files.readFile("../outside.txt"));
  EXPECT_FALSE(files.exists("Ui/other.png"));  // asking whether a file is there is not a miss
  // Three misses of one name, through both read calls, make one report; a refused name counts as a
  // miss too.
  EXPECT_EQ(missing.paths, (std::vector<std::string>{"Ui/gone.png", "../outside.txt"}));
}

TEST(ListFiles, GivesSortedRelativeFilesAndNothingForAMissingFolder) {
  TempDir dir;
  dir.put("b.txt", "");
  dir.put("a.txt", "");
  dir.put("sub/c.txt", "");
  dir.put("sub/deeper/d.txt", "");
  EXPECT_EQ(FileSystem::listFiles(dir.path, false), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(FileSystem::listFiles(dir.path, true),
            (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt", "sub/deeper/d.txt"}));
  EXPECT_TRUE(FileSystem::listFiles(dir.path / "none", true).empty());
}

TEST(WriteFileAtomic, ReplacesTheFileAndLeavesNothingElseBehind) {
  TempDir dir;
  MissingFiles quiet;
  EXPECT_TRUE(writeFileAtomic(dir.path / "save.json", "first"));
  EXPECT_TRUE(writeFileAtomic(dir.path / "save.json", "second, longer"));
  EXPECT_TRUE(writeFileAtomic(dir.path / "empty", ""));
  EXPECT_EQ(dir.read("save.json"), "second, longer");
  EXPECT_EQ(dir.read("empty"), "");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"empty", "save.json"}));
}

TEST(WriteFileAtomic, AFailedWriteKeepsTheOldFile) {
  TempDir dir;
  MissingFiles quiet;
  dir.put("save.json", "old");
  dir.put("folder/inside", "x");
  EXPECT_FALSE(writeFileAtomic(dir.path / "no-such-folder" / "save.json", "new"));
  EXPECT_FALSE(writeFileAtomic(dir.path / "folder", "new"));  // a folder is not replaced
  EXPECT_EQ(dir.read("folder/inside"), "x");

  // The disk fills up halfway through the write.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails with
  // an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered, so it can be raised again without privileges. The write of
  // 4096 bytes stops after 8.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only once the limit is back, so that the test's own output is
  // not cut off.
  bool written = writeFileAtomic(dir.path / "save.json", std::string(4096, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);

  EXPECT_EQ(dir.read("save.json"), "old");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"save.json"}));
}

TEST(WriteFileAtomic, FailsCleanlyInAReadOnlyFolder) {
  // The superuser could write regardless, and the expected failure would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir dir;
  MissingFiles quiet;
  dir.put("save.json", "old");
  // Replacing a file needs write permission on its folder, not on the file. Read and search
  // permission stay, so the checks below can still look inside.
  fs::permissions(dir.path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(writeFileAtomic(dir.path / "save.json", "new"));
  EXPECT_EQ(dir.read("save.json"), "old");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"save.json"}));
}

}  // namespace
}  // namespace eng
