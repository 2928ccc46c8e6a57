// Pictures of every screen, tab and dialog on the hub's side of the game, on the built resources,
// at 16:9, 20:9, 4:3 and 19.5:9, for a developer to look at: runs only when HUB_SHOTS names a
// folder (and RUNNER_ROOT a build with its resources). tools/contact-sheet.sh lays them out.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/counts.h"
#include "progress/copy_map_logic.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "screens/card_chest/open_box_layer.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/events/active_layer.h"
#include "screens/help/help_layer.h"
#include "screens/heroes/roles_up_lv_layer.h"
#include "screens/heroes/select_roles_layer.h"
#include "screens/hub/main_layer.h"
#include "screens/hub/main_task_dialog.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/pets/pet_layer.h"
#include "screens/pets/pet_lv_up_layer.h"
#include "screens/rank/rank_layer.h"
#include "screens/results/game_result_layer.h"
#include "screens/results/game_result_layer2.h"
#include "screens/settings/game_set_layer.h"
#include "screens/shop/recharge_layer.h"
#include "screens/stage_map/copy_map_layer.h"
#include "screens/support/screen_fixture.h"
#include "screens/tasks/complete_task_child_layer.h"
#include "screens/tasks/main_task_child_layer.h"
#include "screens/tasks/task_layer.h"
#include "screens/tutorial/edit_name_child_layer.h"
#include "screens/tutorial/guid_child_layer.h"
#include "shell/main_scene.h"
#include "shell/title_loading_layer.h"
#include "stage/fight_data.h"

namespace game {
namespace {

// Takes the pictures by driving the screens' own handlers. A test opens a screen, lets it settle,
// shoots it, and puts markScene and closeDialogs around whatever lays a dialog over it. The tests
// check little themselves beyond the top bar's widths, so what a picture shows is left to the eye.
class HubShots : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    const auto shots = screens_test::shotsSetup("HUB_SHOTS");
    // The skip returns from SetUp and keeps the test body from running, so no test goes on with
    // out_ unset or without an application.
    if (!shots) GTEST_SKIP() << "HUB_SHOTS and built resources needed";
    out_ = shots->out;
    startGame({.resources = shots->resources,
               .screens =
                   [](MyApp& a) {
                     ScreenRegistry& s = a.screens();
                     s.add<TitleLoadingLayer>("TitleLoadingLayer");
                     s.add<MainLayer>("MainLayer");
                     a.setTopBarFactory(makeTopBar);
                     a.setWelcomePanelFactory(makeWelcomePanel);
                     a.setMainTaskCompleteView(showMainTaskComplete);
                     setMainTaskDialogFactory(makeMainTaskDialog);
                     a.setNicknameDialogFactory(makeEditNameDialog);
                     s.add<CopyMapLayer>("CopyMapLayer");
                     s.add<StartCopyLayer>("StartCopyLayer");
                     s.add<TaskLayer>("TaskLayer");
                     s.add<GameSetLayer>("GameSetLayer");
                     s.add<HelpLayer>("HelpLayer");
                     s.add<RankLayer>("RankLayer");
                     s.add<RolesUpLvLayer>("RolesUpLvLayer");
                     s.add<SelectRolesLayer>("SelectRolesLayer");
                     s.add<PetLayer>("PetLayer");
                     s.add<PetLvUpLayer>("PetLvUpLayer");
                     s.add<RechargeLayer>("RechargeLayer");
                     s.add<ActiveLayer>("ActiveLayer");
                     s.add<OpenBoxLayer>("OpenBoxLayer");
                     s.add<GameResultLayer>("GameResultLayer");
                     s.add<GameResultLayer2>("GameResultLayer2");
                     // The loader's lambda holds a share of this object by value, so the fight
                     // data lives as long as the loader does, past the end of this registration
                     // function.
                     auto fight = std::make_shared<FightData>(a.engine().platform(),
                                                              StageFiles::inResources(a.engine().files()));
                     a.setFightDataLoader([fight](int group) { fight->loadFightData(group); });
                   },
               .standIns = {"FightLayer"},
               .quiet = [](std::string_view) { return true; }});
    // With -1 no tutorial step runs, so no spotlight covers the screens; a test that wants a new
    // player sets the step again before its first tap.
    app().progress().player().setNewGuidStep(-1);
    // Each test starts from a title that already reacts to taps; the wait gives up after 30
    // seconds.
    ASSERT_TRUE(stepUntil([&] { return titleTakesTaps(); }, 30));
  }
  // The same moment at the three display shapes.
  void shoot(const std::string& name) {
    // The file name carries the width alone, so shoot("hub") writes hub_1280.png, hub_1600.png,
    // hub_960.png and hub_2340.png. Two shapes of equal width would overwrite each other.
    for (auto [w, h] : {std::pair{1280, 720}, {1600, 720}, {960, 720}, {2340, 1080}}) {
      d().resize(w, h);
      d().step(2);
      d().savePng(out_ / (name + "_" + std::to_string(w) + ".png"));
    }
    // Whatever shape came last, the test goes on at 1280x720, so later taps and handlers start
    // from the same size.
    d().resize(1280, 720);
    d().step(2);
  }
  // Each screen on the page frame that the hub opens it with.
  void open(const std::string& screen, const ScreenArg& arg = {}) {
    // Screens without an entry get the fallback below: CopyMapLayer, for one, opens with efInd 1
    // and bgInd 2. The entry for RolesUpLvLayer also turns publicShow off, which keeps the top bar
    // hidden there.
    const std::map<std::string, ChangeEffect> effects = {
        {"MainLayer", {.efInd = 1, .bgInd = 1}},
        {"TaskLayer", {.efInd = 1, .bgInd = 3}},
        {"RankLayer", {.efInd = 1, .bgInd = 3}},
        {"RechargeLayer", {.efInd = 1, .bgInd = 3}},
        {"RolesUpLvLayer", {.efInd = 1, .bgInd = 4, .callBack = {}, .publicShow = false}},
        {"StartCopyLayer", {.efInd = 2, .bgInd = 2}},
    };
    auto it = effects.find(screen);
    // Through the hub, as a player comes: the top bar keeps what the screen before asked of it.
    if (screen != "MainLayer") {
      app().gotoLayer("MainLayer");
      d().stepSeconds(0.5);
    }
    // These two are opened without a ChangeEffect, so gotoLayer's own default applies and not the
    // fallback of the other branch.
    if (screen == "GameSetLayer" || screen == "HelpLayer") {
      app().gotoLayer(screen, arg);
    } else {
      app().gotoLayer(screen, arg, it != effects.end() ? it->second : ChangeEffect{.efInd = 1, .bgInd = 2});
    }
    // Two seconds let the opening movement run out before a picture is taken. Anything that pops
    // up within them already stands on the scene when open returns, which matters to a markScene
    // that follows.
    d().stepSeconds(2);
  }
  // What stands on the scene now, so that the dialogs opened after can be closed.
  void markScene() {
    // Starting from an empty set makes each mark replace the one before. Call this before the
    // dialog opens, or the dialog counts as part of the scene and stays.
    marked_.clear();
    for (auto& c : app().getRunningScene()->children()) marked_.insert(c.get());
  }
  // Removes each direct child of the running scene that was not there at the last markScene,
  // dialog or not. Mark and close therefore have to fall on the same scene: after a change of
  // scene, the new scene's own children would be unmarked too.
  void closeDialogs() {
    // The nodes are collected first because removing one changes the child list that the loop
    // walks.
    std::vector<eng::Node*> added;
    for (auto& c : app().getRunningScene()->children())
      if (!marked_.count(c.get())) added.push_back(c.get());
    for (eng::Node* n : added) n->removeFromParent();
    d().step(2);
  }
  // Non-owning pointers, used only to compare identity and not followed, so a marked node may be
  // gone by the time of the comparison.
  std::set<eng::Node*> marked_;
  std::filesystem::path out_;
};

TEST_F(HubShots, TitleHubAndDialogs) {
  shoot("title");
  open("MainLayer");
  shoot("hub");
  auto* hub = screen<MainLayer>();
  hub->ClickHeroLeft();
  d().stepSeconds(1.5);
  shoot("hub_locked");
  markScene();
  hub->clickBuyHero();
  d().step(3);
  shoot("hub_buy");
  closeDialogs();
  hub->ClickOther();
  d().stepSeconds(1);
  shoot("hub_side");
  markScene();
  hub->ClickMainTask();
  d().stepSeconds(1);
  shoot("maintask");
  closeDialogs();
  markScene();
  // The dialog is put on the scene directly, at the order where the hub's purchase dialogs also
  // stand, and after markScene so that closeDialogs takes it off again.
  app().addDialogLayer(makeEditNameDialog(), 100);
  d().stepSeconds(1);
  shoot("nickname");
  closeDialogs();
}

// A new player's first tap on the title: the welcome panel.
TEST_F(HubShots, Welcome) {
  // Overrides the -1 from SetUp, and has to come before the tap: with -1 the same tap leads to the
  // hub.
  app().progress().player().setNewGuidStep(0);
  d().tap({640, 400});
  d().stepSeconds(2);
  shoot("welcome");
}

// The largest counts a save holds stay inside their plates, clear of what follows them.
TEST_F(HubShots, TopBarAtTheBound) {
  PlayerInfoLogic& player = app().progress().player();
  // The amounts go on top of what the player already holds, so the labels expected below also rely
  // on the sums stopping at the bound.
  player.addCoins(kMaxCount);
  player.addDiamonds(kMaxCount);
  player.addPower(kMaxStamina);
  open("MainLayer");
  const TopBarParts& bar = dynamic_cast<MainScene*>(app().getRunningScene())->topBar();
  // Above 100000 the label counts in ten-thousands: 100001 shows as 10w, so 99999w stands for
  // about 999990000.
  EXPECT_EQ(bar.CoinLabel->getString(), "99999w");
  EXPECT_EQ(bar.TiliLabel->getString(), "999");
  // The plate is the box's child at z order -1. Null means that there is none, which the assertion
  // in the loop below reports before the plate is used.
  auto plateOf = [](eng::Node& box) -> eng::Node* {
    for (auto& c : box.children())
      if (c->localZOrder() == -1) return c.get();
    return nullptr;
  };
  // Each box is paired with the label that reaches furthest right. For stamina that is the MAX
  // label, since it follows the count; the count itself is checked against MAX after the loop.
  const std::pair<eng::Node*, eng::Node*> counts[] = {{bar.AddCoinBg.get(), bar.CoinLabel.get()},
                                                      {bar.AddDiamondBg.get(), bar.DiamondLabel.get()},
                                                      {bar.AddPowerBg.get(), bar.TiliMaxLabel.get()}};
  for (auto [box, last] : counts) {
    eng::Node* plate = plateOf(*box);
    ASSERT_TRUE(plate && last);
    EXPECT_LE(last->worldBoundsWithChildren().maxX(), plate->worldBoundsWithChildren().maxX());
  }
  // Half a unit of overlap is let through, so labels that just touch do not fail.
  EXPECT_LE(bar.TiliLabel->worldBoundsWithChildren().maxX(), bar.TiliMaxLabel->worldBoundsWithChildren().minX() + 0.5)
      << "the stamina count runs into its MAX";
  shoot("hub_bound");
}

TEST_F(HubShots, MapAndEndless) {
  open("MainLayer");
  open("CopyMapLayer");
  shoot("map");
  // The hub's endless button passes this same number. The type is spelled out because the screen
  // argument is read back by type, as int64_t.
  open("StartCopyLayer", int64_t{100001});
  shoot("endless");
}

TEST_F(HubShots, SettingsHelpTasksRank) {
  open("MainLayer");
  open("GameSetLayer");
  shoot("settings");
  open("HelpLayer");
  for (int t = 1; t <= 3; ++t) {
    screen<HelpLayer>()->clickTabBtn(t);
    d().stepSeconds(1);
    shoot("help" + std::to_string(t));
    // A tab click can end with the help screen gone. It is opened again here, since the next round
    // calls clickTabBtn on whatever screen<HelpLayer>() returns, and that would be null.
    if (!screen<HelpLayer>()) open("HelpLayer");
  }
  open("TaskLayer");
  shoot("tasks1");
  screen<TaskLayer>()->clickCjTask();
  d().stepSeconds(1);
  shoot("tasks2");
  open("RankLayer");
  shoot("rank1");
  screen<RankLayer>()->clickTabBtn(RankTab::Endless);
  d().stepSeconds(1);
  shoot("rank2");
}

TEST_F(HubShots, HeroesPetsShop) {
  open("MainLayer");
  open("RolesUpLvLayer", HeroUpArgs{.ind = 1});
  shoot("heroes");
  // A hero the player does not own yet, so that the buy dialog can be brought up on this page.
  open("RolesUpLvLayer", HeroUpArgs{.ind = 3});
  markScene();
  screen<RolesUpLvLayer>()->ClickBuyHero();
  d().step(3);
  shoot("heroes_buy");
  closeDialogs();
  open("SelectRolesLayer");
  shoot("browse");
  open("PetLayer");
  shoot("pets");
  markScene();
  screen<PetLayer>()->ClickPetDraw();
  d().stepSeconds(1);
  shoot("pets_draw");
  closeDialogs();
  open("PetLvUpLayer");
  shoot("petlv");
  open("RechargeLayer");
  // The pages keep their own numbers in the file names, so the pictures are shop1, shop2 and
  // shop4, with no shop3.
  for (int t : {1, 2, 4}) {
    auto* shop = screen<RechargeLayer>();
    if (t == 1) shop->clickPower();
    if (t == 2) shop->clickCoin();
    if (t == 4) shop->clickTools();
    d().stepSeconds(1);
    shoot("shop" + std::to_string(t));
  }
}

TEST_F(HubShots, EventsChestResults) {
  open("MainLayer");
  open("ActiveLayer");
  shoot("events1");
  screen<ActiveLayer>()->clickQianDaoTab();
  d().stepSeconds(1);
  shoot("events2");
  open("OpenBoxLayer", int64_t{3});
  shoot("chest");
  // The win view alone: the main-line pop-up that the win may bring is closed first.
  open("MainLayer");
  // Goes round open() on purpose: its two seconds of stepping would let the pop-up appear before
  // markScene, which would then count it as part of the scene. Marked at once, the scene has 3.5
  // seconds for the pop-up to come, and closeDialogs removes it.
  app().gotoLayer("GameResultLayer", RunResult{.isWin = true,
                                               .selectPoint = 7,
                                               .GetPoints = 12345,
                                               .GetCoins = 321,
                                               .TaskInfo = {"到达终点", "击败10只甲虫"}});
  markScene();
  d().stepSeconds(3.5);
  closeDialogs();
  shoot("result_win");
  // The stage map as the win's confirm opens it, in a main scene of its own.
  screen<GameResultLayer>()->ClickSure();
  d().stepSeconds(2);
  shoot("map_from_result");
  // GameWinInfo and TaskInfo list the same goals in the same order, each text matching: reaching
  // the end first, then the one beetle.
  open("GameResultLayer", RunResult{.isWin = false,
                                    .selectPoint = 1,
                                    .GameWinInfo = {{.type = 1, .text = "到达终点"},
                                                    {.type = 5, .argument = 2, .target = 1, .text = "击败1只甲虫"}},
                                    .TaskInfo = {"到达终点", "击败1只甲虫"}});
  d().stepSeconds(3);
  shoot("result_loss");
  open("GameResultLayer2", RunResult{.selectPoint = 100001, .RunDistance = 5000, .GetPoints = 4321});
  d().stepSeconds(3);
  shoot("result_endless");
}

TEST_F(HubShots, RichPlayer) {
  // The progress is filled in before the hub opens, because parts of the hub, such as the
  // main-task button, are decided only when it is built.
  makeRich();
  open("MainLayer");
  screen<MainLayer>()->ClickHeroLeft(2);
  d().stepSeconds(1.5);
  shoot("rich_hub");
  open("RolesUpLvLayer", HeroUpArgs{.ind = 4});
  shoot("rich_heroes");
  open("RankLayer");
  shoot("rich_rank");
  // Nearly every star: the star-gift count is at its longest.
  app().progress().copyMap().getCopyPointList() = std::vector<int64_t>(59, 3);
  // The list written above holds 59 entries of 3, or 177 stars. It has to be in place before this
  // open, which builds the map from it.
  open("CopyMapLayer");
  shoot("rich_map");
  open("RechargeLayer");
  shoot("rich_shop");
}

}  // namespace
}  // namespace game
