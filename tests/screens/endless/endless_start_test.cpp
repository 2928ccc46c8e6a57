// The endless start screen in the real application through the driver, on the shipped item table
// and placeholder pictures. The hub, the shop and the fight screen are stood in for.

#include <gtest/gtest.h>

#include <array>

#include "progress/player_info_logic.h"
#include "screens/endless/copy_map_child_dialog_layer.h"
#include "screens/endless/start_copy_layer.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/support/screen_fixture.h"

namespace game {
namespace {

using screens_test::writePicture;

// Passed to resourcesFor by start, so these placeholders exist before the screen loads. Sizes
// matter where a test taps a control's centre or hole.
void addPictures(const std::filesystem::path& res) {
  writePicture(res, "Ui/Public/Btn/Public_Btn_05a.png", 200, 80);
  writePicture(res, "Ui/Public/Btn/Public_Btn_08a.png", 120, 60);
  writePicture(res, "lmlu.png", 160, 160);  // the spotlight's hole is its tap area
  for (const char* p : {"pic/Ui/Public/Btn/Public_Btn_06a.png", "pic/Icon/public/Public_icon_tili.png",
                        "pic/Icon/public/Public_icon_jinbi.png", "pic/Ui/Public/Dialog/Public_Dialog_018.png"})
    writePicture(res, p, 60, 60);
}

class EndlessStartTest : public screens_test::ScreenTest {
 protected:
  // Opens the screen on a fresh game. The guide step is set before gotoLayer because the screen
  // chooses between tutorial and ordinary behaviour from it; -1 gives the ordinary screen. A test
  // that needs a second setup calls TearDown first.
  void start(int64_t guideStep = -1) {
    startGame({.resources = screens_test::resourcesFor("endless", addPictures),
               .screens =
                   [](MyApp& a) {
                     a.screens().add<StartCopyLayer>("StartCopyLayer");
                     a.setTopBarFactory(makeTopBar);
                   },
               .standIns = {"MainLayer", "FightLayer", "RechargeLayer"}});
    player().setNewGuidStep(guideStep);
    // The 100001 comes back as selectPoint in the fight's arguments, which the start tests check.
    app().gotoLayer("StartCopyLayer", int64_t{100001}, ChangeEffect{.efInd = 2, .bgInd = 2});
    d().stepSeconds(1.5);  // the rows have dropped into place
    ASSERT_TRUE(startScreen());
  }
  StartCopyLayer* startScreen() { return screen<StartCopyLayer>(); }
  PlayerInfoLogic& player() { return PlayerInfoLogic::getInstance(); }
  // Keyed by row id, not by slot; an id without a row makes at() throw.
  PropItem& row(int64_t id) { return *startScreen()->buyBtn.at(id).get(); }
  std::vector<int64_t> held() { return player().getFightToolInfos(); }
  const FightArgs* fightArgs() {
    auto* s = standIn();
    return s && s->name == "FightLayer" ? std::get_if<FightArgs>(&s->arg) : nullptr;
  }
};

TEST_F(EndlessStartTest, ARowSellsOneItemOfItsSlotForItsPrice) {
  start();
  ASSERT_EQ(startScreen()->buyBtn.size(), 6u);
  EXPECT_EQ(row(5).propDsp->text(), "伤害加成");
  // propNum is the one-based slot the row adds to: row 5 fills slot 2, which is held()[1].
  EXPECT_EQ(row(5).propNum, 2);
  EXPECT_EQ(row(5).propCost->text(), "1000");
  EXPECT_EQ(row(5).propHaveNums->text(), "0");
  EXPECT_FALSE(row(1).propHaveNums->parent()->isVisible()) << "the random row shows no count";

  // Row 2 adds to slot 1; a new player's 1000 coins pay for it once.
  ASSERT_EQ(player().getCoins(), 1000);
  d().tap(d().designCenter(*row(2).buyBtn.get()));
  EXPECT_EQ(player().getCoins(), 0);
  EXPECT_EQ(held(), (std::vector<int64_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(row(2).propHaveNums->text(), "1");
  EXPECT_TRUE(d().seesText("消耗金币：1000"));
  EXPECT_TRUE(d().seesText("获得："));

  // The first purchase's messages must be gone, or the check below that no gain is shown would
  // still find the old one.
  d().stepSeconds(3);
  d().tap(d().designCenter(*row(2).buyBtn.get()));
  EXPECT_TRUE(d().seesText("金币不足！"));
  EXPECT_FALSE(d().seesText("获得："));
  EXPECT_EQ(held(), (std::vector<int64_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(row(2).propHaveNums->text(), "1");
}

TEST_F(EndlessStartTest, TheRandomRowCreditsEverySlotAlikeAndNothingWhenUnpaid) {
  start();
  // Enough for 300 purchases at 800 coins each, on top of what the new player already has.
  player().addCoins(800 * 300);
  // Called directly to spare 300 taps. Slot 6 lies past the five held counts and makes the
  // purchase draw one of them.
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(startScreen()->ClickBuyProps({.id = 1, .slot = 6, .text = "随机道具"}));
  const std::vector<int64_t> counts = held();
  int64_t sum = 0;
  for (int64_t n : counts) {
    sum += n;
    // With 300 draws over five slots the mean is 60 and the standard deviation about 6.9, so both
    // bounds lie some 3.6 deviations away.
    EXPECT_GT(n, 35) << "each slot near a fifth of 300";
    EXPECT_LT(n, 85);
  }
  EXPECT_EQ(sum, 300);
  // Ids and slots differ, so the count is looked up through propNum: row 5 has propNum 2 and must
  // show counts[1].
  for (int64_t id = 2; id <= 6; ++id)
    EXPECT_EQ(row(id).propHaveNums->text(), std::to_string(counts[size_t(row(id).propNum - 1)])) << id;

  // Leaves exactly 799 whatever the balance was, one coin short of the price.
  player().addCoins(-player().getCoins() + 799);
  EXPECT_FALSE(startScreen()->ClickBuyProps({.id = 1, .slot = 6, .text = "随机道具"}));
  EXPECT_EQ(held(), counts);
  EXPECT_EQ(player().getCoins(), 799);
}

TEST_F(EndlessStartTest, StartingCostsOnePointAndNothingCanLeaveUntilTheRunOpens) {
  start();
  const int64_t power = player().getPower();
  d().tap(CopyMapChildDialogLayer::kStartSpot);
  // The point is taken at the tap, while the run opens later. The back key, the taps and the
  // direct call below all fall in that gap and must neither charge again nor leave.
  ASSERT_TRUE(startScreen()->isStarting());
  EXPECT_EQ(player().getPower(), power - 1);
  d().pressKey(eng::Key::Back);
  d().tap({169, 659});
  d().tap(CopyMapChildDialogLayer::kStartSpot);
  startScreen()->ClickFight();
  EXPECT_EQ(player().getPower(), power - 1);
  EXPECT_TRUE(journal.empty());
  d().stepSeconds(1.5);
  ASSERT_TRUE(fightArgs());
  EXPECT_EQ(fightArgs()->selectPoint, 100001);
  EXPECT_EQ(fightArgs()->GameType, 2);
  EXPECT_FALSE(fightArgs()->GuidType);
  TearDown();

  // Without stamina: refused, and the shop opens on its stamina page.
  start();
  player().addPower(-player().getPower());
  d().tap(CopyMapChildDialogLayer::kStartSpot);
  d().stepSeconds(2);
  EXPECT_EQ(journal, std::vector<std::string>{"RechargeLayer:power"});
  EXPECT_EQ(player().getPower(), 0);
}

TEST_F(EndlessStartTest, TheEndlessTutorialStepStartsTheRunForFree) {
  start(8);
  // The spotlight is the one scene child at order 99; at step 9 the same query comes back empty.
  ASSERT_EQ(sceneChildrenAt(99).size(), 1u);
  d().pressKey(eng::Key::Back);
  d().step(2);
  ASSERT_TRUE(startScreen()) << "back does nothing during the step";
  const int64_t power = player().getPower();
  d().tap(CopyMapChildDialogLayer::kStartSpot);
  // Two frames are enough here, whereas the paid start above is given 1.5 seconds before the fight
  // is expected.
  d().step(2);
  ASSERT_TRUE(fightArgs());
  EXPECT_EQ(fightArgs()->selectPoint, 100001);
  EXPECT_EQ(fightArgs()->GameType, 2);
  EXPECT_EQ(player().getPower(), power);
  TearDown();

  // At any other step: no spotlight, and back returns to the hub.
  start(9);
  EXPECT_TRUE(sceneChildrenAt(99).empty());
  d().pressKey(eng::Key::Back);
  d().stepSeconds(0.6);
  EXPECT_EQ(standInName(), "MainLayer");
}

}  // namespace
}  // namespace game
