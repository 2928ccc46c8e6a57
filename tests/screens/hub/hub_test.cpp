#include <gtest/gtest.h>

#include <cstdlib>

#include "data/data_manager.h"
#include "hub_fixture.h"
#include "progress/player_info_logic.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "screens/hub/main_child_layer.h"
#include "shell/main_scene.h"
#include "shell/title_loading_layer.h"
#include "ui/dialog_child_layer.h"

namespace game::test {
namespace {

MainScene& scene(MyApp& a) { return *dynamic_cast<MainScene*>(a.getRunningScene()); }
std::string shown(const eng::Handle<CMImageFont>& f) { return f.get() ? f->getString() : "<gone>"; }

TEST_F(HubTest, TopBarShowsTheCurrenciesAndFollowsThem) {
  startGame();
  PlayerInfoLogic& player = app().progress().player();
  player.setNewGuidStep(-1);
  player.addCoins(100001 - player.getCoins());
  app().gotoLayer("MainLayer");
  d().step(2);
  const TopBarParts& bar = scene(app()).topBar();
  EXPECT_EQ(shown(bar.CoinLabel), "10w");
  EXPECT_EQ(shown(bar.DiamondLabel), "100");
  EXPECT_EQ(shown(bar.TiliLabel), "10");
  EXPECT_FALSE(bar.BackBtn->isVisible()) << "the hub shows no back button";
  EXPECT_TRUE(bar.AddPowerBg->isVisible() && bar.AddCoinBg->isVisible() && bar.AddDiamondBg->isVisible());

  player.addCoins(-1);  // 100000 shows as the plain number
  EXPECT_EQ(shown(bar.CoinLabel), "100000");
  player.addDiamonds(5);
  d().stepSeconds(1.1);
  EXPECT_EQ(shown(bar.DiamondLabel), "105");

  // Below 5 the countdown runs and "MAX" goes; it shows whole minutes and seconds.
  player.addPower(-7);
  d().stepSeconds(1);
  EXPECT_EQ(shown(bar.TiliLabel), "3");
  const std::string countdown = shown(bar.TiliResumeLabel);
  EXPECT_TRUE(countdown == "9:59" || countdown == "9:58") << countdown;
  EXPECT_FALSE(bar.TiliMaxLabel->isVisible());

  // Leaving the hub brings the back button back; the boxes hide on request and stay hidden
  // through a hide and show of the whole bar.
  app().gotoLayer("TaskLayer");
  EXPECT_TRUE(bar.BackBtn->isVisible());
  scene(app()).SetPublicViewState(2);
  scene(app()).ShowHeroType(3);
  scene(app()).ShowHeroType(1);
  EXPECT_FALSE(bar.AddCoinBg->isVisible());
  EXPECT_TRUE(bar.BackBtn->isVisible());
}

TEST_F(HubTest, TheTitleTapLeadsAReturningPlayerToTheHub) {
  startGame();
  app().progress().player().setNewGuidStep(-1);
  ASSERT_TRUE(stepUntil([&] { return titleTakesTaps(); }));
  d().tap({640, 400});
  d().step(2);
  ASSERT_TRUE(hub());
  EXPECT_EQ(hub()->shownHero(), 1);
  EXPECT_TRUE(hub()->layout().hero(1).HeroBg->isVisible());
  EXPECT_FALSE(hub()->layout().hero(2).HeroBg->isVisible());
  EXPECT_EQ(hub()->layout().HeroName->text(), "虎叔");
  EXPECT_EQ(hub()->layout().HeroLv->text(), "LV.1");
  EXPECT_TRUE(sceneChildrenAt(99).empty()) << "no tutorial spotlight";
  if (const char* shots = std::getenv("HUB_SHOTS")) {
    for (auto [w, h] : {std::pair{1280, 720}, {1600, 720}, {960, 720}}) {
      d().resize(w, h);
      d().stepSeconds(1.2);
      d().savePng(std::string(shots) + "/hub_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    }
  }
}

// Completed tasks are announced on the hub, not on the title scene that the change empties.
TEST_F(HubTest, CompletedTasksAreAnnouncedOnTheHubAndBadged) {
  startGame();
  app().progress().player().setNewGuidStep(-1);
  app().progress().tasks().addTaskRecord(3, 11, 0, 3);  // the daily "完成3次冒险"
  ASSERT_TRUE(stepUntil([&] { return titleTakesTaps(); }));
  d().tap({640, 400});
  d().step(2);
  ASSERT_TRUE(hub());
  EXPECT_TRUE(d().seesText("恭喜您！成功完成3次冒险"));
  ASSERT_TRUE(hub()->layout().TaskTipsLab.get());
  EXPECT_EQ(hub()->layout().TaskTipsLab->text(), "1");
}

// The info panel's rules, on a row made for the purpose: talents "3|0|5", level 14, 7 stars.
TEST_F(HubTest, TheInfoPanelFollowsTheRowsRules) {
  startAtHub();
  HeroInfoPanel& panel = *hub()->layout().HeroInfoBg.get();
  RoleRow row{.role_level = 14,
              .star_attack = 7,
              .star_hp = 0,
              .star_super = 2,
              .star_grow = 5,
              .role_talent = {.text = "3|0|5", .ids = {3, 0, 5}}};
  const std::optional<std::string> slot3Before = panel.HeroSkillInfo[2].bg->SkillTitle;
  fillHeroInfoPanel(panel, &row, &row);
  EXPECT_EQ(panel.HeroSkillInfo[0].bg->SkillTitle, getData<SkillRow>(3)->skill_name);
  EXPECT_EQ(panel.HeroSkillInfo[1].bg->SkillTitle, getData<SkillRow>(5)->skill_name);
  EXPECT_EQ(panel.HeroSkillInfo[2].bg->SkillTitle, slot3Before) << "no third talent: the slot keeps its look";
  const std::array<bool, 3> open = {true, false, false};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(panel.HeroSkillInfo[i].lk->isVisible(), !open[i]) << i;
  const std::array<int, 4> stars = {5, 0, 2, 5};
  for (size_t r = 0; r < 4; ++r) {
    int shown = 0;
    for (auto& s : panel.HeroStarInfo[r]) shown += s->isVisible();
    EXPECT_EQ(shown, stars[r]) << "row " << r;
  }
  row.role_level = 25;
  fillHeroInfoPanel(panel, &row, &row);
  for (const auto& slot : panel.HeroSkillInfo) EXPECT_FALSE(slot.mk->isVisible());
}

struct ButtonCase {
  eng::Vec2 at;
  std::string opens;
  std::vector<std::string> calls;  // page calls the opened screen got
};

TEST_F(HubTest, EachEntryButtonOpensItsScreenByName) {
  const std::vector<ButtonCase> cases = {
      {{400, 52}, "TaskLayer", {}},     {{520, 52}, "RankLayer", {}},
      {{640, 52}, "ActiveLayer", {}},   {{760, 52}, "RechargeLayer", {"RechargeLayer:tools"}},
      {{714, 180}, "PetLayer", {}},     {{567, 180}, "RolesUpLvLayer", {}},
      {{995, 367}, "CopyMapLayer", {}}, {{995, 229}, "StartCopyLayer", {}},
      {{44, 235}, "GameSetLayer", {}},  {{44, 170}, "HelpLayer", {}},
      {{44, 105}, "MainLayer", {}},  // feedback does nothing
      {{880, 52}, "MainLayer", {}},  // nor does mail
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    journal.clear();
    startAtHub();
    d().tap(c.at);
    d().step();
    EXPECT_EQ(running(), c.opens);
    EXPECT_EQ(journal, c.calls);
    if (c.opens == "RolesUpLvLayer") {
      auto args = std::get<HeroUpArgs>(standIn()->arg);
      EXPECT_EQ(args.ind, 1);
      EXPECT_FALSE(args.isGift);
      d().stepSeconds(0.5);
      EXPECT_FALSE(scene(app()).topBar().root->isVisible()) << "opened with the top bar kept hidden";
    }
    if (c.opens == "StartCopyLayer") {
      EXPECT_EQ(std::get<int64_t>(standIn()->arg), 100001);
    }
    TearDown();
  }
}

// The last main-line task done, the button goes; it is tested only when the hub is built.
TEST_F(HubTest, TheMainTaskButtonHidesFromTheFiftiethTask) {
  for (auto [count, shown] : {std::pair{int64_t{49}, true}, {int64_t{50}, false}}) {
    SCOPED_TRACE(count);
    startGame();
    app().progress().player().setNewGuidStep(-1);
    app().progress().tasks().setMainTaskCount(count);
    app().gotoLayer("MainLayer");
    d().step(2);
    ASSERT_TRUE(hub());
    EXPECT_EQ(hub()->layout().MainTaskBtn->isVisible(), shown);
    app().progress().tasks().setMainTaskCount(49);
    d().step(2);
    EXPECT_EQ(hub()->layout().MainTaskBtn->isVisible(), shown) << "the hub stays as it was built";
    TearDown();
  }
}

TEST_F(HubTest, ButtonsActFromTheSecondFrameOnly) {
  startGame();
  app().progress().player().setNewGuidStep(-1);
  app().gotoLayer("MainLayer");
  d().tap({400, 52});  // down in the first frame of the hub
  EXPECT_EQ(running(), "MainLayer");
  d().tap({400, 52});
  EXPECT_EQ(running(), "TaskLayer");
}

struct SwipeCase {
  eng::Vec2 delta;
  int64_t from;
  int64_t expected;
};

TEST_F(HubTest, SwipesAndArrowsTurnTheCarousel) {
  startAtHub();
  const std::vector<SwipeCase> cases = {
      {{10, 0}, 1, 1},     // 10 is no swipe
      {{11, 0}, 1, 5},     // rightwards: the previous hero, round from 1 to 5
      {{-40, 0}, 5, 1},    // leftwards: the next
      {{30, 30}, 1, 5},    // a tie counts as horizontal
      {{20, 30}, 5, 5},    // vertical does nothing
      {{-60, -20}, 5, 1},  // mostly leftwards
  };
  for (const auto& c : cases) {
    ASSERT_EQ(hub()->shownHero(), c.from);
    d().swipe({640, 400}, eng::Vec2{640, 400} + c.delta, 4);
    d().step();
    EXPECT_EQ(hub()->shownHero(), c.expected) << c.delta.x << "," << c.delta.y;
    d().stepSeconds(0.6);
  }
  EXPECT_EQ(app().progress().team().getSelectRolesInd(), 1) << "showing a hero selects it";

  // The left arrow shows the next hero, coming in from the right; the right arrow the previous.
  d().tap({438, 438});
  auto& arm2 = *hub()->layout().hero(2).HeroBg.get();
  EXPECT_EQ(hub()->shownHero(), 2);
  EXPECT_GT(arm2.position().x, 640);
  d().stepSeconds(0.6);
  EXPECT_EQ(arm2.position(), (eng::Vec2{640, 250}));
  EXPECT_EQ(app().progress().team().getSelectRolesInd(), 2) << "also a locked hero";
  auto& arm1 = *hub()->layout().hero(1).HeroBg.get();
  EXPECT_EQ(arm1.position(), (eng::Vec2{340, 250}));
  EXPECT_EQ(arm1.opacity(), 0);

  // Quick steps back and forth overlap, and the shown hero still lands on its spot.
  d().tap({840, 438});
  d().step(5);
  d().tap({438, 438});
  d().step(5);
  d().tap({840, 438});
  d().stepSeconds(0.7);
  EXPECT_EQ(hub()->shownHero(), 1);
  EXPECT_EQ(arm1.position(), (eng::Vec2{640, 250}));
  EXPECT_EQ(arm1.opacity(), 255);
}

TEST_F(HubTest, ALockedHeroIsSoldThroughItsChainOrTheRunButtons) {
  startAtHub();
  PlayerInfoLogic& player = app().progress().player();
  TeamLogic& team = app().progress().team();
  d().tap({438, 438});  // hero 2, locked, 10000 coins
  d().stepSeconds(0.6);
  MainChild_Layer& ui = hub()->layout();
  EXPECT_TRUE(ui.hero(2).LkEf->isVisible());
  EXPECT_TRUE(ui.HeroLk->isVisible());
  ASSERT_TRUE(ui.hero(2).isRoleLock->getSprite());

  // Endless without the coins: the toast, the dialog gone, the hub stays, the hero locked.
  d().tap({995, 229});
  d().stepSeconds(1.5);
  ASSERT_EQ(sceneChildrenAt(100).size(), 1u);
  auto* dialog = dynamic_cast<DialogChildLayer*>(sceneChildrenAt(100)[0]);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->ShowText->text(), "是否花费10000金币购买角色？");
  d().tap(d().designCenter(*dialog->LeftBtn.get()));
  d().step(2);
  EXPECT_TRUE(sceneChildrenAt(100).empty());
  EXPECT_TRUE(d().seesText("金币不足！"));
  EXPECT_EQ(running(), "MainLayer");
  EXPECT_FALSE(team.IsBuyHero(2));
  EXPECT_EQ(team.getSelectRolesInd(), 2);

  // The chain, with the coins: bought, and the marks change at once.
  player.addCoins(20000);
  d().tap(d().designCenter(*ui.hero(2).LkEf.get()));
  d().stepSeconds(1.5);
  ASSERT_EQ(sceneChildrenAt(100).size(), 1u);
  d().tap(d().designCenter(*dynamic_cast<DialogChildLayer*>(sceneChildrenAt(100)[0])->LeftBtn.get()));
  d().step(2);
  EXPECT_TRUE(team.IsBuyHero(2));
  EXPECT_FALSE(ui.hero(2).LkEf->isVisible());
  EXPECT_FALSE(ui.HeroLk->isVisible());
  EXPECT_EQ(player.getCoins(), 1000 + 20000 - 10000);

  // Hero 3 declined from the stage button: on to the stage map with the best owned hero.
  d().tap({438, 438});
  d().stepSeconds(0.6);
  d().tap({995, 367});
  d().stepSeconds(1.5);
  d().tap(d().designCenter(*dynamic_cast<DialogChildLayer*>(sceneChildrenAt(100)[0])->RightBtn.get()));
  d().step(2);
  EXPECT_EQ(running(), "CopyMapLayer");
  EXPECT_EQ(team.getSelectRolesInd(), 2);
}

// The logout itself ends the process, so only its absence is watched here.
TEST_F(HubTest, TheBackKeyIsIgnoredOnceATutorialStepRuns) {
  startAtHub(1);
  d().stepSeconds(0.6);  // the scene listens for the back key from 0.5 s
  d().tap({1196, 690});
  ASSERT_TRUE(hub()->isGuid());
  d().pressKey(eng::Key::Back);
  d().step(5);
  EXPECT_FALSE(app().isExitGame());
  EXPECT_EQ(running(), "MainLayer");
}

TEST_F(HubTest, TutorialStepsSpotlightTheirControl) {
  // Step 4 upgrades hero 1 whatever hero is shown.
  startAtHub(4);
  d().tap({840, 438});
  d().stepSeconds(0.6);
  d().tap({560, 180});
  d().stepSeconds(0.6);
  ASSERT_EQ(running(), "RolesUpLvLayer");
  EXPECT_EQ(std::get<HeroUpArgs>(standIn()->arg).ind, 1);
  TearDown();

  // Step 8: the endless start opens 0.5 s after the tap, without the ownership test.
  startAtHub(8);
  hub()->ClickHeroRight();  // a locked hero shown
  d().stepSeconds(0.6);
  d().tap({995, 228});
  EXPECT_FALSE(hub()->isGuid()) << "set with the delayed action";
  d().stepSeconds(0.6);
  ASSERT_EQ(running(), "StartCopyLayer");
  EXPECT_EQ(std::get<int64_t>(standIn()->arg), 100001);
  TearDown();

  // Step 5 opens the shop on its coin page.
  startAtHub(5);
  d().tap({760, 52});
  d().stepSeconds(0.6);
  EXPECT_EQ(running(), "RechargeLayer");
  EXPECT_EQ(journal, std::vector<std::string>{"RechargeLayer:coin"});
  TearDown();

  // Steps 1-3, 6, 7: the main-task button, then the dialog's action button leads to the map.
  startAtHub(1);
  ASSERT_EQ(sceneChildrenAt(99).size(), 1u);
  d().tap({1196, 690});
  d().step();
  ASSERT_EQ(sceneChildrenAt(99).size(), 1u) << "the second spotlight";
  d().pressKey(eng::Key::Back);
  d().tap({855, 178});
  d().step();
  EXPECT_EQ(running(), "CopyMapLayer");
  EXPECT_TRUE(sceneChildrenAt(99).empty()) << "the spotlights went with the hub";
}

TEST_F(HubTest, WhileATutorialStepRunsTheGuardedButtonsDoNothing) {
  startAtHub(1);
  d().tap({1196, 690});  // sets IsGuid; the second spotlight stands
  ASSERT_TRUE(hub()->isGuid());
  // The second spotlight swallows taps; the guarded handlers are called directly.
  for (auto click : {&MainLayer::ClickPet, &MainLayer::ClickActive, &MainLayer::ClickHeroLv, &MainLayer::ClickGameSet,
                     &MainLayer::ClickHelp}) {
    (hub()->*click)();
    EXPECT_EQ(running(), "MainLayer");
  }
  hub()->ClickRank();
  EXPECT_EQ(running(), "RankLayer");
}

TEST_F(HubTest, TheSidePanelTogglesAndTheInfoPanelShowsTheHero) {
  startAtHub();
  MainChild_Layer& ui = hub()->layout();
  d().tap({44, 44});
  d().stepSeconds(0.4);
  EXPECT_FALSE(hub()->sidePanelShown());
  EXPECT_EQ(ui.OtherBtnBg->position(), (eng::Vec2{44, -200}));
  EXPECT_EQ(ui.OtherBtn->scaleX(), -1);
  d().tap({44, 44});
  d().stepSeconds(0.4);
  EXPECT_EQ(ui.OtherBtnBg->position(), (eng::Vec2{44, 200}));
  EXPECT_EQ(ui.OtherBtnBg->opacity(), 255);

  // Hero 1 at level 1: its stars, all talents closed, talents from its top row ("2|4|3").
  HeroInfoPanel& panel = *ui.HeroInfoBg.get();
  const RoleRow* row = app().progress().team().getHeroInfo(1);
  ASSERT_TRUE(row);
  for (size_t k = 0; k < 5; ++k) EXPECT_EQ(panel.HeroStarInfo[0][k]->isVisible(), int64_t(k) < row->star_attack);
  for (const auto& slot : panel.HeroSkillInfo) EXPECT_TRUE(slot.lk->isVisible() && slot.mk->isVisible());
  TalentIcon& first = *panel.HeroSkillInfo[0].bg.get();
  EXPECT_EQ(first.SkillTitle, "机关克星");

  // Press and hold shows one tooltip; the release removes it.
  const eng::Vec2 at = d().designCenter(first);
  d().press(at);
  ASSERT_TRUE(first.DisPic.get());
  EXPECT_TRUE(d().seesText("机关克星"));
  d().moveTo(at + eng::Vec2{200, 0});
  EXPECT_TRUE(first.DisPic.get()) << "the tooltip stays while the finger moves";
  d().release(at + eng::Vec2{200, 0});
  EXPECT_FALSE(first.DisPic.get());
}

}  // namespace
}  // namespace game::test
