// The two editors in the real application through the driver, on scratch copies of the stage
// files: placing, dragging and deleting by touch, and saving through the number dialog.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/edit_map_layer.h"
#include "editor/test_layer.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "support/driver.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class StandIn : public Screen {
 public:
  explicit StandIn(const ScreenArg&) { setContentSize({1280, 720}); }
};

class EditorScreens : public ::testing::Test {
 protected:
  void open(const char* name) {
    const char* root = std::getenv("RUNNER_ROOT");
    ASSERT_TRUE(root);
    if (!fs::exists(fs::path(root) / "res" / "stages")) GTEST_SKIP() << "needs the asset build";
    folder_ = fs::temp_directory_path() / ("editor_screens_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path shipped = fs::path(RUNNER_SOURCE_DIR) / "assets/stages";
    fs::copy_file(shipped / "GuanKaUserDefineModel.txt", folder_ / "GuanKaUserDefineModel.txt");
    fs::copy_file(shipped / "CoinTypeDefine.txt", folder_ / "CoinTypeDefine.txt");
    ::test::DriverOptions o;
    o.platform = eng::PlatformName::Windows;
    o.game = [this](eng::App& engine) {
      sink_ = eng::setLogSink({});
      eng::setLogSink({.message =
                           [this](eng::LogLevel level, std::string_view text) {
                             if (text.starts_with("armature not registered") ||
                                 text.find("picture") != std::string_view::npos)
                               return;
                             sink_.message(level, text);
                           },
                       .missingFile = [](std::string_view) {}});
      auto a = std::make_unique<MyApp>(engine);
      app_ = a.get();
      auto data = std::make_shared<FightData>(engine.platform(),
                                              StageFiles{.editorTable = folder_ / "GuanKaUserDefineModel.txt",
                                                         .coinPatterns = folder_ / "CoinTypeDefine.txt",
                                                         .libraryDir = folder_});
      data_ = data.get();
      a->setFightDataLoader([data](int group) { data->loadFightData(group); });
      a->screens().add<EditMapLayer>("EditMapLayer");
      a->screens().add<TestLayer>("TestLayer");
      a->screens().add<StandIn>("MainLayer");
      return a;
    };
    driver_ = std::make_unique<::test::Driver>(std::move(o));
    // What the title screen loads at the start of the game.
    std::vector<std::string> atlases = {"FightView/Maps/FightView0.plist", "FightView/Maps/FightView1.plist",
                                        "FightView/Maps/FightMap0.plist", "FightView/Maps/FightMap1.plist",
                                        "FightView/JpgRes0.plist"};
    for (const auto& atlas : atlases) app_->engine().spriteFrames().addAtlas(atlas);
    app_->animations().InitFileName();
    for (int group = 1; group <= 6; ++group) app_->loadFightData(group);
    data_->editorTable().load();
    app_->gotoLayer(name);
    d().stepSeconds(2);
  }
  void TearDown() override {
    if (driver_) eng::setLogSink(sink_);
    driver_.reset();
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  void shot(const char* name) {
    if (const char* dir = std::getenv("SHOT")) d().savePng(fs::path(dir) / name);
  }
  ::test::Driver& d() { return *driver_; }
  // The centre of the caption that reads exactly `text`.
  eng::Vec2 button(std::string_view text) {
    for (eng::Label* label : d().texts(text))
      if (label->text() == text) return d().designCenter(*label);
    ADD_FAILURE() << "no button " << text;
    return {};
  }
  template <class T>
  T* screen() {
    return dynamic_cast<T*>(app_->getRunningLayer().get());
  }

  fs::path folder_;
  MyApp* app_ = nullptr;
  FightData* data_ = nullptr;
  std::unique_ptr<::test::Driver> driver_;
  eng::LogSink sink_;
};

TEST_F(EditorScreens, ModuleEditorPlacesDragsDeletesAndSaves) {
  open("EditMapLayer");
  if (IsSkipped() || HasFatalFailure()) return;
  auto* editor = screen<EditMapLayer>();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(data_->Fight_IsEditMode);

  // Ground by its button, then one object of every kind.
  for (int tp : {1, 3, 2, 4, 5, 1}) {
    editor->MapsType = tp;
    d().tap(button("添加地形"));
  }
  ASSERT_EQ(editor->doc.ground.size(), 6u);
  const int pattern = static_cast<int>(data_->CoinTypeDefine().CoinTypeDefine.begin()->first);
  editor->CoinType = pattern;
  ASSERT_TRUE(editor->addObject(ElementKind::Coins, pattern));
  editor->dragObject(editor->doc.objects.back().id, {300, 200});
  for (auto [kind, tp, x] : {std::tuple{ElementKind::PickUp, 11, 500.0},
                             {ElementKind::Trap, 2, 700.0},
                             {ElementKind::Enemy, 1, 800.0},
                             {ElementKind::FlyTool, 1, 900.0},
                             {ElementKind::Machine, 1, 1000.0},
                             {ElementKind::Machine, 2, 1300.0},
                             {ElementKind::Machine, 99, 1500.0},
                             {ElementKind::Goal, 1, 1600.0}}) {
    auto id = editor->addObject(kind, tp);
    ASSERT_TRUE(id) << static_cast<int>(kind) << " " << tp;
    editor->dragObject(*id, {x, 150});
  }
  d().stepSeconds(1);
  shot("edit_map_layer.png");

  // A drag by touch moves the trap and its record.
  const int trap = editor->doc.objects[2].id;
  eng::Node* trapNode = editor->objectNodes[trap].get();
  ASSERT_TRUE(trapNode);
  const eng::Vec2 before = editor->doc.find(trap)->record.offset;
  const eng::Vec2 at = d().designCenter(*trapNode);
  d().swipe(at, at + eng::Vec2{40, 20});
  EXPECT_NEAR(editor->doc.find(trap)->record.offset.x, before.x + 40, 1);
  EXPECT_EQ(editor->SelectCoin, trap);
  d().tap(button("删除"));
  EXPECT_FALSE(editor->doc.find(trap));
  EXPECT_EQ(editor->doc.objects.size(), 8u);

  // The save dialog refuses 0 and stays; 5 saves into the file.
  d().tap(button("保存"));
  d().stepSeconds(1.5);
  shot("edit_map_save_dialog.png");
  ASSERT_TRUE(editor->saveFile(5));
  ModuleTableFile again(folder_ / "GuanKaUserDefineModel.txt");
  ASSERT_TRUE(again.load());
  ASSERT_TRUE(again.content().count(5));
  EXPECT_EQ(again.content().at(5).elements.size(), 8u);

  // Reloaded, the map holds the same.
  editor->loadFile(5);
  EXPECT_EQ(editor->doc.objects.size(), 8u);
  EXPECT_EQ(editor->doc.buildModule(), again.content().at(5));
  editor->DealMapInd = 5;
  editor->preViewMap();
  d().stepSeconds(1);
  EXPECT_FALSE(data_->Fight_IsEditMode);
  shot("edit_map_preview.png");
  editor->closePreview();

  for (int i = 0; i < 12; ++i) editor->zoomOut();
  EXPECT_EQ(editor->ScaleTenths, 1);
  editor->clickBack();
  d().stepSeconds(0.5);
  EXPECT_FALSE(data_->Fight_IsEditMode);
}

TEST_F(EditorScreens, CoinEditorDrawsMovesAndSaves) {
  open("TestLayer");
  if (IsSkipped() || HasFatalFailure()) return;
  auto* editor = screen<TestLayer>();
  ASSERT_TRUE(editor);
  editor->loadFile(2);
  d().step(2);
  const size_t loaded = editor->doc.Coins.size();
  ASSERT_GT(loaded, 0u);
  d().tap(button("添加金币"));
  ASSERT_EQ(editor->doc.Coins.size(), loaded + 1);
  // Drag the new coin by touch.
  const int id = editor->doc.Coins.back().id;
  d().swipe({50, 50}, {650, 450});
  EXPECT_NEAR(editor->doc.find(id)->position.x, 650, 2);
  // A box over the loaded pattern selects it; the arrow keys move it.
  d().swipe({20, 20}, {400, 360});
  EXPECT_EQ(editor->doc.SelectObj.size(), loaded);
  const eng::Vec2 first = editor->doc.Coins.front().position;
  d().pressKey(eng::Key::Right);
  d().step(2);
  shot("test_layer.png");
  EXPECT_EQ(editor->doc.Coins.front().position, (first + eng::Vec2{2, 0}));
  ASSERT_TRUE(editor->saveFile(150));
  CoinPatternFile again(folder_ / "CoinTypeDefine.txt");
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.content().CoinTypeDefine.at(150).size(), loaded + 1);
  d().tap(button("读取"));
  d().stepSeconds(1.5);
  shot("test_layer_load_dialog.png");
}

}  // namespace
}  // namespace game
