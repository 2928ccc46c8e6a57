#include "hub_fixture.h"

#include <unistd.h>

#include "progress/player_info_logic.h"
#include "screens/hub/public_main_sprite.h"
#include "shell/skip_loading_layer.h"
#include "shell/title_loading_layer.h"

namespace game::test {
namespace {

void writePicture(const std::filesystem::path& res, const std::string& name, int w, int h) {
  eng::Image image{.width = w, .height = h, .rgba = std::vector<uint8_t>(size_t(w) * h * 4, 200)};
  std::filesystem::path path = name.starts_with("pic/") ? res / name : res / "pic" / name;
  std::filesystem::create_directories(path.parent_path());
  image.savePng(path);
}

std::filesystem::path makeResources() {
  auto root = std::filesystem::temp_directory_path() / ("runner-hub-res-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  auto res = root / "res";
  std::filesystem::create_directories(res / "fileData");
  for (const auto& table :
       std::filesystem::directory_iterator(std::filesystem::path(RUNNER_SOURCE_DIR) / "assets/tables"))
    std::filesystem::copy_file(table.path(), res / "fileData" / table.path().filename());

  // Pictures with a size, so that what the tests tap can be hit.
  for (const char* b : {"zuo", "you", "zhuxian", "shengji", "chongwu", "renwu", "paihang", "huodong", "shangcheng",
                        "youjian", "tiaozhan", "guanka", "wujin", "fankui", "bangzhu", "shezhi", "gengduo", "caidan"})
    writePicture(res, std::string("pic/Ui/MainLayer/MainLayer_btn_") + b + "_a.png", 60, 60);
  for (const char* p : {"pic/Ui/Public/Btn/Public_Btn_06a.png", "pic/Icon/public/Public_icon_tili.png",
                        "pic/Icon/public/Public_icon_jinbi.png", "pic/Ui/Public/Dialog/Public_Dialog_018.png",
                        "pic/FightView/Tools/tielian.png", "pic/Icon/skills/skill_02.png",
                        "pic/Ui/Public/Btn/Public_Btn_011a.png", "pic/Ui/Public/Dialog/Public_Dialog_023.png"})
    writePicture(res, p, 60, 60);
  for (int k = 1; k <= 6; ++k)
    writePicture(res, "pic/Ui/MainLayer/MainLayer_icon_xingxing_0" + std::to_string(k) + ".png", 28, 28);
  for (int c : {167, 168, 169, 175, 170, 171, 172})
    writePicture(res, "pic/Ui/Public/Label/Public_Label_" + std::to_string(c) + ".png", 80, 28);
  writePicture(res, "lmlu.png", 160, 160);  // the spotlight's hole is its tap area
  writePicture(res, "Ui/Public/Label/Public_Label_01.png", 240, 20);
  writePicture(res, "Ui/Public/Label/Public_Label_02.png", 260, 20);
  return root;
}

const std::filesystem::path& resources() {
  static const struct Folder {
    std::filesystem::path path = makeResources();
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  } folder;
  return folder.path;
}

}  // namespace

void HubTest::startGame() {
  ::test::DriverOptions o;
  o.resourceRoot = resources();
  o.game = [this](eng::App& engine) {
    // Most pictures, every armature and sound are not drawn for these tests: a missing one is
    // logged and shows empty, as in the game.
    driverSink_ = eng::setLogSink({});
    eng::setLogSink({.message =
                         [this](eng::LogLevel level, std::string_view text) {
                           if (text.starts_with("armature not registered")) return;
                           driverSink_.message(level, text);
                         },
                     .missingFile = [](std::string_view) {}});
    auto a = std::make_unique<MyApp>(engine);
    app_ = a.get();
    a->screens().add<TitleLoadingLayer>("TitleLoadingLayer");
    a->screens().add<SkipLoadingLayer>("SkipLoadingLayer");
    a->screens().add<MainLayer>("MainLayer");
    for (const char* name : {"TaskLayer", "RankLayer", "ActiveLayer", "RechargeLayer", "PetLayer", "RolesUpLvLayer",
                             "CopyMapLayer", "StartCopyLayer", "GameSetLayer", "HelpLayer"}) {
      a->screens().add(name, [this, name](const ScreenArg& arg) {
        auto s = eng::Node::create<StandIn>(name, arg, journal);
        s->setContentSize({1280, 720});
        return s;
      });
    }
    a->setTopBarFactory(makeTopBar);
    return a;
  };
  driver_ = std::make_unique<::test::Driver>(std::move(o));
}

void HubTest::startAtHub(int64_t guidStep) {
  startGame();
  app().progress().player().setNewGuidStep(guidStep);
  app().gotoLayer("MainLayer");
  d().step(2);
  ASSERT_TRUE(hub());
}

void HubTest::TearDown() {
  if (driver_) eng::setLogSink(driverSink_);
  driver_.reset();
}

bool HubTest::stepUntil(const std::function<bool()>& done, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (done()) return true;
    d().step();
  }
  return done();
}

std::vector<eng::Node*> HubTest::sceneChildrenAt(int z) {
  std::vector<eng::Node*> out;
  if (auto* scene = app().getRunningScene())
    for (auto& c : scene->children())
      if (c->localZOrder() == z) out.push_back(c.get());
  return out;
}

}  // namespace game::test
