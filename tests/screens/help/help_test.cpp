// The help screen: the two strips, the preview of each entry with its movement, the bars against
// the reference entries, and the third tab's teaching run.

#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/armature/armature.h"
#include "progress/player_info_logic.h"
#include "screens/help/help_layer.h"
#include "screens/settings/settings_fixture.h"

namespace game::settings_test {
namespace {

// Opens the help screen, moves through its entries by taps and by direct calls to its click
// methods, and compares the preview, rings and bars with the data tables. A test calls startGame
// and then openHelp before anything else, because the accessors below look up the running screen
// afresh and have nothing to read without it. Previews and rings belong to the child layer and the
// strip to the help layer, so a tab change is checked on both.
class HelpTest : public ScreensTest {
 protected:
  HelpLayer* help() { return screen<HelpLayer>(); }
  HelpChildLayer& ui() { return *help()->childLayer.get(); }
  void openHelp() {
    app().gotoLayer("HelpLayer");
    d().step(2);
    ASSERT_TRUE(help());
  }
  // Null when the preview is empty or is not an armature, so tests assert it before reading
  // through it.
  eng::Armature* enemy() { return dynamic_cast<eng::Armature*>(ui().enemyPreview.get()); }
  // Collects the key of every ring that still exists and is visible. Comparing the result with a
  // one-element vector proves both which entry is marked and that no other ring stayed on.
  std::vector<int> ringsShown() {
    std::vector<int> out;
    for (auto& [i, ring] : ui().Circle)
      if (ring.get() && ring->isVisible()) out.push_back(i);
    return out;
  }
};

TEST_F(HelpTest, OpensOnTheFirstEnemyAndPreloadsTheFightGroups) {
  startGame();
  const int64_t stamina = app().progress().player().getPower();
  openHelp();
  // Whole-vector equality also fixes the order and rules out a group loaded twice.
  EXPECT_EQ(fightGroups, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(help()->SelectInd, HelpTab::Enemies);
  ASSERT_TRUE(help()->ListLayer.get());
  EXPECT_EQ(help()->ListLayer->itemCount(), 24);
  ASSERT_TRUE(enemy());
  // Without armature data the name reads as empty, so the check fails with a message instead of
  // dereferencing null.
  EXPECT_EQ(enemy()->data() ? enemy()->data()->name : "", "shibie1");
  EXPECT_EQ(enemy()->currentMovement(), "ghk");
  EXPECT_EQ(enemy()->position(), HelpChildLayer::kEnemySpot);
  EXPECT_EQ(enemy()->scaleX(), -1);
  EXPECT_EQ(ringsShown(), std::vector<int>{1});
  const EnemyRow* first = getData<EnemyRow>(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(ui().Name->text(), first->Monster_name);
  EXPECT_EQ(ui().Skill->text(), first->Monster_describe);
  EXPECT_TRUE(ui().PrsHp->isVisible());
  // Looking at the help screen must not cost stamina.
  EXPECT_EQ(app().progress().player().getPower(), stamina);
}

TEST_F(HelpTest, EachEnemyStandsWithItsMovementAndBarsAgainstTheLastBoss) {
  startGame();
  openHelp();
  const EnemyRow* ref = getData<EnemyRow>(HelpChildLayer::kReferenceEnemy);
  ASSERT_TRUE(ref);
  for (int i = 1; i <= HelpChildLayer::kEnemyCount; ++i) {
    SCOPED_TRACE(i);
    ui().ClickEnemy(i);
    ASSERT_TRUE(enemy());
    ASSERT_TRUE(enemy()->data()) << "armature " << HelpChildLayer::enemyArmature(i) << " not registered";
    // Entry 16 is the one enemy shown with a different movement.
    EXPECT_EQ(enemy()->currentMovement(), i == 16 ? "gj" : "ghk");
    // Mirrored, no taller than the room on the stand, and under the name plate (the bosses shrink).
    const double height = enemy()->contentSize().height * enemy()->scaleY();
    EXPECT_EQ(enemy()->scaleX(), -enemy()->scaleY());
    EXPECT_LE(height, 230.5);
    // Position is taken as the middle of the figure, so its top is y plus half the height: a
    // figure 230 tall may have its centre no higher than 317.
    EXPECT_LE(enemy()->position().y + height / 2, 432);
    EXPECT_EQ(ringsShown(), std::vector<int>{i});
    const EnemyRow* row = getData<EnemyRow>(HelpChildLayer::enemyDataId(i));
    ASSERT_TRUE(row);
    // Works out the expected bar: a row without a hit value counts as 0, a reference without one
    // divides by 1, and the result is capped. A hit of 50 against 200 gives 0.25, and 300 against
    // 200 gives 1.
    const double hurt = std::min(1.0, row->Monster_hit.value_or(0) / ref->Monster_hit.value_or(1));
    EXPECT_DOUBLE_EQ(ui().PrsHurt->fgVl, hurt);
    EXPECT_LE(ui().PrsHp->fgVl, 1.0);
  }
  // The loop leaves the last entry on show, and that one must fill both bars.
  EXPECT_EQ(ui().PrsHurt->fgVl, 1.0);
  EXPECT_EQ(ui().PrsHp->fgVl, 1.0);
}

TEST_F(HelpTest, TappingAnIconShowsItsEntry) {
  startGame();
  openHelp();
  // Icons are keyed by entry number, as the rings are, so key 3 is the third entry.
  auto* icon = ui().btnIcon[3].get();
  ASSERT_TRUE(icon);
  tapOn(icon);
  ASSERT_TRUE(enemy());
  EXPECT_EQ(enemy()->data()->name, "bianfu");
  EXPECT_EQ(ringsShown(), std::vector<int>{3});
}

TEST_F(HelpTest, TrapTabHidesTheHitPointsAndEachTabStartsAtItsFirstEntry) {
  startGame();
  openHelp();
  // Moves off the first entry, so that a selection carried over to another tab would show up as
  // ring 5.
  ui().ClickEnemy(5);
  help()->clickTabBtn(2);
  EXPECT_EQ(help()->SelectInd, HelpTab::Traps);
  EXPECT_EQ(help()->ListLayer->itemCount(), 10);
  EXPECT_EQ(ui().Circle.size(), 10u);
  EXPECT_FALSE(ui().enemyPreview.get());
  EXPECT_FALSE(ui().Hp->isVisible());
  EXPECT_FALSE(ui().PrsHp->isVisible());
  EXPECT_EQ(ringsShown(), std::vector<int>{1});
  // Strip position and data id differ: the first trap entry is row 7 of the trap table.
  const TrapRow* first = getData<TrapRow>(7);
  ASSERT_TRUE(first);
  EXPECT_EQ(ui().Name->text(), first->Prop_namu);

  ui().ClickPitfall(5);
  auto* log = dynamic_cast<eng::Armature*>(ui().trapPreview.get());
  ASSERT_TRUE(log);
  EXPECT_TRUE(log->data());
  EXPECT_EQ(log->position(), HelpChildLayer::kTrapSpot);
  ui().ClickPitfall(8);
  EXPECT_EQ(ui().PrsHurt->fgVl, 1.0);

  // The same tab again rebuilds its strip from its first entry.
  CommonListLayer* before = help()->ListLayer.get();
  // Only the address held in before is used from here on, to tell the new strip from the old one.
  help()->clickTabBtn(2);
  EXPECT_NE(help()->ListLayer.get(), before);
  EXPECT_EQ(ringsShown(), std::vector<int>{1});

  // Going back must restore the hit point row that the trap tab hid, and start at entry 1, not at
  // the entry 5 chosen earlier.
  help()->clickTabBtn(1);
  EXPECT_FALSE(ui().trapPreview.get());
  EXPECT_TRUE(ui().Hp->isVisible());
  EXPECT_TRUE(ui().PrsHp->isVisible());
  EXPECT_EQ(enemy()->data()->name, "shibie1");
  EXPECT_EQ(ui().Circle.size(), 24u);
}

TEST_F(HelpTest, TheThirdTabStartsTheTeachingRunAtOnceAndFree) {
  startGame();
  openHelp();
  const int64_t stamina = app().progress().player().getPower();
  // The spot is worked out before the press, while the help screen and its button still exist.
  // btnTab counts from 0, whereas clickTabBtn counts from 1.
  const eng::Vec2 tab = d().designCenter(*ui().btnTab[2].get());
  // The tab acts on the press: the run is open before the finger lifts.
  d().press(tab);
  d().step(2);
  ASSERT_EQ(running(), "FightLayer");
  d().release(tab);
  const auto* args = std::get_if<FightArgs>(&screen<StandIn>()->arg);
  ASSERT_TRUE(args);
  EXPECT_EQ(args->selectPoint, 0);
  EXPECT_EQ(args->GameType, 0);
  EXPECT_FALSE(args->GuidType);
  EXPECT_EQ(app().progress().player().getPower(), stamina);
}

TEST_F(HelpTest, BackReturnsToTheHub) {
  startGame();
  openHelp();
  tapOn(ui().btnBack.get());
  d().step(2);
  EXPECT_EQ(running(), "MainLayer");
}

}  // namespace
}  // namespace game::settings_test
