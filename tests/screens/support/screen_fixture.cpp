#include "screens/support/screen_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <map>

#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "shell/title_loading_layer.h"

namespace game::screens_test {
namespace {

// Folders made so far, by name. The error code overload keeps a failed removal from throwing out
// of the destructor.
struct Folders {
  std::map<std::string, std::filesystem::path> made;
  ~Folders() {
    std::error_code ec;
    for (auto& [name, path] : made) std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

void writePicture(const std::filesystem::path& res, const std::string& name, int w, int h) {
  eng::Image image{.width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w) * h * 4, 200)};
  // "lmlu.png" lands in res/pic/lmlu.png, and "pic/Icon/a.png" in res/pic/Icon/a.png without a
  // doubled pic.
  std::filesystem::path path = name.starts_with("pic/") ? res / name : res / "pic" / name;
  std::filesystem::create_directories(path.parent_path());
  image.savePng(path);
}

std::optional<ShotsSetup> shotsSetup(const char* variable) {
  const char* out = std::getenv(variable);
  const char* root = std::getenv("RUNNER_ROOT");
  // Checked before the output folder is made, so a skipped test leaves no empty folder behind.
  if (!out || !root || !std::filesystem::exists(std::filesystem::path(root) / "res/fileData")) return std::nullopt;
  std::filesystem::create_directories(out);
  return ShotsSetup{.out = out, .resources = root};
}

const std::filesystem::path& resourcesFor(const std::string& name,
                                          const std::function<void(const std::filesystem::path& res)>& fill) {
  // Shared by the whole test program: a second call with the same name returns the first folder
  // and does not run its fill, so different contents need a different name.
  static Folders folders;
  if (auto found = folders.made.find(name); found != folders.made.end()) return found->second;
  // The process id keeps test programs that run side by side apart. Leftovers under the same name
  // are removed first, because copy_file fails on a file that exists.
  auto root = std::filesystem::temp_directory_path() / ("runner-" + name + "-res-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto res = root / "res";
  std::filesystem::create_directories(res / "fileData");
  for (const auto& table :
       std::filesystem::directory_iterator(std::filesystem::path(RUNNER_SOURCE_DIR) / "assets/tables"))
    std::filesystem::copy_file(table.path(), res / "fileData" / table.path().filename());
  if (fill) fill(res);
  // Returns the folder above res, while fill was given res itself. The reference stays good when
  // more folders are added, since a std::map does not move its elements.
  return folders.made.emplace(name, root).first->second;
}

void ScreenTest::startGame(GameSetup setup) {
  ::test::DriverOptions o;
  o.resourceRoot = setup.resources;
  if (setup.saveDir) o.saveDir = *setup.saveDir;
  if (setup.wallMs) o.wallMs = *setup.wallMs;
  o.game = [this, setup](eng::App& engine) {
    // Most pictures, armatures and sounds are placeholders or absent here: a missing one is
    // logged and shows empty, as in the game.
    driverSink_ = eng::setLogSink({});
    // The call before this one put in an empty sink just to get hold of the driver's. This one
    // wraps it: lines that quiet accepts are dropped and the rest are passed on.
    eng::setLogSink({.message =
                         [this, quiet = setup.quiet](eng::LogLevel level, std::string_view text) {
                           if (quiet && quiet(text)) return;
                           driverSink_.message(level, text);
                         },
                     .missingFile = [](std::string_view) {}});
    auto a = std::make_unique<MyApp>(engine);
    app_ = a.get();
    if (setup.screens) setup.screens(*a);
    for (const auto& name : setup.standIns) {
      a->screens().add(name, [this, name](const ScreenArg& arg) {
        auto s = eng::Node::create<StandIn>(name, arg, journal);
        s->setContentSize({1280, 720});
        return s;
      });
    }
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
}

void ScreenTest::endGame() {
  // The heartbeat writes the save once a second.
  d().stepSeconds(1.5);
  eng::setLogSink(driverSink_);
  driver_.reset();
  app_ = nullptr;
}

// The driver is null after a skipped SetUp or after endGame, and then there is no sink to put
// back. A test may also call this in its body and start another game.
void ScreenTest::TearDown() {
  if (driver_) eng::setLogSink(driverSink_);
  driver_.reset();
}

std::string ScreenTest::standInName() {
  auto* s = standIn();
  return s ? s->name : "";
}

// Looks at direct children of the scene only. The result is a separate list of pointers, so a
// caller can remove the nodes from the scene while walking it.
std::vector<eng::Node*> ScreenTest::sceneChildrenAt(int z) {
  std::vector<eng::Node*> out;
  if (auto* scene = app().getRunningScene())
    for (auto& c : scene->children())
      if (c->localZOrder() == z) out.push_back(c.get());
  return out;
}

// Tests the condition before a step and once more after the last: 30 seconds are at most 1800
// steps, and 0 seconds is a single check.
bool ScreenTest::stepUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    d().step();
  }
  return done();
}

void ScreenTest::makeRich() {
  Progress& p = app().progress();
  p.player().addCoins(987654321);
  p.player().addDiamonds(12345678);
  // Starts at 2 because a new player already owns hero 1.
  for (int64_t h = 2; h <= 5; ++h) p.team().BuyHero(h);
  for (auto& pet : p.pets().getPetsInfo()) pet.Num = 12;
  p.pets().setPetsMaterials(99999);
  p.player().setName("超长名字的探宝大冒险家");
}

bool ScreenTest::titleTakesTaps() {
  auto* title = screen<TitleLoadingLayer>();
  return title && title->takesTaps();
}

void ScreenTest::tapOn(const eng::Node* node) {
  // A failed ASSERT leaves this function but not the calling test, which runs on without the tap.
  ASSERT_TRUE(node);
  d().tap(d().designCenter(*node));
}

}  // namespace game::screens_test
