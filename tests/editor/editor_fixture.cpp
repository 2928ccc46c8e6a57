/*
 * Builds a game on scratch files, drives it through the test driver and turns nodes into points to
 * tap. Both start methods call makeScratch, then build the driver, whose game callback installs
 * the log filter and creates the application. app_ and data_ are plain pointers into that game, so
 * they hold only between a start and endGame. The input helpers build on walk, which visits nodes
 * in a fixed order, and on designBox, which gives boxes in the coordinates that taps use.
 */
#include "editor_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "editor/edit_map_layer.h"
#include "editor/test_layer.h"
#include "engine/text/label.h"
#include "game/make_game.h"
#include "screens/hub/main_layer.h"

namespace game::editor_test {
namespace {

namespace fs = std::filesystem;

// A screen that the editors lead to.
class StandIn : public Screen {
 public:
  explicit StandIn(const ScreenArg&) { setContentSize({1280, 720}); }
};

}  // namespace

bool EditorGame::makeScratch() {
  const char* root = std::getenv("RUNNER_ROOT");
  if (!root || !fs::exists(fs::path(root) / "res" / "stages")) return false;
  // A later start in the same test keeps the folder, so what the editors saved is there after
  // endGame and a restart.
  if (!folder_.empty()) return true;
  // The process id and the test name keep parallel runs and tests apart. current_test_info() is
  // null outside a running test, so this must be called from within one.
  folder_ = fs::temp_directory_path() / ("editor_screens_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  const fs::path shipped = fs::path(RUNNER_SOURCE_DIR) / "assets/stages";
  fs::copy_file(shipped / "GuanKaUserDefineModel.txt", modulesFile());
  fs::copy_file(shipped / "CoinTypeDefine.txt", patternsFile());
  return true;
}

// Pictures the interface does not have yet show empty, as in the game; they, unregistered
// armatures and the lines a test names in `quiet_` are no failure here.
void EditorGame::quietenLog() {
  // Fetches the sink in place, which gets what the filter lets through until endGame puts it back.
  // Once per game: a second call would store the filter itself in sink_, and it would then forward
  // to itself without end.
  sink_ = eng::setLogSink({});
  eng::setLogSink({.message =
                       [this](eng::LogLevel level, std::string_view text) {
                         if (text.starts_with("armature not registered") ||
                             text.find("picture") != std::string_view::npos)
                           return;
                         for (const std::string& q : quiet_)
                           if (text.find(q) != std::string_view::npos) return;
                         sink_.message(level, text);
                       },
                   .missingFile = [](std::string_view) {}});
}

bool EditorGame::startWholeGame() {
  if (!makeScratch()) return false;
  const fs::path saves = folder_ / "player";
  // Copied for the first game only; a second start goes on from the save the first one left.
  if (!fs::exists(saves)) {
    fs::create_directories(saves);
    fs::copy_file(fs::path(RUNNER_SOURCE_DIR) / "tests/journey/hub_save.dat", saves / "data.dat");
  }
  ::test::DriverOptions o;
  o.platform = eng::PlatformName::Windows;
  o.saveDir = saves;
  o.game = [this](eng::App& engine) {
    quietenLog();
    return makeGame(engine,
                    StageFiles{.editorTable = modulesFile(), .coinPatterns = patternsFile(), .libraryDir = folder_});
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
  app_ = MyApp::current();
  // Any tap on the title leads past the teaching run to the hub.
  for (int i = 0; i < 40 && !atHub(); ++i) {
    // At most 40 taps with 30 steps after each, so a title that never gives way ends the loop
    // after 1200 steps and the result is false.
    d().tap({1100, 470});
    d().step(30);
  }
  data_ = FightData::current();
  return atHub();
}

// False before a game exists, and also under startGame, where a StandIn carries the name
// MainLayer.
bool EditorGame::atHub() { return app_ && dynamic_cast<MainLayer*>(app_->getRunningLayer().get()) != nullptr; }

bool EditorGame::startGame(const std::function<void(MyApp&)>& extra) {
  if (!makeScratch()) return false;
  ::test::DriverOptions o;
  o.platform = eng::PlatformName::Windows;
  // Runs while the driver is being constructed: app_ is set here and used right after the driver
  // is made.
  o.game = [this, extra](eng::App& engine) {
    quietenLog();
    auto a = std::make_unique<MyApp>(engine);
    app_ = a.get();
    auto data = std::make_shared<FightData>(
        engine.platform(),
        StageFiles{.editorTable = modulesFile(), .coinPatterns = patternsFile(), .libraryDir = folder_});
    data_ = data.get();
    // The loader's copy of the shared pointer keeps the stage data alive once this callback
    // returns; data_ owns nothing.
    a->setFightDataLoader([data](int group) { data->loadFightData(group); });
    a->screens().add<EditMapLayer>("EditMapLayer");
    a->screens().add<TestLayer>("TestLayer");
    a->screens().add<StandIn>("MainLayer");
    if (extra) extra(*a);
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
  // What the title screen loads at the start of the game.
  std::vector<std::string> atlases = {"FightView/Maps/FightView0.plist", "FightView/Maps/FightView1.plist",
                                      "FightView/Maps/FightMap0.plist", "FightView/Maps/FightMap1.plist",
                                      "FightView/JpgRes0.plist"};
  for (int i = 0; i <= 14; ++i) atlases.push_back("Particle/Particle" + std::to_string(i) + ".plist");
  for (int i = 0; i <= 4; ++i) atlases.push_back("Particle/ParticleHd" + std::to_string(i) + ".plist");
  for (const auto& atlas : atlases) app_->engine().spriteFrames().addAtlas(atlas);
  app_->sound().InitFileName();
  app_->animations().InitFileName();
  // Goes through the loader set above, so the groups land in the object data_ points to.
  for (int group = 1; group <= 6; ++group) app_->loadFightData(group);
  return true;
}

void EditorGame::open(const char* name) {
  // The skip leaves only this method. A test must check IsSkipped() and HasFatalFailure() after
  // open before it touches app_ or the driver.
  if (!startGame()) GTEST_SKIP() << "needs the asset build";
  data_->editorTable().load();
  app_->gotoLayer(name);
  d().stepSeconds(2);
}

void EditorGame::endGame() {
  // sink_ is filled only when a game was built, so without a driver there is nothing to put back.
  if (driver_) eng::setLogSink(sink_);
  driver_.reset();
  app_ = nullptr;
  data_ = nullptr;
}

void EditorGame::TearDown() {
  // The game ends before its folder goes; the error code keeps a failed removal from throwing.
  endGame();
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

void EditorGame::shot(const char* name) {
  if (const char* dir = std::getenv("SHOT")) d().savePng(fs::path(dir) / name);
}

// A node comes before its children and siblings keep their order, so callers that keep the last
// match get the one drawn last.
void EditorGame::walk(eng::Node& node, const std::function<void(eng::Node&)>& visit) {
  visit(node);
  for (const auto& child : node.children()) walk(*child, visit);
}

eng::Vec2 EditorGame::button(std::string_view text) {
  std::optional<eng::Vec2> found;
  for (eng::Label* label : d().texts(text))
    if (label->text() == text) found = d().designCenter(*label);
  // The test is marked failed but runs on, with {0, 0} as the point.
  if (!found) ADD_FAILURE() << "no button " << text;
  return found.value_or(eng::Vec2{});
}

eng::Rect EditorGame::designBox(const eng::Node& node) {
  const eng::Rect r = node.worldBoundsWithChildren();
  const eng::Vec2 a = d().toDesign(r.origin);
  const eng::Vec2 b = d().toDesign({r.maxX(), r.maxY()});
  // Sorting the corners keeps the size positive if the mapping flips an axis: y of 300 and 100
  // gives origin 100, height 200.
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

eng::TextField* EditorGame::fieldAt(eng::Vec2 design) {
  eng::TextField* hit = nullptr;
  for (eng::TextField* f : find<eng::TextField>())
    if (f->isVisible() && designBox(*f).contains(design)) hit = f;
  return hit;
}

eng::TextField* EditorGame::fieldRightOf(eng::Vec2 caption) {
  eng::TextField* best = nullptr;
  for (eng::TextField* f : find<eng::TextField>()) {
    const eng::Vec2 at = d().designCenter(*f);
    // Same row means centres less than 5 apart in height: for a caption at 400, 404 counts and 405
    // does not.
    if (std::abs(at.y - caption.y) < 5 && at.x > caption.x && (!best || at.x < d().designCenter(*best).x)) best = f;
  }
  return best;
}

DialogChildLayer* EditorGame::dialog() {
  auto all = find<DialogChildLayer>();
  return all.empty() ? nullptr : all.back();
}

eng::TextField* EditorGame::dialogField() {
  DialogChildLayer* top = dialog();
  eng::TextField* field = nullptr;
  // Climbs from each input through its parents. With no dialog, top is null and the climb stops
  // before comparing null, so the result is null.
  for (eng::TextField* f : find<eng::TextField>())
    for (eng::Node* p = f->parent(); p; p = p->parent())
      if (p == top) field = f;
  return field;
}

void EditorGame::press(eng::Button* button) {
  ASSERT_TRUE(button);
  d().tap(d().toDesign(button->convertToWorldSpace({0, 0})));
  d().step(2);
}

void EditorGame::viaDialog(const char* caption, std::string_view number) {
  d().tap(button(caption));
  d().stepSeconds(0.5);
  ASSERT_TRUE(dialog()) << caption << " opened no dialog";
  ASSERT_TRUE(dialogField());
  enter(*dialogField(), number);
  press(dialog()->LeftBtn.get());
}

void EditorGame::enter(eng::TextField& field, std::string_view text) {
  d().tap(d().designCenter(field));
  // Without focus the Backspace loop below would never empty the text and would not end.
  ASSERT_TRUE(field.isFocused()) << "the input at " << d().designCenter(field).x << "," << d().designCenter(field).y
                                 << " took no focus";
  while (!field.text().empty()) d().pressKey(eng::Key::Backspace);
  d().type(text);
  d().pressKey(eng::Key::Enter);
}

void EditorGame::enterAt(eng::Vec2 design, std::string_view text) {
  eng::TextField* field = fieldAt(design);
  ASSERT_TRUE(field) << "no input at " << design.x << "," << design.y;
  enter(*field, text);
}

eng::Vec2 EditorGame::grab(const eng::Node& node) {
  const eng::Rect box = designBox(node);
  // A box under 4 wide or high turns the limits around, which std::clamp does not allow; a box
  // from 10 to 12 gives 12 and 10, so 11.
  auto within = [](double v, double lo, double hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  // A box from 100 to 500 high has its middle at 300, which is held down to 240.
  eng::Vec2 p{within(box.midX(), box.minX() + 2, std::min(box.maxX() - 2, 1200.0)),
              within(within(box.midY(), 62, 240), box.minY() + 2, box.maxY() - 2)};
  // An input on the node takes the touch before the node: hold the node above the input.
  walk(const_cast<eng::Node&>(node), [&](eng::Node& n) {
    auto* field = dynamic_cast<eng::TextField*>(&n);
    if (!field || !field->isVisible()) return;
    const eng::Rect f = designBox(*field);
    // With p at 240, an input from 230 to 260 and a node up to 500, p moves to 264; were the
    // node's top 265, 264 would pass 263 and p would go below, to 226.
    if (f.contains(p)) p.y = f.maxY() + 4 <= box.maxY() - 2 ? f.maxY() + 4 : f.minY() - 4;
  });
  return p;
}

}  // namespace game::editor_test
