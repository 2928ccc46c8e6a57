// The editors' documents and saves: what a save writes, what a load rebuilds, and that the files
// survive every failed save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/coin_pattern_document.h"
#include "editor/edit_map_document.h"
#include "editor/editor_numbers.h"
#include "editor/editor_store.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Pattern 3 is a list of points with three coin types; pattern 5 is a grid of two rows in which
// five cells are set. The counts test relies on these numbers.
CoinPatterns somePatterns() {
  CoinPatterns p;
  p.CoinTypeDefine[3] = {CoinPoint{.tp = 1, .x = 0, .y = 0}, CoinPoint{.tp = 2, .x = 50, .y = 0},
                         CoinPoint{.tp = 13, .x = 100, .y = 0}};
  p.CoinTypeDefine[5] = {CoinRow{{1, 0, 1}}, CoinRow{{1, 1, 1}}};
  return p;
}

// Fields not named here keep their defaults, so a test shows what addObject and buildModule fill
// in.
ElementRecord element(ElementKind kind, int tp, eng::Vec2 at = {}) {
  return ElementRecord{.uTp = kind, .tp = tp, .offset = at};
}

// Reads in binary mode, so comparisons of files before and after a save are exact to the byte.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch folder holding copies of the shipped stage files.
class StageScratch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("editor_test_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The tests work on copies, so a save under test cannot change the stage files in the source
    // tree.
    const fs::path shipped = fs::path(RUNNER_SOURCE_DIR) / "assets/stages";
    fs::copy_file(shipped / "GuanKaUserDefineModel.txt", modules());
    fs::copy_file(shipped / "CoinTypeDefine.txt", coins());
  }
  void TearDown() override {
    // A test that stops at a failed assertion may leave the module file read-only; the permissions
    // are given back before the folder is removed.
    fs::permissions(modules(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  fs::path modules() const { return dir_ / "GuanKaUserDefineModel.txt"; }
  fs::path coins() const { return dir_ / "CoinTypeDefine.txt"; }

  fs::path dir_;
};

TEST(EditorNumbers, OnlyWholeIdsFromOneAreModuleNumbers) {
  struct Case {
    const char* text;
    std::optional<int64_t> id;
  };
  // The whole text must be a whole number of at least 1. A leading plus sign is accepted, while a
  // leading blank, a trailing letter, a fraction or a value too large for a double gives no id.
  for (const Case& c : {Case{"7", 7}, Case{"999999999", 999999999}, Case{"+3", 3}, Case{"0", {}}, Case{"-2", {}},
                        Case{"1.5", {}}, Case{"abc", {}}, Case{"", {}}, Case{"7x", {}}, Case{" 7", {}}, Case{"nan", {}},
                        Case{"inf", {}}, Case{"1e400", {}}})
    EXPECT_EQ(readId(c.text), c.id) << c.text;
  EXPECT_EQ(readNumber("-3.7"), -3.7);
  EXPECT_EQ(readNumber("1e400"), std::nullopt);
  // Cutting -0.4 towards zero would naturally give -0.0, which compares equal to 0. Only the sign
  // bit shows that the result is a plain zero.
  EXPECT_EQ(std::signbit(truncated(-0.4)), false);
  EXPECT_EQ(truncated(-3.7), -3);
}

TEST(EditMapDocument, TypesThatMakeNoObjectAddNothing) {
  const CoinPatterns patterns = somePatterns();
  EditMapDocument doc;
  // addObject returns an empty optional for a record it cannot turn into an object, and the object
  // list is left as it was.
  EXPECT_FALSE(doc.addObject(element(ElementKind::Coins, 77), patterns));  // no such pattern
  EXPECT_FALSE(doc.addObject(element(ElementKind::PickUp, 4), patterns));
  EXPECT_FALSE(doc.addObject(element(ElementKind::Machine, 3), patterns));
  EXPECT_FALSE(doc.addObject(element(ElementKind::Goal, 5), patterns));
  EXPECT_FALSE(doc.addObject(element(ElementKind::Enemy, 14), patterns));
  EXPECT_TRUE(doc.objects.empty());
  EXPECT_TRUE(doc.addObject(element(ElementKind::Coins, 3), patterns));
  // A trap is accepted with type 42, so the type check is not the same for all kinds.
  EXPECT_TRUE(doc.addObject(element(ElementKind::Trap, 42), patterns));
  EXPECT_EQ(doc.objects.size(), 2u);

  // A stored module naming a missing pattern loads without it.
  EditorModule stored{.ground = {GroundRecord{}},
                      .elements = {element(ElementKind::Coins, 77, {10, 0}), element(ElementKind::Trap, 2, {20, 0})}};
  // load replaces the two objects added above. Of the two stored elements only the trap is kept,
  // because pattern 77 does not exist.
  doc.load(stored, patterns);
  ASSERT_EQ(doc.objects.size(), 1u);
  EXPECT_EQ(doc.objects[0].record.uTp, ElementKind::Trap);
}

TEST(EditMapDocument, ModifyDialogPresetsThePiecesOwnValues) {
  EditMapDocument doc;
  // Pieces are addressed by number from 1 in groundPreset and modifyGround, but by index from 0 in
  // the ground vector: ground[1] is piece 2.
  for (int tp : {1, 2, 3, 4}) doc.addGround(tp);
  doc.ground[1].offset = {0, 20};
  doc.ground[3].offset = {40, 0};
  doc.ground[2].mapPara = 80;
  // Confirming without an edit changes nothing, whatever the kind of piece.
  for (int64_t n = 1; n <= 4; ++n) {
    // Copied, so that every piece can be compared after the change, not just the one confirmed.
    const auto before = doc.ground;
    auto preset = doc.groundPreset(n);
    ASSERT_TRUE(preset);
    doc.modifyGround(n, *preset);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(doc.ground[i].offset, before[i].offset) << "piece " << n;
      // An unset mapPara and a stored 0 count as the same here, so confirming a preset may turn
      // one into the other.
      EXPECT_EQ(doc.ground[i].mapPara.value_or(0), before[i].mapPara.value_or(0)) << "piece " << n;
    }
  }
  // Piece 3 is ground[2], whose value was set to 80 above.
  EXPECT_EQ(doc.groundPreset(3)->mapPara, 80);
  EXPECT_FALSE(doc.groundPreset(9));
  EXPECT_FALSE(doc.modifyGround(9, {}));
}

TEST(EditMapDocument, DeletingAPieceRenumbersTheRest) {
  EditMapDocument doc;
  for (int tp : {1, 2, 3, 5}) doc.addGround(tp);
  EXPECT_TRUE(doc.deleteGround(2));
  ASSERT_EQ(doc.ground.size(), 3u);
  // Pieces of type 1, 2, 3 and 5 lose number 2, so the piece of type 3 moves up to index 1 and is
  // now piece 2.
  EXPECT_EQ(doc.ground[1].tp, 3);
  EXPECT_FALSE(doc.deleteGround(9));
  EXPECT_EQ(doc.ground.size(), 3u);
}

TEST(EditMapDocument, PlacingDraggingAndDeletingObjects) {
  const CoinPatterns patterns = somePatterns();
  EditMapDocument doc;
  doc.addGround(1);
  // addObject returns the new object's id, which stays the handle for moving, finding and removing
  // it.
  const int rope = *doc.addObject(element(ElementKind::Machine, 1, {127.5, 55}), patterns);
  const int coins = *doc.addObject(element(ElementKind::Coins, 3, {127.5, 55}), patterns);
  // moveObject adds a distance to the position. The two moves take x from 127.5 over 228.1 to
  // 227.9 and y from 55 over -5 to -3; the built module stores 227 and -3.
  doc.moveObject(coins, {100.6, -60});
  doc.moveObject(coins, {-0.2, 2});
  // The rope record was added without a width, so 600 is a default filled in along the way.
  EXPECT_EQ(doc.find(rope)->record.LineWidth, 600);
  doc.find(rope)->record.LineWidth = 412.6;
  doc.find(rope)->record.LineHeight = 37.2;

  // Building cuts fractions off and does not round: 412.6 becomes 412, 37.2 becomes 37 and 127.5
  // becomes 127.
  auto module = doc.buildModule();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->elements.size(), 2u);
  EXPECT_EQ(module->elements[0].uTp, ElementKind::Machine);
  EXPECT_EQ(module->elements[0].offset, (eng::Vec2{127, 55}));
  EXPECT_EQ(module->elements[0].LineWidth, 412);
  EXPECT_EQ(module->elements[0].LineHeight, 37);
  EXPECT_EQ(module->elements[1].offset, (eng::Vec2{227, -3}));

  // The rope goes whole: no record of it is left to save.
  EXPECT_TRUE(doc.removeObject(rope));
  EXPECT_FALSE(doc.removeObject(rope));
  // The earlier result does not follow the document, so the module has to be built again after a
  // removal.
  module = doc.buildModule();
  ASSERT_EQ(module->elements.size(), 1u);
  EXPECT_EQ(module->elements[0].uTp, ElementKind::Coins);
}

TEST(EditMapDocument, SaveWritesGroundInXOrderAndKeepsReferences) {
  EditMapDocument doc;
  doc.addGround(1);
  doc.addGround(10);
  doc.ground[1].ind = 7;
  // The offset shifts the piece from its place in the row, here far enough to put it before the
  // piece added first.
  doc.ground[1].offset = {-300, 0};
  doc.addObject(element(ElementKind::Enemy, 9, {10, 0}), {});
  doc.addObject(element(ElementKind::Machine, 99, {5, 0}), {});
  auto module = doc.buildModule();
  ASSERT_TRUE(module);
  // The second piece lies at x -45, left of the first.
  EXPECT_EQ(module->ground[0].tp, 10);
  // ind belongs to the piece and moves with it when the ground is sorted, whereas mapIdx is
  // numbered afresh from 1 in the sorted order.
  EXPECT_EQ(module->ground[0].ind, 7);
  EXPECT_EQ(module->ground[0].mapIdx, 1);
  EXPECT_EQ(module->ground[1].mapIdx, 2);
  // An untouched monster has no drop; an untouched guide trigger has its parameter 1 and no index.
  EXPECT_EQ(module->elements[0].para, 1);
  EXPECT_FALSE(module->elements[0].GuidInd);
  EXPECT_FALSE(module->elements[1].para);

  // Objects alone do not make a module: with no ground piece buildModule returns an empty
  // optional.
  EditMapDocument empty;
  empty.addObject(element(ElementKind::Trap, 1), {});
  EXPECT_FALSE(empty.buildModule());
}

TEST(EditMapDocument, CountsLine) {
  const CoinPatterns patterns = somePatterns();
  EditMapDocument doc;
  for (int tp : {9, 9, 9, 13}) doc.addObject(element(ElementKind::Enemy, tp), patterns);
  doc.addObject(element(ElementKind::Coins, 3), patterns);
  doc.addObject(element(ElementKind::Coins, 5), patterns);
  const std::string text = countsText(doc, patterns);
  // Pattern 3 gives one coin each of types 1, 2 and 13, and pattern 5 adds five of the first kind,
  // hence 1 + 5 = 6 gold, 1 silver and 1 copper.
  EXPECT_NE(text.find("金币：6个 银币：1个 铜币：1个"), std::string::npos) << text;
  EXPECT_NE(text.find("大粽子:3个"), std::string::npos) << text;
  EXPECT_NE(text.find("尸蹩:1个"), std::string::npos) << text;
}

TEST_F(StageScratch, ShippedModulesSurviveALoadAndSaveUnedited) {
  ModuleTableFile file(modules());
  ASSERT_TRUE(file.load());
  const std::string before = readAll(modules());
  CoinPatternFile patterns(coins());
  ASSERT_TRUE(patterns.load());
  // A copy of the loaded table, so saving through file further down cannot change the records
  // being compared.
  const ModuleTable table = file.content();
  for (const auto& [id, module] : table) {
    EditMapDocument doc;
    doc.load(module, patterns.content());
    auto rebuilt = doc.buildModule();
    ASSERT_TRUE(rebuilt);
    // Equality of the whole module shows that loading and building lose no field and keep the
    // order of ground and elements.
    EXPECT_EQ(*rebuilt, module) << "module " << id;
  }
  const auto& [firstId, first] = *table.begin();
  EditMapDocument doc;
  doc.load(first, patterns.content());
  EXPECT_EQ(saveModule(file, firstId, *doc.buildModule()), SaveOutcome::Saved);
  // Saving one unedited module writes the whole file again, and the result must match byte for
  // byte, including the modules not touched.
  EXPECT_EQ(readAll(modules()), before);
}

TEST_F(StageScratch, AModuleRoundTripsThroughTheFile) {
  CoinPatternFile patterns(coins());
  ASSERT_TRUE(patterns.load());
  EditMapDocument doc;
  for (int tp : {1, 2, 3, 4, 5}) doc.addGround(tp);
  doc.addGround(10);
  doc.ground.back().ind = 97;
  // Takes a pattern number that the loaded file really has; addObject would refuse a coin element
  // naming any other.
  const int pattern = patterns.content().CoinTypeDefine.begin()->first;
  // Covers each element kind the tests use, with three machine types. The fraction in 300.8 is
  // there to be cut off by the build.
  for (ElementRecord r : {element(ElementKind::Coins, pattern, {300.8, 400}), element(ElementKind::PickUp, 11, {10, 1}),
                          element(ElementKind::Trap, 10, {20, 2}), element(ElementKind::Enemy, 5, {30, 3}),
                          element(ElementKind::FlyTool, 2, {40, 4}), element(ElementKind::Machine, 1, {50, 5}),
                          element(ElementKind::Machine, 2, {60, 6}), element(ElementKind::Machine, 99, {70, 7}),
                          element(ElementKind::Goal, 1, {80, 8})})
    ASSERT_TRUE(doc.addObject(r, patterns.content()));
  // Index 3 is the enemy, the fourth record added above. It gets a parameter other than the
  // default so that a lost value would show.
  doc.objects[3].record.para = 8;

  ModuleTableFile file(modules());
  ASSERT_TRUE(file.load());
  const auto built = doc.buildModule();
  ASSERT_EQ(saveModule(file, 5, *built), SaveOutcome::Saved);

  // A fresh object has to read the file from disk, so the check does not rest on the table the
  // save left in memory.
  ModuleTableFile again(modules());
  ASSERT_TRUE(again.load());
  ASSERT_TRUE(again.content().count(5));
  // Compared with the built module and not with the document, since the build has already cut
  // 300.8 to 300.
  EXPECT_EQ(again.content().at(5), *built);
  EXPECT_EQ(again.content().at(97), file.content().at(97));  // the others as they were
  EditMapDocument reloaded;
  reloaded.load(again.content().at(5), patterns.content());
  EXPECT_EQ(reloaded.objects.size(), 9u);
  EXPECT_EQ(reloaded.ground.back().ind, 97);
  // Loading the saved module and building it again gives the same result, so repeated editing
  // sessions do not drift.
  EXPECT_EQ(*reloaded.buildModule(), *built);
}

TEST_F(StageScratch, FailedSavesKeepTheFileAndTheTable) {
  EditMapDocument doc;
  doc.addGround(1);
  const EditorModule module = *doc.buildModule();

  // Read-only.
  ModuleTableFile file(modules());
  ASSERT_TRUE(file.load());
  const std::string before = readAll(modules());
  // Kept as a copy to show that a refused save leaves module 5 out of the table in memory as well
  // as out of the file.
  const ModuleTable table = file.content();
  // Takes the write permission from owner, group and others; the file stays readable, so the
  // comparison below still works.
  fs::permissions(modules(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(saveModule(file, 5, module), SaveOutcome::ReadOnly);
  EXPECT_EQ(readAll(modules()), before);
  EXPECT_EQ(file.content(), table);
  EXPECT_NE(failureText(SaveOutcome::ReadOnly, modules()).find("GuanKaUserDefineModel"), std::string::npos);
  // The file must be writable again before the next step can append a broken line to it.
  fs::permissions(modules(), fs::perms::owner_write, fs::perm_options::add);

  // Damaged: a save would drop the other modules.
  { std::ofstream(modules(), std::ios::app) << "FightMapUserDefine[3] = {broken\n"; }
  const std::string damaged = readAll(modules());
  ModuleTableFile broken(modules());
  EXPECT_FALSE(broken.load());
  // The object remembers that its load failed and refuses to write, so the intact modules still in
  // the file are not lost.
  EXPECT_EQ(saveModule(broken, 5, module), SaveOutcome::Damaged);
  EXPECT_EQ(readAll(modules()), damaged);

  // A folder that cannot be written.
  ModuleTableFile nowhere(dir_ / "missing" / "x.txt");
  // The result is left unchecked on purpose of the next step: a file that does not exist must not
  // count as damaged, so the save gets as far as failing to write.
  nowhere.load();
  EXPECT_EQ(saveModule(nowhere, 5, module), SaveOutcome::WriteFailed);
  // The module itself is valid here; id 0 alone makes this NothingToSave, as ids start from 1.
  EXPECT_EQ(saveModule(file, 0, module), SaveOutcome::NothingToSave);
}

TEST_F(StageScratch, APatternRoundTripsThroughTheFile) {
  CoinPatternFile file(coins());
  ASSERT_TRUE(file.load());
  const std::string before = readAll(coins());

  // Every shipped point pattern loads and saves back unchanged.
  const CoinPatterns shipped = file.content();
  for (const auto& [number, pattern] : shipped.CoinTypeDefine) {
    // Grid patterns are skipped because the document saves points, so a grid would not compare
    // equal to what was loaded.
    if (!std::holds_alternative<CoinPoint>(pattern.front())) continue;
    CoinPatternDocument doc;
    doc.load(pattern, shipped.CoinTypeDefineOffset);
    EXPECT_EQ(doc.save(), pattern) << "pattern " << number;
    EXPECT_EQ(savePattern(file, number, doc.save()), SaveOutcome::Saved);
  }
  // Checked after all the saves, so neither a single rewrite nor their sum may alter the file.
  EXPECT_EQ(readAll(coins()), before);

  // A grid of five rows: first row at 250, last at 50; saved as points.
  CoinPatternDocument doc;
  // With the offset {50, 50} and a step of 50, the first of five rows lies at y = 50 + 4 * 50 =
  // 250. The second cell of the last row gives x = 50 + 50 = 100 and y = 50. Cells holding 0 make
  // no coin.
  doc.load({CoinRow{{1}}, CoinRow{{0}}, CoinRow{{0}}, CoinRow{{0}}, CoinRow{{0, 1}}}, {50, 50});
  ASSERT_EQ(doc.Coins.size(), 2u);
  EXPECT_EQ(doc.Coins[0].position, (eng::Vec2{50, 250}));
  EXPECT_EQ(doc.Coins[1].position, (eng::Vec2{100, 50}));
  doc.Coins[1].position = {100.9, -0.5};
  ASSERT_EQ(savePattern(file, 200, doc.save()), SaveOutcome::Saved);
  CoinPatternFile again(coins());
  ASSERT_TRUE(again.load());
  const CoinPattern& saved = again.content().CoinTypeDefine.at(200);
  ASSERT_EQ(saved.size(), 2u);
  // The grid cell 1 became a point of type 1, and the dragged position {100.9, -0.5} was cut to
  // {100, 0}.
  EXPECT_EQ(std::get<CoinPoint>(saved[1]), (CoinPoint{.tp = 1, .x = 100, .y = 0}));
}

TEST(CoinPatternDocument, DragsSelectionsAndKeys) {
  CoinPatternDocument doc;
  const int a = doc.addCoin(1, {50, 50});
  const int b = doc.addCoin(2, {150, 50});
  const int c = doc.addCoin(3, {250, 50});
  const int lone = doc.addCoin(1, {600, 600});

  // A lone coin twice: each drag from where it stood.
  doc.beginDrag(a);
  // drag takes the distance moved and the place the coin stood at when the drag began. The first
  // drag ends at {60, 55}, and the second starts from there and ends at {70, 60}.
  doc.drag(a, {10, 5}, {50, 50});
  doc.beginDrag(a);
  doc.drag(a, {10, 5}, doc.find(a)->position);
  EXPECT_EQ(doc.find(a)->position, (eng::Vec2{70, 60}));

  // Keys with no selection move nothing.
  doc.MoveKeyBod(2);
  EXPECT_EQ(doc.find(b)->position, (eng::Vec2{150, 50}));

  // The callback gives each coin a box of 40 by 40 around its position. The boxes of a, b and c
  // touch the selected area, while lone at {600, 600} is far outside.
  doc.select({{0, 0}, {300, 100}}, [](const EditCoin& coin) {
    return eng::Rect{coin.position - eng::Vec2{20, 20}, {40, 40}};
  });
  EXPECT_EQ(doc.SelectObj, (std::vector<int>{a, b, c}));
  doc.beginDrag(lone);
  // With a selection present, dragging a coin outside it moves the selected coins by the distance
  // and leaves the dragged coin where it was.
  doc.drag(lone, {0, 100}, {600, 600});
  EXPECT_EQ(doc.find(b)->position, (eng::Vec2{150, 150}));
  EXPECT_EQ(doc.find(lone)->position, (eng::Vec2{600, 600}));
  // This key moves the selection by 2 in y, so c goes from 150, where the drag left it, to 152.
  doc.MoveKeyBod(3);
  EXPECT_EQ(doc.find(c)->position, (eng::Vec2{250, 152}));

  // Deleting the coin touched last, then clearing.
  doc.beginDrag(b);
  doc.deleteSelected();
  EXPECT_EQ(doc.Coins.size(), 3u);
  EXPECT_EQ(doc.SelectObj, (std::vector<int>{a, c}));
  // Clearing empties the selection along with the coins, and saving an empty document gives an
  // empty pattern.
  doc.clear();
  EXPECT_TRUE(doc.SelectObj.empty());
  EXPECT_TRUE(doc.save().empty());
}

}  // namespace
}  // namespace game
