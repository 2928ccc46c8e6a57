/*
 * Checks how records travel between structs and table text: str2tab and loadRecord read,
 * storeRecord and tab2str write. A struct lists its members once in fields(), and that list serves
 * both directions.
 */
#include "data/record_io.h"

#include <gtest/gtest.h>

#include "data/table_text.h"

namespace game {
namespace {

// A record nested in Sample's map, and the smallest one for testing whole numbers by themselves.
struct Slot {
  int64_t num = 0;
  template <class IO>
  void fields(IO& io) {
    io("num", num);
  }
};

// The member initializers are the defaults that a field falls back to when its stored value cannot
// be used.
struct Sample {
  bool IsMusic = true;
  int64_t ControlType = 1;
  double ratio = 0.5;
  std::string name = "邪神";
  TextOrZero QianMonth;
  std::vector<int64_t> FightToolInfos{0, 0, 0, 0, 0};
  std::map<int64_t, Slot> bagInfo;
  template <class IO>
  void fields(IO& io) {
    io("IsMusic", IsMusic);
    io("ControlType", ControlType);
    io("ratio", ratio);
    io("name", name);
    io("QianMonth", QianMonth);
    io("FightToolInfos", FightToolInfos);
    io("bagInfo", bagInfo);
  }
  // Runs after the fields are read, for rules that a type alone cannot express: 9 is a good
  // integer but no ControlType, and the list has five entries however many were stored.
  void check() {
    if (ControlType != 1 && ControlType != 2) ControlType = 1;
    FightToolInfos.resize(5, 0);
  }
};

Sample fromText(const std::string& text) { return loadRecord<Sample>(str2tab(text)); }

TEST(RecordIo, AStoredFalseOrZeroIsKept) {
  Sample s = fromText("{IsMusic=false,ratio=0,name=\"\"}");
  EXPECT_FALSE(s.IsMusic);
  EXPECT_EQ(s.ratio, 0);
  EXPECT_EQ(s.name, "");
}

TEST(RecordIo, AbsentWrongTypedAndOutOfRangeFieldsTakeTheirDefaults) {
  const char* texts[] = {
      "",         // never written
      "garbage",  // not table text
      "5",        // not a table
      "{IsMusic=1,ControlType=\"2\",ratio=true,name=3,QianMonth=7,FightToolInfos=4,bagInfo=\"x\"}",
      "{ControlType=9}",      // out of range
      "{ControlType=1.5}",    // not a whole number
      "{ControlType=1e300}",  // not an int64
  };
  // One set of expectations serves all texts, since each must come out as a default Sample.
  for (const char* text : texts) {
    Sample s = fromText(text);
    EXPECT_TRUE(s.IsMusic) << text;
    EXPECT_EQ(s.ControlType, 1) << text;
    EXPECT_EQ(s.ratio, 0.5) << text;
    EXPECT_EQ(s.name, "邪神") << text;
    EXPECT_FALSE(s.QianMonth.text) << text;
    EXPECT_EQ(s.FightToolInfos, (std::vector<int64_t>{0, 0, 0, 0, 0})) << text;
    EXPECT_TRUE(s.bagInfo.empty()) << text;
  }
}

// Whole numbers are held within the range that the table text writes exactly, so that what is read
// is written back the same and a few additions to it cannot overflow.
TEST(RecordIo, WholeNumbersAreHeldWhereTheTextKeepsThemExactly) {
  struct Case {
    const char* text;
    int64_t num;
  };
  // The limit has 14 digits, so 1e+14 is just one above it and is held at 99999999999999. Values
  // beyond the limit move to the nearest end and do not fall back to the default 0.
  const Case cases[] = {
      {"{num=99999999999999}", kMaxSavedInteger},
      {"{num=-99999999999999}", -kMaxSavedInteger},
      {"{num=9.2233720368547e+18}", kMaxSavedInteger},  // 2^63 - 1024 as the text writes it
      {"{num=1e+14}", kMaxSavedInteger},
      {"{num=-9.2233720368547e+18}", -kMaxSavedInteger},
      {"{num=123456789}", 123456789},
  };
  for (const Case& c : cases) {
    const Slot slot = loadRecord<Slot>(str2tab(c.text));
    EXPECT_EQ(slot.num, c.num) << c.text;
    // Writing the held value and reading it again must not move it further.
    EXPECT_EQ(loadRecord<Slot>(str2tab(tab2str(storeRecord(slot)))).num, c.num) << c.text;
  }
  EXPECT_EQ(tab2str(storeRecord(Slot{.num = kMaxSavedInteger})), "{num=99999999999999}");
}

TEST(RecordIo, ListsAndMapsKeepWhatIsRightAndDefaultTheRest) {
  Sample s = fromText("{FightToolInfos={[1]=2,[2]=\"x\",[3]=4},bagInfo={[4001]={num=3},[7]=5,abc={num=1}}}");
  // The text in the second place becomes 0 without shifting the 4 after it, and check() adds the
  // last two zeros.
  EXPECT_EQ(s.FightToolInfos, (std::vector<int64_t>{2, 0, 4, 0, 0}));
  // Must come before the lookups below, because operator[] on a map would add a missing key. Key 7
  // stays with a default Slot although its value is no table; abc is dropped, as it is not a whole
  // number.
  ASSERT_EQ(s.bagInfo.size(), 2u);
  EXPECT_EQ(s.bagInfo[4001].num, 3);
  EXPECT_EQ(s.bagInfo[7].num, 0);
}

TEST(RecordIo, StoresEveryFieldAndReadsItBack) {
  Sample s;
  s.IsMusic = false;
  s.ControlType = 2;
  s.name = "a\"b\nc";
  s.QianMonth.text = "2024-03";
  s.FightToolInfos = {1, 2, 3, 4, 5};
  s.bagInfo[4001].num = 9;
  const std::string text = tab2str(storeRecord(s));
  // Keys are written in byte order, capitals first, and not in the order of fields(), so equal
  // records give equal text. A line break in a text is written as a backslash followed by the
  // break itself.
  EXPECT_EQ(text,
            "{ControlType=2,FightToolInfos={[1]=1,[2]=2,[3]=3,[4]=4,[5]=5},IsMusic=false,QianMonth=\"2024-03\","
            "bagInfo={[4001]={num=9}},name=\"a\\\"b\\\nc\",ratio=0.5}");
  Sample back = fromText(text);
  EXPECT_EQ(tab2str(storeRecord(back)), text);
  // The number 0 stands for a text not yet set.
  EXPECT_EQ(tab2str(storeRecord(Sample{})).find("QianMonth=0") != std::string::npos, true);
}

}  // namespace
}  // namespace game
