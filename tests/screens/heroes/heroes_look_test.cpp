// Pictures of the hero and pet screens on the built resources, for looking at them: run with
// HEROES_LOOK set to a folder (and RUNNER_ROOT to a build with its resources); skipped otherwise.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "screens/heroes/roles_up_lv_layer.h"
#include "screens/heroes/select_roles_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/pets/pet_layer.h"
#include "screens/pets/pet_lv_up_layer.h"
#include "screens/support/screen_fixture.h"
#include "shell/title_loading_layer.h"
#include "stage/fight_data.h"

namespace game {
namespace {

// Walks the hero and pet screens with a new player and with a rich one, and saves a PNG at each
// stop. SetUp registers the real screens and runs the title screen first, since the later ones
// depend on what it loads. The tests then alternate open, which enters a screen by way of the hub,
// with snap, which waits and saves. File names that the engine reports missing are gathered along
// the way and printed at the end; nothing is asserted about the pictures.
class HeroesLook : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    const char* out = std::getenv("HEROES_LOOK");
    const char* root = std::getenv("RUNNER_ROOT");
    // The skip returns from SetUp before a game is started, and the test body does not run.
    // TearDown still does, with an empty list to print.
    if (!out || !root) GTEST_SKIP() << "set HEROES_LOOK to a folder to take the pictures";
    out_ = out;
    std::filesystem::create_directories(out_);
    startGame({.resources = std::filesystem::path(root), .screens = [](MyApp& a) {
                 a.screens().add<TitleLoadingLayer>("TitleLoadingLayer");
                 a.screens().add<MainLayer>("MainLayer");
                 a.setTopBarFactory(makeTopBar);
                 a.screens().add<RolesUpLvLayer>("RolesUpLvLayer");
                 a.screens().add<SelectRolesLayer>("SelectRolesLayer");
                 a.screens().add<PetLayer>("PetLayer");
                 a.screens().add<PetLvUpLayer>("PetLvUpLayer");
                 // The loader is kept after this lambda returns, so it holds a shared pointer to
                 // the fight data; a reference to the local would dangle.
                 auto fight =
                     std::make_shared<FightData>(a.engine().platform(), StageFiles::inResources(a.engine().files()));
                 a.setFightDataLoader([fight](int group) { fight->loadFightData(group); });
               }});
    // Messages are dropped and missing files are kept in a set, so each name is printed once and
    // in sorted order. Files missed before this point are not in the list.
    eng::setLogSink({.message = [](eng::LogLevel, std::string_view) {},
                     .missingFile = [this](std::string_view f) { missing_.insert(std::string(f)); }});
    // The title screen loads the atlases and fills the effect and sound registries.
    app().gotoLayer("TitleLoadingLayer");
    d().stepSeconds(4);
    app().progress().player().setNewGuidStep(-1);
  }
  // The wait comes before the picture, so that entrances and change effects have time to play out.
  void snap(const std::string& name, double after = 1.5) {
    d().stepSeconds(after);
    d().savePng(out_ / (name + ".png"));
  }
  // Passing through the hub means that two opens of the same screen in a row, as with heroes 1 and
  // 3, each start from another screen.
  void open(const std::string& screen, const ScreenArg& arg = {}) {
    app().gotoLayer("MainLayer");
    d().stepSeconds(0.5);
    app().gotoLayer(screen, arg, ChangeEffect{.efInd = 1, .bgInd = 2});
  }

  void TearDown() override {
    for (const auto& f : missing_) std::printf("missing: %s\n", f.c_str());
    ScreenTest::TearDown();
  }

  std::filesystem::path out_;
  std::set<std::string> missing_;
};

TEST_F(HeroesLook, NewPlayer) {
  open("RolesUpLvLayer", HeroUpArgs{.ind = 1});
  snap("hero1-new", 2.5);
  // Nothing is pressed between these two pictures: this one shows the same screen 2.5 seconds
  // further on.
  snap("hero1-berserk", 2.5);
  open("RolesUpLvLayer", HeroUpArgs{.ind = 3});
  snap("hero3-locked");
  dynamic_cast<RolesUpLvLayer*>(app().getRunningLayer().get())->ClickBuyHero();
  snap("hero3-unlock-dialog");
  open("SelectRolesLayer");
  snap("browse");
  open("PetLayer");
  snap("pet1");
  auto* pets = dynamic_cast<PetLayer*>(app().getRunningLayer().get());
  pets->ClickPetRight();
  snap("pet2-not-owned");
  pets->ClickPetFightOrSummon();
  snap("pet-summon-dialog");
  // The summon dialog is closed first, so that it does not lie in the picture of the draw dialog.
  pets->PetSummonChildLayer_->ClickCancel();
  pets->ClickPetDraw();
  snap("pet-draw-dialog");
  app().gotoLayer("PetLvUpLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
  snap("petlv-new");
  dynamic_cast<PetLvUpLayer*>(app().getRunningLayer().get())->ClickPetFree();
  snap("petlv-release-dialog");
}

TEST_F(HeroesLook, RichPlayer) {
  makeRich();
  // Passing true takes the hero straight to the top level, instead of one level up.
  app().progress().team().upLv(2, true);
  open("RolesUpLvLayer", HeroUpArgs{.ind = 2});
  snap("hero2-top", 3);
  open("RolesUpLvLayer", HeroUpArgs{.ind = 4});
  snap("hero4-owned", 3);
  open("PetLayer");
  snap("pet-rich");
  // The results are not read, so the picture shows whatever level the forty steps reach.
  for (int i = 0; i < 40; ++i) app().progress().pets().upLv(1);
  app().gotoLayer("PetLvUpLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 2});
  snap("petlv-rich");
}

}  // namespace
}  // namespace game
