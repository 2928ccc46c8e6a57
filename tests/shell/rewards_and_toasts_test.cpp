/*
 * Follows reward texts from their item form to the player's balance, the icons and the reward
 * dialog, and times the toasts. An item reads type-id-count, as in 99-1-100 for 100 coins, and a
 * bar joins several. The picture table is checked without a running game; the other tests call
 * start() first and look at the stepped scene.
 */
#include <gtest/gtest.h>

#include "engine/text/label.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "shell/reward_views.h"
#include "shell_fixture.h"

namespace game::test {
namespace {

TEST(RewardPicture, ByTypeAndId) {
  struct Case {
    RewardType type;
    int64_t id;
    const char* picture;
  };
  // The number in the picture follows the id only in part: 3007 gives 07 but 3008 gives 012. Ids
  // and types without a picture of their own, such as 3009 or Goods, fall back to Props_03.
  const Case cases[] = {
      {RewardType::FightProp, 3001, "Icon/props/Props_01.png"},
      {RewardType::FightProp, 3007, "Icon/props/Props_07.png"},
      {RewardType::FightProp, 3008, "Icon/props/Props_012.png"},
      {RewardType::FightProp, 5001, "Icon/public/Public_icon_suipian.png"},
      {RewardType::FightProp, 3009, "Icon/props/Props_03.png"},
      {RewardType::Currency, 1, "Icon/public/Public_icon_jinbi.png"},
      {RewardType::Currency, 5, "Icon/props/Props_019.png"},
      {RewardType::Pet, 4, "pic/Ui/Pet/Pet_icon_04a.png"},
      {RewardType::Hero, 1002, "pic/Icon/roles/Rloes_touxiang_02.png"},
      {RewardType::Hero, 1001, "Icon/props/Props_03.png"},
      {RewardType::Goods, 9001, "Icon/props/Props_03.png"},
      {RewardType::Prop, 1, "Icon/props/Props_03.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(rewardPicture(c.type, c.id), c.picture) << c.id;
}

struct Rewards : ShellTest {
  std::vector<eng::Label*> labels(const char* text) { return d().texts(text); }
};

TEST_F(Rewards, DialogCreditsAndShowsEveryItemInARowCentredOnTheFrame) {
  start();
  app().gotoLayer("MainLayer");
  d().step();
  const int64_t coins = app().progress().player().getCoins();
  const int64_t fragments = app().progress().pets().getPetsMaterials();
  app().showRewards("99-1-100|2-5001-3");
  EXPECT_EQ(app().progress().player().getCoins(), coins + 100) << "credited when shown";
  EXPECT_EQ(app().progress().pets().getPetsMaterials(), fragments + 3);
  ASSERT_EQ(sceneChildrenAt(kRewardDialogZ).size(), 1u);
  d().stepSeconds(1.2);  // popped in
  ASSERT_EQ(labels("X100").size(), 1u);
  ASSERT_EQ(labels("X3").size(), 1u);
  // Two items stand 100 apart around the frame's centre at 640, so their centres are 640 - 50 and
  // 640 + 50.
  EXPECT_NEAR(d().designCenter(*labels("X100")[0]).x, 590, 1);
  EXPECT_NEAR(d().designCenter(*labels("X3")[0]).x, 690, 1);
  d().tap({640, 272});  // the middle button closes it
  d().step();
  EXPECT_TRUE(sceneChildrenAt(kRewardDialogZ).empty());
}

TEST_F(Rewards, PetIconsHaveNoCountAndHalfSize) {
  start();
  auto icon = app().getRewardIconByData("4-2-1-0-2-300");
  EXPECT_DOUBLE_EQ(icon->scale(), 0.5);
  // The count would be a label directly under the icon, so finding none means no count.
  for (auto& c : icon->children()) EXPECT_EQ(dynamic_cast<eng::Label*>(c.get()), nullptr);
  auto coins = app().getRewardIconByData("99-1");
  bool counted = false;
  for (auto& c : coins->children())
    if (auto* l = dynamic_cast<eng::Label*>(c.get())) counted = l->text() == "X1";
  EXPECT_TRUE(counted) << "a missing count is 1";
}

TEST_F(Rewards, NothingCreditedNoCongratulation) {
  start();
  EXPECT_FALSE(app().getProps("2-3007-1"));
  EXPECT_FALSE(app().getProps("not an item"));
  // Gives a toast time to appear, so that its absence means something.
  d().step(40);
  EXPECT_FALSE(d().seesText("恭喜获得"));
  EXPECT_TRUE(app().getProps("2-3002-2"));
  d().step(40);
  EXPECT_TRUE(d().seesText("恭喜获得金币加成"));
}

TEST_F(Rewards, ToastsRiseHoldAndGo) {
  start();
  app().addTextDialog(std::string("默认"));
  app().addTextDialog(std::string("久留"), {.kind = 2, .hold = 3});
  // The steps add up from here: 2.4 and 2.6 s lie on either side of the default 2.5 s, and 3.9 and
  // 4.1 s on either side of the 4 s of the longer toast.
  d().stepSeconds(2.4);
  EXPECT_TRUE(d().seesText("默认"));
  d().stepSeconds(0.2);
  EXPECT_FALSE(d().seesText("默认")) << "2.5 s with the defaults";
  d().stepSeconds(1.3);
  ASSERT_TRUE(d().seesText("久留"));
  // 50 down fading in, then at 3.9 s four fifths of the last 50 down.
  EXPECT_NEAR(d().designCenter(*d().texts("久留")[0]).y, 510 - 50 - 40, 1);
  d().stepSeconds(0.2);
  EXPECT_FALSE(d().seesText("久留")) << "4 s with a hold of 3";
}

}  // namespace
}  // namespace game::test
