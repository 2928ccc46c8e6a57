/*
 * Brings up the real application on a small fight screen, so that cues and story dialogs can run
 * without a whole run around them. Starting a test hands the driver a temporary resource folder,
 * registers the screen under the fight layer's name and goes to it. The screen builds its layer
 * tree in its constructor and publishes the nodes through handles, which the tests and the tested
 * pieces share. The log is silenced while the driver lives, and teardown puts the earlier sink
 * back before the driver goes.
 */
#include "run/results_host.h"

#include <unistd.h>

#include <filesystem>

#include "engine/render/image.h"

namespace game::run_test {
namespace {

// Three steps up from tests/run/results_host.cpp is the root that holds assets.
const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();

std::filesystem::path makeResources() {
  // The process id keeps test programs running side by side out of each other's folder.
  auto root = std::filesystem::temp_directory_path() / ("runner-run-results-res-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto res = root / "res";
  std::filesystem::create_directories(res / "fileData");
  for (const auto& table : std::filesystem::directory_iterator(kSource / "assets/tables"))
    std::filesystem::copy_file(table.path(), res / "fileData" / table.path().filename());
  // The skip button is tapped, so it needs a size.
  eng::Image image{.width = 120, .height = 60, .rgba = std::vector<uint8_t>(size_t(120) * 60 * 4, 200)};
  std::filesystem::create_directories(res / "pic/Ui/GuidLayer");
  image.savePng(res / "pic/Ui/GuidLayer/GuidLayer_icon_03a.png");
  return root;
}

const std::filesystem::path& resources() {
  // Built on the first call and shared by later tests. The destructor uses the error code form
  // because an exception there would end the program.
  static const struct Folder {
    std::filesystem::path path = makeResources();
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

std::shared_ptr<eng::Node> layer(eng::Node& parent, int z) {
  auto node = eng::Node::create();
  node->setContentSize({1280, 720});
  parent.addChild(node, z);
  return node;
}

}  // namespace

HostScreen::HostScreen(const ScreenArg&) {
  setContentSize({1280, 720});
  auto bg = layer(*this, 1);
  gameBg = bg;
  auto camera = layer(*bg, 8);
  mapMainRes = camera;
  auto ground = layer(*camera, 8);
  mapRunRes = ground;
  mapEfRes = layer(*bg, 9);
  auto ui = layer(*this, 2);
  UIBg = ui;
  auto power = eng::Node::create();
  power->setContentSize({330, 30});
  power->setPosition(100, 650);
  ui->addChild(power);
  MpView = power;
  for (int i = 0; i < 3; ++i) {
    auto slot = eng::Node::create();
    slot->setPosition(1000 + 40 * i, 600);
    slot->setVisible(false);
    ui->addChild(slot);
    keySlots[static_cast<size_t>(i)] = slot;
  }
  PlotBg = layer(*this, 4);
  auto h = eng::Node::create();
  h->setPosition(300, 230);
  camera->addChild(h, 10);
  hero = h;
}

void ResultsHostTest::start() {
  ::test::DriverOptions o;
  o.resourceRoot = resources();
  o.game = [this](eng::App& engine) {
    // Pictures, armatures and sounds are absent here: each is logged and shows empty, as in the game.
    sink_ = eng::setLogSink({});
    eng::setLogSink({.message = [](eng::LogLevel, std::string_view) {}, .missingFile = [](std::string_view) {}});
    auto a = std::make_unique<MyApp>(engine);
    app_ = a.get();
    a->screens().add<HostScreen>("FightLayer");
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
  app().gotoLayer("FightLayer");
  // The layer change needs frames to take effect before host() can find the screen.
  d().step(2);
}

void ResultsHostTest::TearDown() {
  // Without a start() there is no saved sink to put back.
  if (driver_) eng::setLogSink(sink_);
  driver_.reset();
}

}  // namespace game::run_test
