// The editor's module table and the coin patterns as files: round trips, the shipped files, a
// damaged file naming file and field, and saves that replace the whole file or change nothing.

#include <gtest/gtest.h>

#include "data/table_text.h"
#include "stage_fixture.h"

namespace game {
namespace {

using test::LogCapture;
using test::readWhole;
using test::ScratchDir;

// A module that uses every key either kind of record may carry.
EditorModule everyKey() {
  // The fractions and the negative y are exact in binary, so the round trip can be compared with
  // plain equality.
  GroundRecord hole{.tp = 4, .offset = {40.5, -12.25}, .mapIdx = 2};
  hole.picInd = 1;
  // Present but with neither coordinate, while the ledge below has y alone and the first ground
  // piece has no mapOffset at all. Reading and writing must keep these cases apart.
  hole.mapOffset = PartialPoint{};
  // bodyType and BodyType are two separate keys that differ in case. They get different values so
  // that mixing them up breaks the round trip.
  hole.bodyType = 5;
  hole.BodyType = 2;
  hole.mapWidth = 355;
  hole.mapHeight = 20;
  hole.mapOffsetY = -140;
  GroundRecord ledge{.tp = 5, .offset = {0, 0}, .mapIdx = 3, .mapPara = 20};
  ledge.mapOffset = PartialPoint{.y = 7};
  ledge.BodyPoints = std::vector<eng::Vec2>{{-125.5, 55}, {-125.5, -55}, {125.5, -55}};
  ElementRecord rope{.uTp = ElementKind::Machine, .tp = 1, .offset = {600, 380}, .LineWidth = 412, .LineHeight = 37};
  ElementRecord spring{.uTp = ElementKind::Machine, .tp = 2, .offset = {900, 200}};
  spring.SpringImpulse = eng::Vec2{150, 250};
  spring.RotateInfo = -15;
  ElementRecord trigger{.uTp = ElementKind::Machine, .tp = 99, .offset = {1000, 0}, .GuidInd = 3, .para = 1};
  ElementRecord enemy{.uTp = ElementKind::Enemy, .tp = 4, .offset = {1200, 230}, .para = 8};
  // Ground pieces and elements are kept in separate lists, although the file holds both in one
  // list and tells them apart by uTp.
  return {.ground = {{.tp = 1, .offset = {0, 0}, .mapIdx = 1}, hole, ledge},
          .elements = {{.uTp = ElementKind::Coins, .tp = 3, .offset = {300, 400}},
                       rope,
                       spring,
                       trigger,
                       enemy,
                       {.uTp = ElementKind::FlyTool, .tp = 1, .offset = {1300, 300}},
                       {.uTp = ElementKind::Goal, .tp = 2, .offset = {1400, 250}}}};
}

TEST(ModuleTableText, ParseWriteParseGivesTheSameTable) {
  ModuleTable table;
  table[7] = everyKey();
  table[-2] = {.ground = {{.tp = 1, .offset = {0, 0}}}};
  // A module with no records is valid in the text, though saveModule refuses to store one without
  // a ground piece.
  table[999999999] = {};
  const std::string text = writeModuleTable(table);
  ModuleTable back;
  // The parser returns no value on success and the error message otherwise, so nullopt is the good
  // result throughout these tests.
  ASSERT_EQ(parseModuleTable(text, "m.txt", back), std::nullopt);
  EXPECT_EQ(back, table);
  // Writing the parsed table again must give the same bytes, otherwise each save would alter
  // modules nobody edited.
  EXPECT_EQ(writeModuleTable(back), text);
  // One statement a line: the head, then the modules in ascending id.
  EXPECT_EQ(text.substr(0, text.find('\n')), "FightMapUserDefine = {}");
  EXPECT_LT(text.find("FightMapUserDefine[-2]"), text.find("FightMapUserDefine[7]"));
  EXPECT_LT(text.find("FightMapUserDefine[7]"), text.find("FightMapUserDefine[999999999]"));
}

TEST(ModuleTableText, ReadsTheEditorsOwnLine) {
  ModuleTable table;
  // Spaces around the statements are accepted. The record with uTp 1 goes to ground and the one
  // with uTp 2 to elements, each list starting at its own index 0.
  ASSERT_EQ(parseModuleTable(" FightMapUserDefine = {} \n FightMapUserDefine[7] = "
                             "{[1]={uTp=1,tp=1,offset={x=0,y=0},mapIdx=1},[2]={uTp=2,tp=3,offset={x=300,y=400}}}\n",
                             "m.txt", table),
            std::nullopt);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[7].ground.size(), 1u);
  EXPECT_EQ(table[7].elements.at(0).offset, (eng::Vec2{300, 400}));
}

TEST(ShippedStageFiles, ParseAndAreWrittenBackUnchanged) {
  const std::string modules = readWhole(test::shippedStageDir() / "GuanKaUserDefineModel.txt");
  ModuleTable table;
  ASSERT_EQ(parseModuleTable(modules, "GuanKaUserDefineModel.txt", table), std::nullopt);
  EXPECT_FALSE(table.empty());
  // The comparison is byte for byte, so a shipped file edited by hand must keep the exact spacing,
  // number format and order that the writer produces.
  EXPECT_EQ(writeModuleTable(table), modules);

  const std::string coins = readWhole(test::shippedStageDir() / "CoinTypeDefine.txt");
  CoinPatterns patterns;
  ASSERT_EQ(parseCoinPatterns(coins, "CoinTypeDefine.txt", patterns), std::nullopt);
  // The coin positions expected in the conversion tests are worked out from this pitch, so
  // changing it in the shipped file changes them too.
  EXPECT_EQ(patterns.CoinTypeDefineOffset, (eng::Vec2{50, 50}));
  EXPECT_EQ(writeCoinPatterns(patterns), coins);

  // Every coin element names a pattern that exists.
  for (const auto& [id, module] : table) {
    for (const ElementRecord& e : module.elements) {
      if (e.uTp != ElementKind::Coins) continue;
      // tp can be read without a check because the parser refuses an element that has none, as the
      // ElementWithoutKind case shows.
      EXPECT_TRUE(patterns.CoinTypeDefine.count(*e.tp)) << "module " << id;
    }
  }
}

// One faulty text and the part of the error it must cause. The name becomes the end of the test's
// name, so it must be unique and made of letters and digits.
struct Damage {
  const char* name;
  const char* text;
  const char* says;
};

class DamagedModuleTable : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedModuleTable, FailsNamingFileLineAndField) {
  const Damage& d = GetParam();
  ModuleTable table;
  auto error = parseModuleTable(std::string("FightMapUserDefine = {}\n") + d.text, "stages/m.txt", table);
  ASSERT_TRUE(error);
  EXPECT_NE(error->find(d.says), std::string::npos) << *error;
  // A failed parse leaves nothing behind, even when a good module came before the fault, as in
  // GivenTwice.
  EXPECT_TRUE(table.empty());
}

// It ends with its own line break, so a text put after it starts on a new line. The line counts in
// the tests below rely on that.
constexpr const char* kGood = "FightMapUserDefine[1] = {[1]={uTp=1,tp=1,offset={x=0,y=0}}}\n";

// Some cases also fix which fault is reported. A record with "ofset" has both an unknown key and
// no offset, and the missing offset is named first. Paths into nested values use the file's own
// keys, as in BodyPoints[1].y, so that an author can find the place.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedModuleTable,
    ::testing::Values(
        Damage{"BrokenTableText", "FightMapUserDefine[3] = {[1]={uTp=1,tp=1,offset={x=0,y=0}}\n",
               "stages/m.txt:2: the value of FightMapUserDefine[3] is not table text"},
        Damage{"NotANumber", "FightMapUserDefine[3] = {[1]={uTp=1,tp=1,offset={x=\"a\",y=0}}}\n",
               "stages/m.txt:2: module 3: record 1: offset.x: not a number"},
        Damage{"MissingOffset", "FightMapUserDefine[3] = {[1]={uTp=1,tp=1}}\n", "module 3: record 1: offset: missing"},
        Damage{"UnknownField", "FightMapUserDefine[3] = {[1]={uTp=4,tp=1,ofset={x=1,y=2}}}\n",
               "record 1: offset: missing"},
        Damage{"MisspeltExtraField", "FightMapUserDefine[3] = {[1]={uTp=4,tp=1,offset={x=1,y=2},Para=3}}\n",
               "record 1: Para: unknown field"},
        Damage{"UnknownKind", "FightMapUserDefine[3] = {[1]={uTp=9,tp=1,offset={x=1,y=2}}}\n",
               "record 1: uTp: not a record kind from 1 to 8"},
        Damage{"ElementWithoutKind", "FightMapUserDefine[3] = {[1]={uTp=5,offset={x=1,y=2}}}\n",
               "record 1: tp: missing"},
        Damage{"FractionalDrop", "FightMapUserDefine[3] = {[1]={uTp=5,tp=1,offset={x=1,y=2},para=1.5}}\n",
               "record 1: para: not a whole number"},
        Damage{"BadPolygon", "FightMapUserDefine[3] = {[1]={uTp=1,tp=1,offset={x=0,y=0},BodyPoints={[1]={x=1}}}}\n",
               "record 1: BodyPoints[1].y: missing"},
        Damage{"NotAList", "FightMapUserDefine[3] = {[2]={uTp=1,tp=1,offset={x=0,y=0}}}\n", "module 3: not a list"},
        Damage{"GivenTwice", "FightMapUserDefine[1] = {}\nFightMapUserDefine[1] = {}\n",
               "stages/m.txt:3: module 1: given twice"},
        Damage{"ModuleZero", "FightMapUserDefine[0] = {}\n", "module 0: 0 is no module id"},
        Damage{"OtherStatement", "os.exit(1)\n", "stages/m.txt:2: not a statement"},
        Damage{"OtherTable", "CoinTypeDefine[1] = {}\n", "expected FightMapUserDefine[module id]"},
        Damage{"HeadAgain", "FightMapUserDefine = {}\n", "expected FightMapUserDefine[module id]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above after one good module line, so that the error names the line it is on.
TEST(DamagedModuleTableLines, CountFromTheTopOfTheFile) {
  ModuleTable table;
  auto error = parseModuleTable(std::string("FightMapUserDefine = {}\n") + kGood + "\nFightMapUserDefine[3] = {x}\n",
                                "m.txt", table);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->substr(0, 7), "m.txt:4");
}

TEST(CoinPatternText, RoundTripsPointsAndGridsAndNamesDamage) {
  CoinPatterns patterns;
  // The second point leaves out tp, which is optional, while the cases below show that a missing y
  // is an error.
  patterns.CoinTypeDefine[1] = {CoinPoint{.tp = 2, .x = 300, .y = 299}, CoinPoint{.x = 351.5, .y = -2}};
  // An empty row and, below, an empty pattern must both survive the round trip instead of being
  // dropped.
  patterns.CoinTypeDefine[4] = {CoinRow{{1, 0, 1}}, CoinRow{}};
  patterns.CoinTypeDefine[9] = {};
  CoinPatterns back;
  ASSERT_EQ(parseCoinPatterns(writeCoinPatterns(patterns), "c.txt", back), std::nullopt);
  EXPECT_EQ(back, patterns);

  // The path reads row, then cell: [1][2] is the second cell of the first row. The text has no
  // head statement, yet the error is about the cell.
  EXPECT_EQ(parseCoinPatterns("CoinTypeDefine[2] = {[1]={[1]=0,[2]=2}}", "c.txt", back),
            "c.txt:1: pattern 2: [1][2]: a cell is 0 or 1");
  EXPECT_EQ(parseCoinPatterns("CoinTypeDefine[2] = {[1]={tp=1,x=3}}", "c.txt", back),
            "c.txt:1: pattern 2: [1].y: missing");
  EXPECT_EQ(parseCoinPatterns("CoinTypeDefineOffset = {x=50}", "c.txt", back),
            "c.txt:1: CoinTypeDefineOffset: y: missing");
}

TEST(ModuleTableFile, ASaveReplacesTheWholeFileAndReadsItBack) {
  ScratchDir dir("stage_save");
  ModuleTable table;
  table[1] = everyKey();
  table[12] = {.ground = {{.tp = 1, .offset = {0, 0}, .mapIdx = 1}}};
  // The table in memory is kept in step with each save, so that file and content can be compared
  // with what the writer makes of it.
  const auto path = dir.write("m.txt", writeModuleTable(table));
  ModuleTableFile file(path);
  ASSERT_TRUE(file.load());

  EditorModule five = {.ground = {{.tp = 3, .offset = {0, 55}, .mapIdx = 1}}};
  ASSERT_TRUE(file.saveModule(5, five));
  table[5] = five;
  EXPECT_EQ(file.content(), table);
  // Checks the disk as well as the object: the file must equal a complete fresh write, not the old
  // text with a line added.
  EXPECT_EQ(readWhole(path), writeModuleTable(table));
  // The space in "[1] =" picks out module statements, because record keys are written "[1]=".
  // Module 5 must come before 12, which an order by text would turn round.
  EXPECT_LT(readWhole(path).find("[1] ="), readWhole(path).find("[5] ="));
  EXPECT_LT(readWhole(path).find("[5] ="), readWhole(path).find("[12] ="));

  // Saving under an existing number replaces that module only.
  ASSERT_TRUE(file.saveModule(1, five));
  table[1] = five;
  EXPECT_EQ(file.content(), table);

  // A module without a ground piece is not written, nor module 0.
  const std::string before = readWhole(path);
  EXPECT_FALSE(file.saveModule(6, {.elements = {{.uTp = ElementKind::Trap, .tp = 1, .offset = {1, 1}}}}));
  EXPECT_FALSE(file.saveModule(0, five));
  EXPECT_EQ(readWhole(path), before);
}

TEST(ModuleTableFile, AMissingFileIsCreatedByTheFirstSave) {
  ScratchDir dir("stage_new");
  LogCapture log;
  ModuleTableFile file(dir.path("m.txt"));
  // A missing file makes load fail but does not block saving. That sets it apart from a damaged
  // file, which saveModule refuses to replace.
  EXPECT_FALSE(file.load());
  EXPECT_TRUE(log.has("m.txt"));
  ASSERT_TRUE(file.saveModule(2, everyKey()));
  EXPECT_EQ(file.content().size(), 1u);
}

TEST(ModuleTableFile, AFailedWriteChangesNeitherTheFileNorTheTable) {
  ScratchDir dir("stage_fail");
  LogCapture log;
  // A folder that cannot be made: its parent is a file.
  const auto blocker = dir.write("blocker", "x");
  // Using a file as a folder fails whatever rights the user has, so the test also works when run
  // as root.
  ModuleTableFile file(blocker / "m.txt");
  ASSERT_FALSE(file.load());
  EXPECT_FALSE(file.saveModule(1, everyKey()));
  // The module may enter the table only once the write has succeeded, otherwise the editor would
  // show a module that is not on disk.
  EXPECT_TRUE(file.content().empty());
  EXPECT_TRUE(log.has("could not be written"));
}

TEST(ModuleTableFile, ADamagedFileIsNeverOverwritten) {
  ScratchDir dir("stage_damaged");
  LogCapture log;
  const std::string damaged =
      std::string("FightMapUserDefine = {}\n") + kGood + "FightMapUserDefine[2] = {[1]={uTp=1}}\n";
  const auto path = dir.write("m.txt", damaged);
  ModuleTableFile file(path);
  EXPECT_FALSE(file.load());
  EXPECT_TRUE(file.isDamaged());
  EXPECT_TRUE(log.has("m.txt:3: module 2: record 1: tp: missing")) << testing::PrintToString(log.lines);
  // Saving writes the whole file from the table in memory. After a failed load that table lacks
  // what the file holds, so a save here would lose module 1 and the damaged text an author could
  // still repair.
  EXPECT_FALSE(file.saveModule(3, everyKey()));
  EXPECT_EQ(readWhole(path), damaged);
}

TEST(CoinPatternFile, ASaveStoresThePatternAndReloads) {
  ScratchDir dir("coin_save");
  // Works on a copy, so that the saves below do not change the shipped file.
  const auto path = dir.write("c.txt", readWhole(test::shippedStageDir() / "CoinTypeDefine.txt"));
  CoinPatternFile file(path);
  ASSERT_TRUE(file.load());
  const size_t before = file.content().CoinTypeDefine.size();
  CoinPattern seven = {CoinPoint{.tp = 1, .x = 297, .y = 170}};
  ASSERT_TRUE(file.savePattern(7, seven));
  // Pattern 7 is already in the shipped file and is replaced, while 150 is new. The count
  // therefore grows by one, not two.
  ASSERT_TRUE(file.savePattern(150, {}));  // an empty map saves an empty pattern
  EXPECT_EQ(file.content().CoinTypeDefine.at(7), seven);
  EXPECT_EQ(file.content().CoinTypeDefine.size(), before + 1);
  // A second object reads the file from disk, which shows that the saves were really stored there
  // and not just kept in memory.
  CoinPatternFile again(path);
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.content(), file.content());
}

}  // namespace
}  // namespace game
