// Pick-ups met by the real hero: a coin catching itself by distance through the coin handler and
// the coin combo, the power-ups through the contact table, and the flying pick-ups.

#include <gtest/gtest.h>

#include "fight/entities/tools.h"
#include "hero_run.h"

namespace game::test {
namespace {

using CT = CollisionType;

class Pickups : public HeroRun {
 protected:
  Pickups() : HeroRun({{"trap.data", R"([{"Prop_ID": 1, "Prop_crg": 2}, {"Prop_ID": 4, "Prop_pit": 20}])"}}) {
    hero(1, {300, 232});
    ground(180);
    frames(5);
  }
  // A coin of the map record `tp`, placed on the run layer at `dx` right of the hero's body.
  eng::Handle<CoinTools> coinAt(int tp, double dx) {
    auto coin = logic().createCoins(ElementRecord{.uTp = ElementKind::Coins, .tp = tp});
    coin->_delegate = host_.get();
    coin->setPosition(hero_->mapRunResPos + eng::Vec2{dx, 0});
    host_->mapRunRes->addChild(coin);
    return coin;
  }
  bool catchBy(CT range, CT tag, eng::Node& thing) {
    return logic().BeginCallBack(tagOf(range), hero_.get(), tagOf(tag), &thing, std::nullopt);
  }
};

TEST_F(Pickups, CoinsCatchThemselvesByDistanceAndFeedTheCombo) {
  FightLogic& l = logic();
  l.startGame();
  auto far = coinAt(1, 200);
  auto big = coinAt(4, 60);
  frames(2);
  EXPECT_FALSE(big);  // caught and removed the frame after
  EXPECT_TRUE(far);
  EXPECT_EQ(l.GetRCoins, 1);
  EXPECT_EQ(l.GetBigCoins, 1);
  EXPECT_EQ(l.GetPoints, 20);
  EXPECT_FALSE(host_->comboLabel);  // a streak's first coin opens the window without counting

  seconds(0.2);
  coinAt(1, 40);
  frames(3);
  EXPECT_EQ(l.GetRCoins, 2);
  EXPECT_EQ(l.GetPoints, 21);
  EXPECT_EQ(host_->comboLabel, 1);
  seconds(0.6);  // the window closes and pays the combo of one
  EXPECT_EQ(l.GetPoints, 22);
  EXPECT_EQ(l.MaxMulCatch, 1);
  EXPECT_FALSE(host_->comboLabel);
  EXPECT_TRUE(far);

  // A coin already caught is not caught again when its contact comes late.
  auto again = coinAt(1, 400);
  ASSERT_TRUE(again);
  EXPECT_FALSE(l.CatchCoinCallBack(hero_.get(), again.get(), false));
  EXPECT_FALSE(l.CatchCoinCallBack(hero_.get(), again.get(), false));
  EXPECT_EQ(l.GetRCoins, 3);
}

TEST_F(Pickups, PowerUpsStartTheirEffectsThroughTheContactTable) {
  struct Case {
    int tp;
    const char* toast;
  } cases[] = {{11, "获得吸金币效果！"}, {13, "获得无敌效果！"}, {12, "获得冲刺效果！"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tp);
    auto node = logic().createGameTools(ElementRecord{.uTp = ElementKind::PickUp, .tp = c.tp});
    ASSERT_TRUE(node);
    node->setPosition(400, 250);
    host_->mapRunRes->addChild(node);
    eng::Handle<eng::Node> tool = node;
    node.reset();
    const CT range = c.tp == 12 ? CT::kCollisionTypePlayerCatch2Range : CT::kCollisionTypePlayerCatchRange;
    EXPECT_FALSE(catchBy(range, CT::kCollisionTypeToolsBody, *tool.get()));
    EXPECT_FALSE(catchBy(range, CT::kCollisionTypeToolsBody, *tool.get()));  // caught once
    frames(3);
    EXPECT_FALSE(tool);
    EXPECT_TRUE(toasted(c.toast));
    EXPECT_EQ(logic().CatchToolsInfos[c.tp - 10], 1);
    EXPECT_EQ(hero_->ShieldNum > 0, c.tp == 13);  // the dash, taken last, ends the shield
  }
  EXPECT_TRUE(hero_->IsMagnet);
  EXPECT_TRUE(hero_->IsParkour);
  EXPECT_EQ(host_->speeds.back(), -1800);
  EXPECT_DOUBLE_EQ(host_->LogicFt, 0.03);
}

TEST_F(Pickups, FlyingPickUpsHealFillTheBagOrHandTheKeyOn) {
  FightLogic& l = logic();
  auto fly = [&](std::optional<int> type) {
    auto f = eng::Node::create<FlyTools>(ToolParams{.toolType = type});
    f->setPosition(400, 250);
    host_->mapEfRes->addChild(f);
    EXPECT_FALSE(catchBy(CT::kCollisionTypePlayerCatchRange, CT::kCollisionTypeFlyToolsBody, *f));
    frames(2);
    return eng::Handle<FlyTools>(f);
  };
  hero_->HpVal = hero_->HpMaxVal - 5;
  EXPECT_FALSE(fly(1));
  EXPECT_DOUBLE_EQ(hero_->HpVal, hero_->HpMaxVal);  // 20 back, not above the maximum

  l.GetPreBoxs = 9;
  EXPECT_FALSE(fly(2));
  EXPECT_EQ(l.GetPreBoxs, 10);
  EXPECT_FALSE(fly(2));  // the eleventh is lost
  EXPECT_EQ(l.GetPreBoxs, 10);
  EXPECT_TRUE(toasted("盗宝背包已满！"));

  EXPECT_FALSE(fly(3));
  EXPECT_EQ(l.GetChestsMaps, 1);
  EXPECT_EQ(host_->cartoons.back(), (std::pair<int, int>{11, 0}));
}

}  // namespace
}  // namespace game::test
