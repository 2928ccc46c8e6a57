/*
 * Covers how stamina is spent, bought and regained over time. A spend through addPower stamps the
 * moment the next point is due, and PowerResumeLogic, the hub's once-a-second look, compares that
 * stamp with the clock, credits what is due, then moves or clears the stamp. The tests drive the
 * clock themselves, so each countdown can be worked out exactly.
 */
#include "progress_fixture.h"

namespace game::test {
namespace {

using namespace std::chrono_literals;
using StaminaTest = ProgressTest;

TEST_F(StaminaTest, ASpendArmsTheTimerAndTheHubRegeneratesUpToFive) {
  PlayerInfoLogic& p = player();
  p.data().power = 5;
  ASSERT_TRUE(p.addPower(-1));
  EXPECT_EQ(p.getPower(), 4);
  EXPECT_EQ(p.getPowerReTimes(), clock_.nowSeconds() + 600);
  EXPECT_TRUE(feedback_.toasts.empty()) << "a spend shows nothing";

  advance(1s);
  StaminaView v = p.PowerResumeLogic();
  EXPECT_EQ(v.countdown, "9:59");
  EXPECT_EQ(v.showMax, false);
  advance(599s);
  v = p.PowerResumeLogic();
  EXPECT_EQ(v.power, 5);
  EXPECT_EQ(v.showMax, true);
  EXPECT_EQ(v.countdown, "");
  EXPECT_EQ(p.getPowerReTimes(), 0);
  EXPECT_TRUE(feedback_.toasts.empty()) << "the hub's own point is silent";
}

// 4 - 1 leaves 3; the point due after 600 s makes 4, still under five, so a fresh 600 s starts
// from now. Seconds are not padded, hence "10:0".
TEST_F(StaminaTest, FromThreeTheTimerIsArmedAgain) {
  player().data().power = 4;
  player().addPower(-1);
  advance(600s);
  StaminaView v = player().PowerResumeLogic();
  EXPECT_EQ(v.power, 4);
  EXPECT_EQ(v.countdown, "10:0");
  EXPECT_EQ(player().getPowerReTimes(), clock_.nowSeconds() + 600);
}

// The spend arms the timer even at 6; it is the next hub look that finds nothing to regain and
// sets the stamp back to 0.
TEST_F(StaminaTest, AboveFiveTheNextSecondClearsTheTimer) {
  player().data().power = 7;
  player().addPower(-1);
  EXPECT_NE(player().getPowerReTimes(), 0);
  advance(1s);
  EXPECT_EQ(player().PowerResumeLogic().showMax, true);
  EXPECT_EQ(player().getPowerReTimes(), 0);
}

struct Overdue {
  int64_t power;
  int64_t late;  // seconds past the stamp when the hub looks
  int64_t powerAfter;
  const char* countdown;  // "" with MAX
  int toasts;
};

// Late by 700 from 0: one point for the stamp, one for the period ending at 600, and the next is
// due at 1200, so 500 s remain, shown as "8:20". From 1000 s on the credit is a flat five, so 3
// becomes 8, while 999 s still stops at five.
TEST_F(StaminaTest, OverduePointsAreCreditedOnce) {
  const std::vector<Overdue> cases = {
      {3, 100, 4, "8:20", 0},  // a missed second (a run, a restart): the point, then 600 s after the stamp
      {3, 598, 4, "0:2", 0},  {0, 700, 2, "8:20", 1},  // two periods: both points, the second with its toast
      {4, 700, 5, "", 0},                              // never beyond five
      {3, 999, 5, "", 1},     {3, 1000, 8, "", 1},     // long away: five at once, uncapped
      {0, 5000, 5, "", 1},
  };
  for (const auto& c : cases) {
    feedback_.clear();
    PlayerInfoLogic& p = player();
    p.data().power = c.power;
    const int64_t stamp = clock_.nowSeconds();
    p.setPowerReTimes(stamp);
    // Moves the wall clock in one jump, with no hub look in between, so a single call has to
    // settle the whole delay.
    setWallMs(clock_.nowMs() + c.late * 1000);
    StaminaView v = p.PowerResumeLogic();
    EXPECT_EQ(v.power, c.powerAfter) << c.power << " late " << c.late;
    EXPECT_EQ(v.countdown, c.countdown) << c.power << " late " << c.late;
    EXPECT_EQ(static_cast<int>(feedback_.toasts.size()), c.toasts) << c.power << " late " << c.late;
    // The next second credits nothing more.
    advance(1s);
    EXPECT_EQ(p.PowerResumeLogic().power, c.powerAfter) << c.power << " late " << c.late;
  }
}

// A stamp equal to now is already due. The new stamp must be saved along with the point; with the
// old one restored, the look after the restart would give a fourth.
TEST_F(StaminaTest, ARestartAfterACreditDoesNotCreditAgain) {
  player().data().power = 2;
  player().setPowerReTimes(clock_.nowSeconds());
  player().PowerResumeLogic();
  EXPECT_EQ(player().getPower(), 3);
  restart();
  advance(5s);
  player().PowerResumeLogic();
  EXPECT_EQ(player().getPower(), 3);
}

// The labels are optional: an empty optional means leave the label alone, whereas an empty string,
// as at full stamina, blanks it.
TEST_F(StaminaTest, WithoutATimerTheLabelsKeepWhatTheyShow) {
  StaminaView v = player().PowerResumeLogic();
  EXPECT_EQ(v.power, 10);
  EXPECT_FALSE(v.countdown);
  EXPECT_FALSE(v.showMax);
}

TEST_F(StaminaTest, ARefusedSpendOpensTheShopAndKeepsTheTimer) {
  player().data().power = 0;
  // Any nonzero stamp would do; it only has to come through the refusal unchanged.
  player().setPowerReTimes(12345);
  EXPECT_FALSE(player().addPower(-1));
  EXPECT_EQ(feedback_.toasts.at(0).text, "体力不足！");
  EXPECT_EQ(feedback_.toasts.at(0).z, kRefusalToastZ);
  EXPECT_EQ(feedback_.shops, std::vector<ShopPage>{ShopPage::Stamina});
  EXPECT_EQ(player().getPowerReTimes(), 12345);
  EXPECT_EQ(player().getPower(), 0);
}

// The five-point limit belongs to regeneration, not to addPower: 9 + 3 gives 12. Each gain plays
// the sound once, the zero one included.
TEST_F(StaminaTest, BoughtStaminaIsNotCappedAndAGainOfZeroStillShows) {
  player().data().power = 9;
  EXPECT_TRUE(player().addPower(3));
  EXPECT_EQ(player().getPower(), 12);
  EXPECT_TRUE(feedback_.toasted("获得体力：3"));
  EXPECT_TRUE(player().addPower(0));
  EXPECT_TRUE(feedback_.toasted("获得体力：0"));
  EXPECT_EQ(feedback_.sounds, (std::vector<std::string>{"ChangeSceen", "ChangeSceen"}));
}

}  // namespace
}  // namespace game::test
