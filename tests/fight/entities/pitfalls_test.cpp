// Traps: which class and shapes each kind gets, how the trigger fires once, how hits make the
// one-touch kinds fade, the falling objects, the flying board and its warning bands, the gate.

#include "fight/entities/pitfalls.h"

#include <gtest/gtest.h>

#include "fight/entities/world_fixture.h"
#include "fight/rules/collision_masks.h"
#include "stage/fight_data.h"

namespace game {
namespace {

using test::EntityWorld;

std::optional<eng::ShapeDef> shapeTagged(const BasicPitfalls& trap, CollisionType tag) {
  for (auto id : trap.physicsBody()->shapeIds())
    if (trap.physicsBody()->shape(id)->tag == tagOf(tag)) return *trap.physicsBody()->shape(id);
  return std::nullopt;
}

std::shared_ptr<BasicPitfalls> place(EntityWorld& w, int tp, eng::Vec2 at = {600, 200}, eng::Node* layer = nullptr) {
  auto trap = createPitfallByType({.tp = tp, .AtkInfos = 3});
  trap->_delegate = &w.host;
  trap->setPosition(at);
  (layer ? *layer : *w.runLayer).addChild(trap, 10);
  return trap;
}

bool gone(const eng::Handle<BasicPitfalls>& h) { return !h || !h->parent(); }

TEST(Pitfalls, KindsByTypeNumber) {
  struct Case {
    int tp;
    std::optional<eng::Size> damage;
    std::optional<eng::Size> sensorBox;
    std::optional<double> sensorRadius;
    bool fades;
  };
  const Case cases[] = {
      {1, eng::Size{100, 60}, eng::Size{1000, 600}, {}, true},
      {0, eng::Size{100, 60}, eng::Size{1000, 600}, {}, true},  // unknown numbers build spikes
      {11, eng::Size{100, 60}, eng::Size{1000, 600}, {}, true},
      {2, eng::Size{120, 50}, eng::Size{300, 200}, {}, true},
      {3, {}, {}, 220, false},
      {4, eng::Size{75, 75}, {}, {}, false},
      {5, eng::Size{75, 75}, {}, {}, true},
      {6, {}, {}, 220, false},
      {7, eng::Size{75, 75}, {}, {}, true},
      {8, eng::Size{75, 200}, {}, {}, true},
      {9, {}, {}, 220, false},
      {10, {}, eng::Size{75, 75}, {}, true},
  };
  EntityWorld w;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tp);
    auto trap = place(w, c.tp);
    EXPECT_DOUBLE_EQ(*trap->AtkInfos, 3);
    const auto damage = shapeTagged(*trap, CollisionType::kCollisionTypePitfallBody);
    ASSERT_EQ(damage.has_value(), c.damage.has_value());
    if (damage) {
      EXPECT_EQ(std::get<eng::BoxShape>(damage->geometry).size, *c.damage);
      EXPECT_EQ(damage->masks, profile(MaskKey::PitFalls));
    }
    const auto sensor = shapeTagged(*trap, CollisionType::kCollisionTypeCatchPlayer);
    ASSERT_EQ(sensor.has_value(), c.sensorBox || c.sensorRadius);
    if (c.sensorBox) {
      EXPECT_EQ(std::get<eng::BoxShape>(sensor->geometry).size, *c.sensorBox);
    }
    if (c.sensorRadius) {
      EXPECT_DOUBLE_EQ(std::get<eng::CircleShape>(sensor->geometry).radius, *c.sensorRadius);
    }
    EXPECT_EQ(trap->physicsBody()->shapeIds().size(), size_t(damage.has_value()) + size_t(sensor.has_value()));

    // The dash hits every placed trap with 100: the one-touch kinds fade, the rest stay.
    eng::Handle<BasicPitfalls> h = trap;
    trap->ToHit({.damage = 100});
    w.frame();
    EXPECT_EQ(trap->physicsBody()->shapeIds().empty(), c.fades);
    w.seconds(0.6);
    EXPECT_EQ(gone(h), c.fades);
  }
}

// A fire basin stands in its damage box: the picture's foot, centred, on the box's bottom edge, so
// that a basin on the ground keeps the whole box above the ground and the fire inside it.
TEST(Pitfalls, FireBasinStandsInItsDamageBox) {
  EntityWorld w;
  auto trap = place(w, 7);
  w.frame();
  const auto damage = shapeTagged(*trap, CollisionType::kCollisionTypePitfallBody);
  ASSERT_TRUE(damage && trap->viewPic);
  const auto& box = std::get<eng::BoxShape>(damage->geometry);
  const eng::Vec2 boxFoot = trap->physicsBody()->position() + box.offset - eng::Vec2{0, box.size.height / 2};
  const eng::Node& pic = *trap->viewPic.get();
  const eng::Vec2 picFoot = trap->convertToWorldSpace(pic.position());
  EXPECT_NEAR(picFoot.x, boxFoot.x, 1e-6);
  EXPECT_NEAR(picFoot.y, boxFoot.y, 1e-6);
  EXPECT_DOUBLE_EQ(pic.anchorPoint().x, 0.5);
  EXPECT_DOUBLE_EQ(pic.anchorPoint().y, 0);
}

TEST(Pitfalls, TheHeroSetsOffTheSpikeSensorOnce) {
  EntityWorld w;
  std::vector<std::pair<int, int>> begins;
  w.physics->setContactBeginHandler([&](const eng::ContactBegin& c) {
    begins.emplace_back(c.a.tag, c.b.tag);
    return true;
  });
  auto trap = place(w, 1, {900, 200});
  auto hero = w.hero({600, 300});  // inside the 1000 x 600 sensor, far from the spikes
  w.frame(2);
  auto met = [&](CollisionType t) {
    return std::ranges::any_of(begins, [&](auto p) { return p.first == tagOf(t) || p.second == tagOf(t); });
  };
  EXPECT_TRUE(met(CollisionType::kCollisionTypeCatchPlayer));
  EXPECT_FALSE(met(CollisionType::kCollisionTypePitfallBody));

  trap->catchPlayer(*hero);
  EXPECT_FALSE(trap->isArmed());
  EXPECT_TRUE(shapeTagged(*trap, CollisionType::kCollisionTypeCatchPlayer));  // goes on the next frame
  w.frame();
  EXPECT_FALSE(shapeTagged(*trap, CollisionType::kCollisionTypeCatchPlayer));
  EXPECT_TRUE(shapeTagged(*trap, CollisionType::kCollisionTypePitfallBody));
  trap->catchPlayer(*hero);  // fired: nothing more
  w.frame();
  EXPECT_TRUE(shapeTagged(*trap, CollisionType::kCollisionTypePitfallBody));
}

TEST(Pitfalls, FiredSnareDropsItsPictureAndStillHurts) {
  EntityWorld w;
  auto trap = place(w, 2);
  auto hero = w.hero();
  ASSERT_TRUE(trap->viewPic);
  trap->catchPlayer(*hero);
  w.frame(3);
  EXPECT_FALSE(trap->viewPic);
  EXPECT_TRUE(shapeTagged(*trap, CollisionType::kCollisionTypePitfallBody));
}

TEST(Pitfalls, FallingObjectsDropShakeAndGo) {
  struct Case {
    int tp;
    double fall;
    double time;
    int shakes;
  };
  for (const Case& c : {Case{3, 500, 0.6, 2}, Case{6, 600, 0.55, 1}, Case{9, 600, 0.65, 1}}) {
    SCOPED_TRACE(c.tp);
    EntityWorld w;
    auto trap = place(w, c.tp);
    auto hero = w.hero();
    ASSERT_TRUE(trap->warnPic);
    trap->catchPlayer(*hero);
    w.frame();  // the effect runs on the next frame; its fall starts on the one after
    EXPECT_FALSE(trap->warnPic);
    PitfallStone* stone = trap->Stone.get();
    ASSERT_NE(stone, nullptr);
    EXPECT_DOUBLE_EQ(*stone->AtkInfos, 3);
    EXPECT_EQ(as<Hittable>(stone), nullptr);  // the falling object cannot be hit
    EXPECT_DOUBLE_EQ(stone->position().y, 600);
    w.seconds(c.time);
    EXPECT_NEAR(stone->position().y, 600 - c.fall, 1e-6);
    w.frame();
    EXPECT_EQ(w.host.shakes, c.shakes);
    eng::Handle<BasicPitfalls> h = trap;
    w.seconds(1.5 - c.time - 0.05);
    EXPECT_FALSE(gone(h));
    w.seconds(0.1);
    EXPECT_TRUE(gone(h));
  }
}

TEST(Pitfalls, FlyingBoardWarnsAtItsHeightThenCrosses) {
  EntityWorld w;
  w.camera->setPosition(0, -40);
  auto board = place(w, 4, {1300, 400}, w.camera.get());
  eng::Handle<BasicPitfalls> h = board;
  const size_t before = w.camera->children().size();
  w.frame(3);
  std::vector<eng::Node*> bands;
  for (auto& child : w.camera->children())
    if (child->localZOrder() == 11) bands.push_back(child.get());
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(w.camera->children().size(), before + 2);
  for (eng::Node* band : bands) {
    EXPECT_NEAR(band->position().y, 400, 1);
    EXPECT_EQ(band->children().size(), 15u);
  }
  // A side map stops every action of the camera layer; the bands still go after their second.
  w.camera->stopAllActions();
  w.seconds(1.1);
  EXPECT_EQ(w.camera->children().size(), before);

  EXPECT_NEAR(board->position().x, 1300, 1e-6);  // waiting until about 1.2 s
  w.seconds(0.7);
  EXPECT_LT(board->position().x, 1000);
  board->ToHit({.damage = 100});  // hits do not stop it
  w.seconds(0.7);
  EXPECT_TRUE(gone(h));
}

TEST(Pitfalls, RollingLogRollsFasterThanTheGroundAndFadesWhenHit) {
  EntityWorld w;
  auto log = place(w, 5, {1200, 185});
  eng::Handle<BasicPitfalls> h = log;
  w.seconds(0.2);  // a frame to start, 0.1 s to its run, 0.1 s of waiting
  EXPECT_NEAR(log->position().x, 1200, 1e-6);
  w.seconds(1.55);
  EXPECT_NEAR(log->position().x, 1200 - 750, 30);
  log->ToHit({.damage = 1});
  w.seconds(0.6);
  EXPECT_TRUE(gone(h));
}

// The stage-module editor shows still previews: the board and the log neither warn nor move.
TEST(Pitfalls, StillInTheEditor) {
  EntityWorld w;
  FightData data(
      eng::PlatformName::Windows,
      StageFiles{.editorTable = w.res.root / "none", .coinPatterns = w.res.root / "none", .libraryDir = w.res.root});
  data.Fight_IsEditMode = true;
  auto board = place(w, 4, {1300, 400}, w.camera.get());
  auto log = place(w, 5, {900, 185});
  const size_t layerChildren = w.camera->children().size();
  w.seconds(3);
  EXPECT_EQ(w.camera->children().size(), layerChildren);
  EXPECT_EQ(board->position(), (eng::Vec2{1300, 400}));
  EXPECT_EQ(log->position(), (eng::Vec2{900, 185}));
}

TEST(Pitfalls, NightmareGateAsksOnceAndGoes) {
  EntityWorld w;
  auto gate = place(w, 10);
  auto hero = w.hero();
  eng::Handle<BasicPitfalls> h = gate;
  gate->catchPlayer(*hero);
  gate->catchPlayer(*hero);
  w.frame(3);
  EXPECT_EQ(w.host.nightmare, 1);
  w.seconds(1.5);
  EXPECT_TRUE(gone(h));
}

}  // namespace
}  // namespace game
