// The editors on screen, worked by mouse and keys: a shipped module loaded and saved through the
// dialogs is written back as it was; read-only and damaged files are refused with a message that
// names them, and nothing is lost; the zoom stops at a tenth with its controls still there; the
// pattern pickers of both editors; the physics test screen's drifting row.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/edit_map_layer.h"
#include "editor/tesk_phy_layer.h"
#include "editor/test_layer.h"
#include "editor_fixture.h"

namespace game::editor_test {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class EditorScreens : public EditorGame {
 protected:
  void readOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  void TearDown() override {
    std::error_code ec;
    for (const fs::path& f : {modulesFile(), patternsFile()})
      fs::permissions(f, fs::perms::owner_write, fs::perm_options::add, ec);
    EditorGame::TearDown();
  }
};

TEST_F(EditorScreens, ModulesLoadAndSaveByTheDialogsAndFailedSavesLoseNothing) {
  open("EditMapLayer");
  if (IsSkipped() || HasFatalFailure()) return;
  auto* editor = screen<EditMapLayer>();
  ASSERT_TRUE(editor);
  const std::string shipped = readAll(modulesFile());

  // A shipped module loaded and saved unedited: the file is as it was.
  viaDialog("读取", "5");
  ASSERT_FALSE(editor->doc.ground.empty());
  viaDialog("保存", "5");
  EXPECT_TRUE(d().seesText("保存成功"));
  EXPECT_EQ(readAll(modulesFile()), shipped);

  // A module number the table lacks is named in a toast; the map stays.
  d().stepSeconds(3);
  viaDialog("读取", "777777");
  EXPECT_TRUE(d().seesText("地图模块编号：777777不存在"));
  EXPECT_EQ(editor->doc.buildModule(), editor->AllMapInfos.at(5));

  // The physics shapes drawn on the map, and off again.
  d().tap(button("物理框"));
  EXPECT_TRUE(editor->ShowPh);
  d().step(2);
  shot("edit_map_shapes.png");
  d().tap(button("物理框"));
  EXPECT_FALSE(editor->ShowPh);

  // A number that is no module id leaves the save dialog open.
  d().stepSeconds(3);
  d().tap(button("保存"));
  d().stepSeconds(0.5);
  DialogChildLayer* open = dialog();
  ASSERT_TRUE(open && dialogField());
  for (const char* text : {"0", "2.5", "-1", "x"}) {
    enter(*dialogField(), text);
    press(open->LeftBtn.get());
    EXPECT_EQ(dialog(), open) << text;
  }
  press(open->RightBtn.get());
  EXPECT_FALSE(dialog());

  // Read-only: the toast names the file, the file and the map stay.
  readOnly(modulesFile());
  d().tap(button("添加地形"));
  const size_t pieces = editor->doc.ground.size();
  d().expectError("read-only");
  viaDialog("保存", "5");
  EXPECT_TRUE(d().seesText("保存失败：GuanKaUserDefineModel.txt 只读"));
  EXPECT_EQ(readAll(modulesFile()), shipped);
  EXPECT_EQ(editor->doc.ground.size(), pieces);
  EXPECT_EQ(editor->AllMapInfos.at(5).ground.size(), pieces - 1);
  shot("edit_map_read_only.png");

  // The pattern picker: its strip scrolled by a drag, a tap on a cell makes its pattern the next
  // coin group's.
  d().tap(button("可视化选择金币类型"));
  d().stepSeconds(1.5);
  shot("edit_map_picker.png");
  ASSERT_TRUE(dialog());
  d().swipe({1000, 300}, {200, 300}, 20);
  d().stepSeconds(1);
  d().tap(button("金币编号：2") + eng::Vec2{0, -150});
  EXPECT_EQ(editor->CoinType, 2);
  press(dialog()->LeftBtn.get());
  EXPECT_TRUE(fieldRightOf(button("添加金币")) && fieldRightOf(button("添加金币"))->text() == "2");

  // The zoom: ten presses and more stop at a tenth; its controls are still there to press.
  for (int i = 0; i < 12; ++i) d().tap(button("缩放"));
  EXPECT_EQ(editor->ScaleTenths, 1);
  EXPECT_DOUBLE_EQ(editor->scale(), 0.1);
  d().tap(button("返回"));
  d().stepSeconds(1);
  EXPECT_FALSE(screen<EditMapLayer>());
  EXPECT_FALSE(data_->Fight_IsEditMode);
}

TEST_F(EditorScreens, ADamagedModuleFileIsNeitherReadNorOverwritten) {
  if (!makeScratch()) GTEST_SKIP() << "needs the asset build";
  { std::ofstream(modulesFile(), std::ios::app) << "FightMapUserDefine[3] = {broken\n"; }
  const std::string damaged = readAll(modulesFile());
  quiet_.push_back("not table text");
  open("EditMapLayer");
  if (IsSkipped() || HasFatalFailure()) return;
  auto* editor = screen<EditMapLayer>();
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->AllMapInfos.empty());
  d().tap(button("添加地形"));
  viaDialog("保存", "5");
  EXPECT_TRUE(d().seesText("保存失败：GuanKaUserDefineModel.txt 已损坏，未改动"));
  EXPECT_EQ(readAll(modulesFile()), damaged);
  EXPECT_EQ(editor->doc.ground.size(), 1u);
}

TEST_F(EditorScreens, CoinEditorPicksLoadsAndSavesPatterns) {
  open("TestLayer");
  if (IsSkipped() || HasFatalFailure()) return;
  auto* editor = screen<TestLayer>();
  ASSERT_TRUE(editor);
  // The load dialog's strip, scrolled by a drag; a tap on a cell writes its number into the input.
  d().tap(button("读取"));
  d().stepSeconds(1.5);
  shot("test_layer_load_dialog.png");
  ASSERT_TRUE(dialog());
  d().swipe({1000, 300}, {200, 300}, 20);
  d().stepSeconds(1);
  const eng::Vec2 label = button("金币编号：2");
  d().tap(label + eng::Vec2{0, -150});
  EXPECT_EQ(editor->ModCoinInd, 2);
  EXPECT_EQ(dialogField()->text(), "2");
  press(dialog()->LeftBtn.get());
  const size_t loaded = editor->doc.Coins.size();
  ASSERT_GT(loaded, 0u);

  // A text that is no number closes the load dialog and leaves the map.
  viaDialog("读取", "abc");
  EXPECT_EQ(editor->doc.Coins.size(), loaded);
  EXPECT_EQ(editor->ModCoinInd, 2);

  d().tap(button("添加金币"));
  viaDialog("保存", "150");
  CoinPatternFile again(patternsFile());
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.content().CoinTypeDefine.at(150).size(), loaded + 1);
  shot("test_layer.png");

  // Read-only: the toast names the file; the file and the coins stay.
  const std::string before = readAll(patternsFile());
  readOnly(patternsFile());
  d().tap(button("添加金币"));
  d().expectError("read-only");
  viaDialog("保存", "151");
  EXPECT_TRUE(d().seesText("保存失败：CoinTypeDefine.txt 只读"));
  EXPECT_EQ(readAll(patternsFile()), before);
  EXPECT_EQ(editor->doc.Coins.size(), loaded + 2);
}

TEST_F(EditorScreens, PhysicsTestRowDriftsLeftAtSixHundredASecond) {
  if (!startGame([](MyApp& a) { a.screens().add<TeskPhyLayer>("TeskPhyLayer"); }))
    GTEST_SKIP() << "needs the asset build";
  app().gotoLayer("TeskPhyLayer");
  d().stepSeconds(0.9);
  auto* test = screen<TeskPhyLayer>();
  ASSERT_TRUE(test);
  eng::Node* row = test->moveNode.get();
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->children().empty());  // built after a second
  d().stepSeconds(0.2);
  ASSERT_EQ(row->children().size(), 300u);
  const auto& sprites = row->children();
  EXPECT_EQ(sprites[1]->position().x - sprites[0]->position().x, sprites[0]->contentSize().width + 1);
  EXPECT_EQ(sprites[0]->position().y, 200);
  const double x = row->position().x;
  d().stepSeconds(1);
  EXPECT_NEAR(row->position().x - x, -600, 12);
  shot("tesk_phy_layer.png");
}

}  // namespace
}  // namespace game::editor_test
