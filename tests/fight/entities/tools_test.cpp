// Pick-ups: coins caught by distance and drawn in by the magnet's bands, measured in their own
// layer (a side map's too), the dash and drop flights, and the shapes of the other pick-ups.

#include "fight/entities/tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fight/entities/world_fixture.h"
#include "fight/rules/collision_masks.h"

namespace game {
namespace {

using test::EntityWorld;

// The position is in the layer's own coordinates. Prop_pit becomes the coin's CoinPointNum, which
// is why the tests expect 5. The returned pointer keeps the coin alive after it leaves its layer,
// so a test can still read it once it is caught or removed.
std::shared_ptr<CoinTools> coin(EntityWorld& w, eng::Node& layer, eng::Vec2 at) {
  auto c = eng::Node::create<CoinTools>(ToolParams{.IsBatch = true, .coinType = 2, .Prop_pit = 5});
  c->_delegate = &w.host;
  c->setPosition(at);
  layer.addChild(c, 10);
  return c;
}

// The hero's body in a layer's coordinates.
eng::Vec2 heroIn(const eng::Node& layer, PlayerRoles& hero) {
  return layer.convertToNodeSpace(hero.physicsBody()->position());
}

// Compares addresses with what CoinRules wrote down. The rules set IsPhyCatch on the first catch
// and refuse the coin after that, so a coin appears in the list at most once.
bool caught(EntityWorld& w, const CoinTools& c) {
  return std::ranges::any_of(w.rules.caught, [&](auto& k) { return k.coin == &c; });
}

TEST(Coins, CaughtWithinNinetyOfTheHero) {
  for (double d : {0.0, 60.0, 90.0, 90.5, 200.0}) {
    SCOPED_TRACE(d);
    EntityWorld w;
    auto hero = w.hero();
    w.frame();
    // The factors 0.6 and 0.8 form a unit vector, so the offset is exactly d long: 90 gives {54,
    // 72}. Neither axis alone reaches 90, so the test tells a true distance from a check per axis.
    // 90 itself still catches and 90.5 does not.
    auto c = coin(w, *w.runLayer, heroIn(*w.runLayer, *hero) + eng::Vec2{d * 0.6, d * 0.8});
    EXPECT_EQ(c->CoinPointNum, 5);
    w.frame();
    EXPECT_EQ(caught(w, *c), d <= 90);
  }
}

// A side map's coins lie in its own layer while the main run layer is parked far below.
TEST(Coins, SideMapCoinsMeasureInTheirOwnLayer) {
  EntityWorld w;
  auto side = eng::Node::create();
  w.scene->addChild(side);
  side->setPosition(-2000, 40);
  // With the run layer this far away, a coin measured in that layer's coordinates would be about
  // 100000 off and never caught. Only a measurement in the side layer gives the 50 and 150 used
  // below.
  w.runLayer->setPosition(0, -100000);
  w.host.preciousMap = side;
  auto hero = w.hero();
  w.frame();
  auto near = coin(w, *side, heroIn(*side, *hero) + eng::Vec2{50, 0});
  auto far = coin(w, *side, heroIn(*side, *hero) + eng::Vec2{150, 0});
  w.frame();
  EXPECT_TRUE(caught(w, *near));
  EXPECT_FALSE(caught(w, *far));
}

TEST(Coins, MagnetBandsByDistanceAhead) {
  struct Case {
    double ahead;
    eng::Vec2 step;  // per frame once magnetic
  };
  // Each distance sits in the middle of a band 100 wide, so the exact edges are not pinned here.
  // From 750 inwards each band adds 8 to the horizontal step, from -8 up to -40 at 350. At 850 the
  // coin turns magnetic but does not move yet.
  for (const Case& c : {Case{850, {0, 0}}, Case{750, {-8, 2}}, Case{650, {-16, 3}}, Case{550, {-24, 3}},
                        Case{450, {-32, 4}}, Case{350, {-40, 4}}}) {
    SCOPED_TRACE(c.ahead);
    EntityWorld w;
    auto hero = w.hero();
    hero->IsMagnet = true;
    w.frame();
    const eng::Vec2 at = heroIn(*w.runLayer, *hero) + eng::Vec2{c.ahead, 0};  // the hero's own height: up
    auto k = coin(w, *w.runLayer, at);
    // The first frame only sets the flag and leaves the position alone; movement starts with the
    // next one. The two are checked apart, because a step taken in this frame would shift all the
    // expected positions.
    w.frame();  // turns magnetic
    EXPECT_TRUE(k->IsMagnet);
    EXPECT_EQ(k->position(), at);
    w.frame();
    EXPECT_NEAR(k->position().x, at.x + c.step.x, 1e-6);
    EXPECT_NEAR(k->position().y, at.y + c.step.y, 1e-6);
  }
}

TEST(Coins, MagneticCoinAboveTheHeroStepsDown) {
  EntityWorld w;
  auto hero = w.hero();
  hero->IsMagnet = true;
  w.frame();
  auto k = coin(w, *w.runLayer, heroIn(*w.runLayer, *hero) + eng::Vec2{750, 100});
  // One frame to turn magnetic and one to move. The coin starts 100 above the hero, so the 2 of
  // the 750 band is subtracted and it ends 98 above.
  w.frame(2);
  EXPECT_NEAR(k->position().y, heroIn(*w.runLayer, *hero).y + 100 - 2, 1e-6);
}

TEST(Coins, MagneticCoinBehindTheHeroFliesInAtOnce) {
  EntityWorld w;
  auto hero = w.hero();
  w.frame();
  // At 150 behind, the coin is outside the catch distance of 90, so only the flight can bring it
  // in. The hero's own IsMagnet stays unset here; the call below makes the coin magnetic by
  // itself.
  auto k = coin(w, *w.runLayer, heroIn(*w.runLayer, *hero) + eng::Vec2{-150, 0});
  k->BeMagnet(false);
  EXPECT_TRUE(k->IsMagnet);
  w.frame();
  EXPECT_TRUE(k->DoLogic);
  w.seconds(0.15);
  ASSERT_TRUE(caught(w, *k));
  // This path hands over no sparkle choice at all, while the dash flight below passes an explicit
  // false. The optional keeps the two apart, so comparing only for false would miss the
  // difference.
  EXPECT_FALSE(w.rules.caught.back().sparkle.has_value());
  EXPECT_NEAR(k->position().x, heroIn(*w.runLayer, *hero).x + 140, 1e-6);
}

TEST(Coins, DashFlightCatchesWithoutSparkle) {
  EntityWorld w;
  auto hero = w.hero();
  w.frame();
  auto k = coin(w, *w.runLayer, heroIn(*w.runLayer, *hero) + eng::Vec2{700, 200});
  // With true the flight starts inside the call, so magnetAct is set before any frame has run.
  k->BeMagnet(true);
  EXPECT_TRUE(k->magnetAct);
  w.seconds(0.25);
  ASSERT_TRUE(caught(w, *k));
  EXPECT_EQ(w.rules.caught.back().sparkle, std::optional<bool>(false));
}

TEST(Coins, DroppedCoinOnlyArrivesByItsFlight) {
  EntityWorld w;
  auto effects = eng::Node::create();
  // The layer is shifted by 300 so that its coordinates differ from the world's. A flight target
  // that skipped the conversion into this layer would miss by that much.
  effects->setPosition(0, -300);
  w.scene->addChild(effects);
  auto hero = w.hero();
  w.frame();
  auto k = coin(w, *effects, heroIn(*effects, *hero) + eng::Vec2{10, 0});
  // The coin lies 10 from the hero, well within 90, yet clearing this flag keeps the distance
  // check from catching it for three frames. BeMagnet2 then has to deliver it.
  k->IsInPhySics = false;
  w.frame(3);
  EXPECT_FALSE(caught(w, *k));
  k->BeMagnet2();
  w.seconds(0.25);
  ASSERT_TRUE(caught(w, *k));
  EXPECT_FALSE(k->magnetAct);
  // The flight ends at a point 5 below the hero's origin, taken through world space into the
  // coin's layer, and then 100 ahead. The offset is added after the conversion, in layer units.
  const eng::Vec2 target = effects->convertToNodeSpace(hero->convertToWorldSpace({0, -5})) + eng::Vec2{100, 0};
  EXPECT_NEAR(k->position().x, target.x, 1e-6);
  EXPECT_NEAR(k->position().y, target.y, 1e-6);
}

TEST(Coins, MagnetWithoutAHeroRemovesTheCoin) {
  EntityWorld w;
  // No hero was made, so the host has none to offer. The coin leaves its layer instead of waiting
  // for a target, and the local pointer keeps it readable for the check.
  auto k = coin(w, *w.runLayer, {500, 300});
  k->BeMagnet(false);
  EXPECT_EQ(k->parent(), nullptr);
}

TEST(PickUps, ShapesAndLooks) {
  struct Case {
    std::shared_ptr<BasicTools> tool;
    CollisionType tag;
    eng::Vec2 offset;
  };
  EntityWorld w;
  // The coin here is built without IsBatch, unlike those of the helper above, and it carries a
  // contact shape like the other pick-ups. Its box sits 5 lower than theirs.
  const Case cases[] = {
      {eng::Node::create<GameTools>(ToolParams{.toolType = 2}), CollisionType::kCollisionTypeToolsBody, {20, 20}},
      {eng::Node::create<PreciousTools>(ToolParams{}), CollisionType::kCollisionTypePrBody, {20, 20}},
      {eng::Node::create<ChestsTools>(ToolParams{}), CollisionType::kCollisionTypeChestBody, {20, 20}},
      {eng::Node::create<FlyTools>(ToolParams{}), CollisionType::kCollisionTypeFlyToolsBody, {20, 20}},
      {eng::Node::create<CoinTools>(ToolParams{}), CollisionType::kCollisionTypeCoinBody, {20, 15}},
  };
  for (const Case& c : cases) {
    const auto ids = c.tool->physicsBody()->shapeIds();
    ASSERT_EQ(ids.size(), 1u);
    const eng::ShapeDef* s = c.tool->physicsBody()->shape(ids[0]);
    EXPECT_EQ(s->tag, tagOf(c.tag));
    EXPECT_EQ(s->masks, profile(MaskKey::Tools));
    EXPECT_EQ(std::get<eng::BoxShape>(s->geometry).offset, c.offset);
    EXPECT_EQ(c.tool->viewPic->position(), (eng::Vec2{40, 40}));
  }
  EXPECT_DOUBLE_EQ(cases[1].tool->scale(), 1.2);
  EXPECT_EQ(cases[0].tool->toolType, 2);
  // Without a toolType in the parameters the two classes fall back to different numbers, 99 and 1.
  EXPECT_EQ(eng::Node::create<GameTools>(ToolParams{})->toolType, 99);
  EXPECT_EQ(eng::Node::create<FlyTools>(ToolParams{})->toolType, 1);

  auto rescue = eng::Node::create<GetTagls>(ToolParams{.picType = 1});
  const auto ids = rescue->physicsBody()->shapeIds();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(rescue->physicsBody()->shape(ids[0])->tag, tagOf(CollisionType::kCollisionTypeTagsBody));
  EXPECT_EQ(std::get<eng::BoxShape>(rescue->physicsBody()->shape(ids[0])->geometry).offset, (eng::Vec2{20, 50}));
  EXPECT_EQ(rescue->picName, "xiaoqian");
}

TEST(PickUps, FlyingPickUpWithoutBodyBobsLateAndGoes) {
  EntityWorld w;
  auto fly = eng::Node::create<FlyTools>(ToolParams{.toolType = 3, .havePhyBody = false});
  EXPECT_TRUE(fly->physicsBody()->shapeIds().empty());
  ASSERT_TRUE(fly->FlyBd);
  fly->setPosition(500, 300);
  w.runLayer->addChild(fly);
  eng::Handle<FlyTools> h = fly;
  // The first argument is the wait: nothing moves at 2.9 s, and at 3.5 s the pick-up is above its
  // start with x unchanged. By 10.1 s it has left the layer.
  fly->beFly(3, 2);
  w.seconds(2.9);
  EXPECT_EQ(fly->position(), (eng::Vec2{500, 300}));
  w.seconds(0.6);
  EXPECT_GT(fly->position().y, 300);
  EXPECT_DOUBLE_EQ(fly->position().x, 500);
  w.seconds(6.6);
  // The local pointer still owns the node here, so it is the missing parent that shows the pick-up
  // has gone.
  EXPECT_FALSE(h && h->parent());
}

}  // namespace
}  // namespace game
