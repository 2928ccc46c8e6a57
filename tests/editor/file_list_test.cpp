// The resource file list: what is listed, what is skipped, how names are written.

#include "file_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/md5.h"

namespace filelist {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before walk
  // reads their size.
  std::ofstream(p, std::ios::binary) << bytes;
}

TEST(FileList, WalksSortedAndSkipsTheListsOwnFiles) {
  const fs::path root = fs::temp_directory_path() / ("flist_test_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  // An empty folder still gives a list, with both tables empty; only a missing root, tested at the
  // end, gives none.
  EXPECT_EQ(listText(*walk(root)),
            "local flist = {\n\tappVersion = 1,\n\tversion = \"1.0.2\",\n\tdirPaths = {\n\t},\n\tfileInfoList = {\n"
            "\t},\n}\n\nreturn flist");

  write(root / "b/pic.png", std::string("\x01\xAB", 2));
  write(root / "a.PNG", "x");
  write(root / "pngfile", "yy");
  write(root / "flist/inside.png", "z");
  write(root / "b/launcher.zip", "z");
  write(root / "q\"uote.txt", "abc");
  // The link must add neither a folder nor a second b/pic.png. Of the six files written four are
  // listed: the one inside flist and launcher.zip drop out.
  fs::create_directory_symlink(root / "b", root / "link");

  auto list = walk(root);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->dirPaths, (std::vector<std::string>{"b"}));
  ASSERT_EQ(list->fileInfoList.size(), 4u);
  EXPECT_EQ(list->fileInfoList[0].name, "a.PNG");
  EXPECT_EQ(list->fileInfoList[0].code, "");
  EXPECT_EQ(list->fileInfoList[1].name, "b/pic.png");
  // The code is the digest of the bytes written as upper-case hex text, so 0x01 0xAB is hashed as
  // the four characters 01AB.
  EXPECT_EQ(list->fileInfoList[1].code, eng::md5Hex("01AB"));
  EXPECT_EQ(list->fileInfoList[1].size, 2u);
  EXPECT_EQ(list->fileInfoList[2].name, "pngfile");
  EXPECT_EQ(list->fileInfoList[2].code, "");
  const std::string text = listText(*list);
  // The quote in the name must come out escaped, or it would end the Lua string early.
  EXPECT_NE(text.find("{name = \"q\\\"uote.txt\", code = \"\", size = 3},"), std::string::npos) << text;

  EXPECT_FALSE(walk(root / "missing"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace filelist
