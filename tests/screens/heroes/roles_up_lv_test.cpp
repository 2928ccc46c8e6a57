// The hero upgrade and browse screens in the real application through the driver, on the shipped
// hero tables, with the hub stood in for.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/task_events.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "screens/heroes/hero_numbers.h"
#include "screens/heroes/roles_up_lv_layer.h"
#include "screens/heroes/select_roles_layer.h"
#include "screens/support/screen_fixture.h"
#include "ui/dialog_child_layer.h"

namespace game {
namespace {

// Checks the hero upgrade, unlock and browse screens by acting on them and then comparing their
// labels and buttons with the player, team and task progress underneath. A test calls start, sets
// up coins and heroes directly in the progress objects, and only then enters the screen. Some
// actions are real taps, which also test that the button can be reached; others call the click
// method itself. addPictures supplies the button images and the spotlight's hole that the screens
// are built from.
void addPictures(const std::filesystem::path& res) {
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_08a.png", 200, 70);
  screens_test::writePicture(res, "Ui/Public/Btn/Public_Btn_011a.png", 200, 70);
  screens_test::writePicture(res, "lmlu.png", 160, 160);  // the spotlight's hole
}

class HeroUpTest : public screens_test::ScreenTest {
 protected:
  // The tutorial step is written after the game starts and before the hub shows. On a restart with
  // the same saveDir this also replaces the step that was saved.
  void start(int64_t guideStep = -1, std::optional<std::filesystem::path> saveDir = {}) {
    startGame({.resources = screens_test::resourcesFor("heroes", addPictures),
               .screens =
                   [](MyApp& a) {
                     a.screens().add<RolesUpLvLayer>("RolesUpLvLayer");
                     a.screens().add<SelectRolesLayer>("SelectRolesLayer");
                   },
               .standIns = {"MainLayer"},
               .saveDir = saveDir,
               // The hero armatures are not part of these resources.
               .quiet = [](std::string_view text) { return text.starts_with("armature"); }});
    p().player().setNewGuidStep(guideStep);
    app().gotoLayer("MainLayer");
    d().step(2);
  }
  // The second of waiting lets the change effect pass, as it holds touches back while it plays.
  RolesUpLvLayer* enter(int64_t hero) {
    app().gotoLayer("RolesUpLvLayer", HeroUpArgs{.ind = hero}, ChangeEffect{.efInd = 1, .bgInd = 4});
    d().stepSeconds(1);
    return screen<RolesUpLvLayer>();
  }
  Progress& p() { return app().progress(); }
  // Heroes are numbered from 1 and the list from 0, so hero 3 is element 2.
  int64_t level(int64_t hero) { return p().team().getRolesInfo()[size_t(hero - 1)].Lv; }
  // Recognises a spotlight only by its z-order of 99 among the scene's direct children, so any
  // other node placed there at 99 would be counted too.
  size_t spotlights() {
    size_t n = 0;
    for (auto& c : app().getRunningScene()->children()) n += c->localZOrder() == 99;
    return n;
  }
};

TEST(HeroNumbersTest, PricesShortenAtTenThousandAndFractionsShowAsWholePercents) {
  struct Case {
    int64_t price;
    const char* shown;
  };
  // The shortened price drops the remainder instead of rounding: 15000 / 10000 gives "1w", the
  // same as 10000, while 9999 is still written out.
  for (const Case& c :
       {Case{9999, "9999"}, Case{10000, "1w"}, Case{15000, "1w"}, Case{30000, "3w"}, Case{100000, "10w"}, Case{0, "0"}})
    EXPECT_EQ(shortPrice(c.price), c.shown) << c.price;
  // These two values catch a missing rounding step. In floating point 0.29 * 100 comes out just
  // below 29, so cutting it off would show 28%, and 0.07 * 100 comes out just above 7, so rounding
  // up would show 8%.
  EXPECT_EQ(percentText(0.07), "7%");
  EXPECT_EQ(percentText(0.29), "29%");
  // With true the value is a fraction and is shown times 100, without a percent sign; with false
  // it is shown as it is.
  EXPECT_EQ(gainText(0.15, true), "+15");
  EXPECT_EQ(gainText(2, false), "+2");
  // A stat whose top value is 0 shows an empty bar, not a division by zero.
  EXPECT_EQ(statFraction(0, 0), 0);
  EXPECT_DOUBLE_EQ(statFraction(5, 20), 0.25);
}

TEST_F(HeroUpTest, ALevelUpChargesExactlyWhatTheButtonShows) {
  start();
  p().player().addCoins(100000);
  auto* s = enter(1);
  ASSERT_TRUE(s);
  // The price is read again in each round, so the label has to follow the new level after every
  // tap and cannot keep the first price.
  for (int i = 0; i < 3; ++i) {
    const Price shown = p().team().getUpLvCost(1);
    ASSERT_EQ(s->layout().UpCostValLabel->getString(), shortPrice(shown.amount));
    ASSERT_EQ(shown.currency, Currency::Coins);
    const int64_t coins = p().player().getCoins();
    const int64_t before = level(1);
    tapOn(s->layout().lvBtn.get());
    EXPECT_EQ(level(1), before + 1);
    EXPECT_EQ(p().player().getCoins(), coins - shown.amount);
  }
}

TEST_F(HeroUpTest, ARefusedLevelUpChangesNothing) {
  start();
  // Adding the negated balance leaves exactly 0 coins, whatever a new player starts with.
  p().player().addCoins(-p().player().getCoins());
  auto* s = enter(1);
  ASSERT_TRUE(s);
  const int64_t counter = p().tasks().getMainTaskRoleLV();
  s->ClickUpLv();
  d().step(5);
  EXPECT_EQ(level(1), 1);
  // The success message must not appear either, since nothing was bought.
  EXPECT_FALSE(d().seesText("升级成功"));
  EXPECT_EQ(p().tasks().getMainTaskRoleLV(), counter);
}

TEST_F(HeroUpTest, TheCounterEndsOneAboveItsValueHoweverManyHeroesStandAbove) {
  start();
  p().player().addCoins(1000000);
  for (int64_t h : {2, 3}) p().team().BuyHero(h);
  // These upgrades go to the team directly and bypass the screen. The assert below shows that they
  // leave the task counter at 1, so the later change comes from the click alone.
  p().team().upLv(1);
  p().team().upLv(1);
  p().team().upLv(2);
  p().team().upLv(2);
  ASSERT_EQ(p().tasks().getMainTaskRoleLV(), 1);
  enter(3)->ClickUpLv();
  EXPECT_EQ(level(3), 2);
  // Heroes 1 and 2 already stand above hero 3, yet one level-up adds one: 1 becomes 2, not one
  // more for each hero above.
  EXPECT_EQ(p().tasks().getMainTaskRoleLV(), 2);
}

TEST_F(HeroUpTest, AtTheTopLevelTheGainsAreTheTopRowsAndTheNextLevelIsHidden) {
  start();
  p().player().addDiamonds(100000);
  p().team().BuyHero(2);
  // The assert matters because every later line presumes that the hero is at the top level.
  ASSERT_TRUE(p().team().upLv(2, true));
  auto* s = enter(2);
  const RoleRow* top = p().team().getMaxLvInfo(2);
  ASSERT_TRUE(s && top);
  // The score gain is a fraction shown as a percentage, the kill gain a plain number, hence the
  // different flags.
  EXPECT_EQ(s->layout().LvInfo[0].dsp->text(), gainText(top->role_scoMul, true));
  EXPECT_EQ(s->layout().LvInfo[1].dsp->text(), gainText(top->role_killMul, false));
  EXPECT_FALSE(s->layout().NextLvInfo[0].dsp->isVisible());
  // The hero is owned and cannot rise further, so none of the three buttons has anything to offer.
  EXPECT_FALSE(s->layout().lvBtn->isVisible());
  EXPECT_FALSE(s->layout().SuperBtn->isVisible());
  EXPECT_FALSE(s->layout().BuyBtn->isVisible());
}

TEST_F(HeroUpTest, TheSuperUpgradeCounterSurvivesARestart) {
  // The process id keeps test runs going on at the same time out of each other's folder. The
  // folder is cleared first, so that no save left by an earlier run is loaded.
  const auto save = std::filesystem::temp_directory_path() / ("heroes-save-" + std::to_string(::getpid()));
  std::filesystem::remove_all(save);
  start(-1, save);
  p().player().addDiamonds(100000);
  enter(1)->ClickSuperUpLv();
  ASSERT_TRUE(p().team().isMaxLv(1));
  EXPECT_EQ(p().tasks().getMainTaskRoleLV(), kSuperLevelCount);
  endGame();
  // Starts from the same folder once the first game has ended, so the counter and the level can
  // only come from what was saved.
  start(-1, save);
  EXPECT_EQ(p().tasks().getMainTaskRoleLV(), kSuperLevelCount);
  EXPECT_TRUE(p().team().isMaxLv(1));
  std::filesystem::remove_all(save);
}

TEST_F(HeroUpTest, UnlockingPaysOnConfirmAndNothingOnCancel) {
  start();
  p().player().addCoins(1000000);
  auto* s = enter(3);
  ASSERT_TRUE(s && s->layout().BuyBtn->isVisible());
  const Price price = p().team().getHeroCost(3);
  // The button shows the shortened price, whereas the dialog below spells out the full amount:
  // 30000 would read "3w" here and "30000" there.
  EXPECT_EQ(s->layout().BuyCostValLabel->getString(), shortPrice(price.amount));
  const int64_t coins = p().player().getCoins();

  s->ClickBuyHero();
  d().stepSeconds(1.5);  // the dialog's entrance
  auto* confirm = dialog<DialogChildLayer>();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->ShowText->text(), "是否花费" + std::to_string(price.amount) + "金币购买角色？");
  // The right button cancels and the left one confirms.
  tapOn(confirm->RightBtn.get());
  d().step(2);
  EXPECT_EQ(dialogCount<DialogChildLayer>(), 0);
  EXPECT_FALSE(p().team().IsBuyHero(3));
  EXPECT_EQ(p().player().getCoins(), coins);

  s->ClickBuyHero();
  d().stepSeconds(1.5);
  // The dialog is looked up anew, because the one from the first click is gone. Price and coins
  // were read before either dialog, so the sums below cover both.
  tapOn(dialog<DialogChildLayer>()->LeftBtn.get());
  d().step(2);
  EXPECT_TRUE(p().team().IsBuyHero(3));
  EXPECT_EQ(p().player().getCoins(), coins - price.amount);
  // The unlocked hero's buttons must change on the open screen, without leaving it and coming
  // back.
  EXPECT_TRUE(s->layout().lvBtn->isVisible());
  EXPECT_FALSE(s->layout().BuyBtn->isVisible());
}

TEST_F(HeroUpTest, BackWithTheUnlockDialogOpenClosesItUnpaid) {
  start();
  p().player().addCoins(1000000);
  enter(3)->ClickBuyHero();
  d().stepSeconds(1.5);
  auto* confirm = dialog<DialogChildLayer>();
  ASSERT_TRUE(confirm);
  // The button's place has to be noted while the dialog is open, since Back removes it.
  const eng::Vec2 spot = d().designCenter(*confirm->LeftBtn.get());
  const int64_t coins = p().player().getCoins();
  d().pressKey(eng::Key::Back);
  d().step(2);
  EXPECT_EQ(standInName(), "MainLayer");
  EXPECT_EQ(dialogCount<DialogChildLayer>(), 0);
  // Taps where the confirm button was. A dialog left alive behind the hub would take this as a yes
  // and charge the price.
  d().tap(spot);
  EXPECT_EQ(p().player().getCoins(), coins);
  EXPECT_FALSE(p().team().IsBuyHero(3));
}

TEST_F(HeroUpTest, TheTutorialStepLevelsUpThenLeavesAtStepFive) {
  start(RolesUpLvLayer::kGuideStep);
  enter(1);
  ASSERT_EQ(spotlights(), 1u);
  // Taps the fixed spot that the tutorial points at, not the button's own centre, so a mismatch
  // between the two would fail the level check.
  d().tap(RolesUpLvChildLayer::kLvBtnSpot);
  d().step(2);
  EXPECT_EQ(level(1), 2);
  // Still one: the spotlight for the close button takes the place of the first and is not laid
  // over it.
  ASSERT_EQ(spotlights(), 1u);
  d().tap(RolesUpLvChildLayer::kCloseBtnSpot);
  d().step(2);
  EXPECT_EQ(standInName(), "MainLayer");
  EXPECT_EQ(p().player().getNewGuidStep(), 5);
  EXPECT_EQ(spotlights(), 0u);
}

TEST_F(HeroUpTest, BackDuringTheTutorialStepTakesTheSpotlightAlongAndKeepsTheStep) {
  start(RolesUpLvLayer::kGuideStep);
  enter(1);
  ASSERT_EQ(spotlights(), 1u);
  d().pressKey(eng::Key::Back);
  d().step(2);
  EXPECT_EQ(standInName(), "MainLayer");
  EXPECT_EQ(spotlights(), 0u);
  // Only finishing the step moves the tutorial on; leaving early keeps it where it was.
  EXPECT_EQ(p().player().getNewGuidStep(), RolesUpLvLayer::kGuideStep);
  // A spotlight left over from the closed screen could still pass this tap on and raise the hero.
  d().tap(RolesUpLvChildLayer::kLvBtnSpot);
  EXPECT_EQ(level(1), 1);
}

TEST_F(HeroUpTest, TheBrowseScreenSelectsWhatItShowsOwnedOrNot) {
  start();
  app().gotoLayer("SelectRolesLayer");
  d().step(2);
  auto* s = screen<SelectRolesLayer>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SelectHeroInd, 1);
  EXPECT_TRUE(s->layout().UpLvBtn->isVisible());
  s->showIndex(4);
  // Showing a hero already selects it in the team, even one that is not owned.
  EXPECT_EQ(p().team().getSelectRolesInd(), 4);
  EXPECT_FALSE(s->layout().UpLvBtn->isVisible());
  EXPECT_TRUE(s->layout().HeroLk->isVisible());
  // Not owned: the upgrade button leads nowhere.
  s->ClickUpLvBtn();
  // The same pointer shows that the browse screen was neither left nor rebuilt.
  EXPECT_EQ(screen<SelectRolesLayer>(), s);
  s->showIndex(1);
  s->ClickUpLvBtn();
  d().step(2);
  auto* up = screen<RolesUpLvLayer>();
  ASSERT_TRUE(up);
  // The upgrade screen opens on the hero that was on show, which is 1 again after the visit to
  // hero 4.
  EXPECT_EQ(up->SelectHeroInd, 1);
}

}  // namespace
}  // namespace game
