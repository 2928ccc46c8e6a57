// Projectiles: the base's boxes and flight patterns, the hero's hitboxes with their looks and
// explosion, and the common enemies' shots, in the real physics world.

#include <gtest/gtest.h>

#include <map>

#include "fight/entities/enemy_bullets.h"
#include "fight/entities/player_bullets.h"
#include "hero_world.h"

namespace game {
namespace {

using hero_test::childrenOf;
using hero_test::HeroWorld;

// Launches projectiles in a world built anew for each case and checks their boxes, flight, effects
// and lifetime. Each test that flies a bullet adds it to a parent before starting its pattern,
// then advances in frames of 1/60 s. Lifetimes are read through an eng::Handle: once the test
// drops its own shared pointer, a handle that turns false shows that the bullet has left the
// scene. A life is pinned to one frame by checking just before its end and again a frame later.
// Shape checks go through onlyShape, which also expects the body to have a single shape.
const eng::ShapeDef& onlyShape(eng::PhysicsBody& body) {
  const auto ids = body.shapeIds();
  EXPECT_EQ(ids.size(), 1u);
  return *body.shape(ids.at(0));
}

TEST(Bullets, ABareProjectile) {
  HeroWorld w;
  auto b = eng::Node::create<BasicBullets>();
  b->setPosition(400, 300);
  w.mainRes->addChild(b);
  EXPECT_EQ(b->contentSize(), (eng::Size{200, 170}));
  ASSERT_NE(b->body, nullptr);
  EXPECT_FALSE(b->body->isGravityEnabled());
  const eng::ShapeDef& shape = onlyShape(*b->body);
  EXPECT_EQ(std::get<eng::BoxShape>(shape.geometry).size, (eng::Size{40, 170}));
  EXPECT_EQ(std::get<eng::BoxShape>(shape.geometry).offset, (eng::Vec2{-40, 30}));
  EXPECT_EQ(shape.tag, tagOf(CollisionType::kCollisionTypeBulletBody));
  EXPECT_EQ(shape.masks, profile(MaskKey::Bullets));

  // Pattern 1: (140, 30) and an impulse of 50 at mass 1; gone after 0.2 s.
  b->runPosition();
  // The impulse acts along x alone: 140 + 50 / 1 = 190, while y keeps its 30.
  EXPECT_NEAR(b->body->velocity().x, 190, 1e-4);
  EXPECT_NEAR(b->body->velocity().y, 30, 1e-4);
  // The handle does not own the bullet. If b were still held, the node would outlive its removal
  // and the last check would fail. A life of 0.2 s is 12 frames, so the bullet is there after 11
  // and gone after the 12th.
  eng::Handle<BasicBullets> h = b;
  b.reset();
  w.frames(11);
  EXPECT_TRUE(h);
  w.frames(1);
  EXPECT_FALSE(h);
}

TEST(Bullets, LifeByPattern) {
  struct Case {
    int pattern;
    int framesAlive;  // still there after this many frames, gone one later
  };
  // The whole lives are 12, 60, 90, 60 and 60 frames: 0.2 s for pattern 1, 1.5 s for pattern 3 and
  // 1 s for the others.
  for (const Case& c : {Case{1, 11}, Case{2, 59}, Case{3, 89}, Case{4, 59}, Case{5, 59}}) {
    SCOPED_TRACE(c.pattern);
    HeroWorld w;
    auto b = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = c.pattern});
    w.mainRes->addChild(b);
    b->runPosition();
    eng::Handle<PlayerBullet> h = b;
    b.reset();
    w.frames(c.framesAlive);
    EXPECT_TRUE(h);
    w.frames(1);
    EXPECT_FALSE(h);
  }
}

TEST(Bullets, PatternThreeFliesFourSubBoxesOneAfterTheOther) {
  // Pattern 3 makes four sub-boxes whatever BulletNum asks for, so 1 and 5 must give the same
  // result.
  for (int asked : {1, 5}) {
    SCOPED_TRACE(asked);
    HeroWorld w;
    auto b = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = 3, .BulletNum = asked, .ViewInd = 3});
    w.mainRes->addChild(b);
    // In this pattern the parent has no body; each sub-box flies and hits with its own.
    EXPECT_EQ(b->body, nullptr);
    ASSERT_EQ(b->BulltNode.size(), 4u);
    b->runPosition();
    b->playView();
    EXPECT_EQ(b->EfType, 3);
    std::vector<int> shownAt;
    // Notes the frame in which each sub-box is first seen. The size check takes them once each and
    // in index order, so a box that stayed hidden would keep the later ones off the list too.
    // Forty frames reach past the last start at 30 but end before the pattern's 90, so the boxes
    // can still be read below.
    for (int f = 1; f <= 40; ++f) {
      w.frames(1);
      for (size_t i = 0; i < b->BulltNode.size(); ++i)
        if (BulletBox* s = b->BulltNode[i].get(); s && s->isVisible() && shownAt.size() == i) shownAt.push_back(f);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{12, 18, 24, 30}));  // 0.2, 0.3, 0.4, 0.5 s
    BulletBox* first = b->BulltNode[0].get();
    EXPECT_EQ(first->body->velocity(), (eng::Vec2{200, 0}));
    // Each sub-box has marks of its own and no hit effect.
    EXPECT_FALSE(first->EfType);
    // firstHit both asks and records: 7 is new to the first box, then refused by it, yet still new
    // to the second.
    EXPECT_TRUE(first->firstHit(7));
    EXPECT_FALSE(first->firstHit(7));
    EXPECT_TRUE(b->BulltNode[1]->firstHit(7));
  }
}

TEST(Bullets, HeroHitboxLooks) {
  struct Case {
    int view;
    std::optional<int> efType;
    size_t pictures;
  };
  // The look is not the effect number, though the two agree for 4 and 6: looks 2 and 7 share
  // effect 5, looks 6 and 8 share effect 6, and 1 and 9 leave it empty.
  for (const Case& c : {Case{1, std::nullopt, 0}, Case{2, 5, 1}, Case{4, 4, 1}, Case{6, 6, 1}, Case{7, 5, 1},
                        Case{8, 6, 1}, Case{9, std::nullopt, 0}}) {
    SCOPED_TRACE(c.view);
    HeroWorld w;
    w.log.missing.clear();
    auto b = eng::Node::create<PlayerBullet>(BulletParams{.ViewInd = c.view});
    w.mainRes->addChild(b);
    b->playView();
    EXPECT_EQ(b->EfType, c.efType);
  }
}

TEST(Bullets, HeroHitboxFollowsItsBody) {
  HeroWorld w;
  auto b = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = 2});
  b->setPosition(300, 300);
  w.mainRes->addChild(b);
  b->runPosition();
  b->_delegate = &w.host;
  // The third physics step has moved the body but not yet the node, so two steps show: 300 + 2 *
  // 20 = 340, not 360.
  w.frames(3);
  // 200 a sim second, 0.1 of it a frame: the node is placed on the body at the start of a frame.
  EXPECT_NEAR(b->position().x, 340, 1e-3);
}

TEST(Bullets, ExplosionOfLooksSevenAndEight) {
  // The look decides, not the pattern: all three bullets have pattern 5, yet look 2 gives neither
  // blast nor shake.
  for (int view : {7, 8, 2}) {
    SCOPED_TRACE(view);
    HeroWorld w;
    auto b = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = 5, .ViewInd = view});
    b->setPosition(500, 300);
    w.mainRes->addChild(b);
    b->_delegate = &w.host;
    b->AtkVal = 20;
    // Called directly, without a flight, so the blast must stand exactly where the bullet was put.
    b->onBaozha();
    auto blasts = childrenOf<BulletBlast>(*w.mainRes);
    if (view == 2) {
      EXPECT_TRUE(blasts.empty());
      EXPECT_EQ(w.host.shakes, 0);
      continue;
    }
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(w.host.shakes, 1);
    EXPECT_EQ(blasts[0]->position(), (eng::Vec2{500, 300}));
    EXPECT_EQ(blasts[0]->AtkVal, 20);
    EXPECT_FALSE(blasts[0]->EfType);
    const eng::ShapeDef& shape = onlyShape(*blasts[0]->body);
    EXPECT_DOUBLE_EQ(std::get<eng::CircleShape>(shape.geometry).radius, 300);
    EXPECT_EQ(shape.tag, tagOf(CollisionType::kCollisionTypeBulletBody));
    b->onBaozha();  // once
    EXPECT_EQ(childrenOf<BulletBlast>(*w.mainRes).size(), 1u);
    // Without its effect the circle still goes.
    w.seconds(0.5);
    EXPECT_TRUE(childrenOf<BulletBlast>(*w.mainRes).empty());
  }
}

TEST(Bullets, PatternFiveExplodesAtItsEnd) {
  HeroWorld w;
  auto b = eng::Node::create<PlayerBullet>(BulletParams{.ActInd = 5, .ViewInd = 8});
  w.mainRes->addChild(b);
  b->_delegate = &w.host;
  b->runPosition();
  // The end is at 1 s. The further 0.1 s passes it but stays short, because the blast itself is
  // gone within 0.5 s and a long wait would miss it.
  w.seconds(0.95);
  EXPECT_TRUE(childrenOf<BulletBlast>(*w.mainRes).empty());
  w.seconds(0.1);
  EXPECT_EQ(childrenOf<BulletBlast>(*w.mainRes).size(), 1u);
  // The blast hangs on the layer and not on the bullet, so it stays when the bullet goes.
  EXPECT_TRUE(childrenOf<PlayerBullet>(*w.mainRes).empty());
}

TEST(Bullets, TheSweepCrossesTheScreenAndGoes) {
  HeroWorld w;
  auto b = eng::Node::create<PlayerSkillBullets>();
  b->setPosition(100, 360);
  w.mainRes->addChild(b);
  const eng::ShapeDef& shape = onlyShape(*b->body);
  EXPECT_EQ(std::get<eng::BoxShape>(shape.geometry).size, (eng::Size{640, 1080}));
  EXPECT_EQ(shape.tag, tagOf(CollisionType::kCollisionTypePlayerSkillBody));
  EXPECT_EQ(shape.masks, profile(MaskKey::PlayerSkill));
  b->runPosition();
  eng::Handle<PlayerSkillBullets> h = b;
  b.reset();
  // 0.05 s is 3 frames, which leaves 29 for the move: 1000 * 29 / 30 = 966.67, so x is 1066.67.
  // The next frame ends the move and removes the node at once, so the position has to be read
  // before it.
  w.frames(32);  // 0.05 s of wait and 29 of the 30 frames of its move
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->position().x, 100 + 1000.0 * 29 / 30, 1e-6);
  w.frames(1);
  EXPECT_FALSE(h);
}

// An enemy's body as the hitbox meets it.
struct Target : eng::Node, Hittable {
  // Empty because the contact handler below counts the hits itself and does not call it.
  void ToHit(const HitArgs&) override {}
};

TEST(Bullets, SubBoxesHitEachTargetOnceEach) {
  HeroWorld w;
  // The contact handlers' rule: a hitbox body hits each creation number once.
  std::map<int, int> hits;
  w.physics->setContactBeginHandler([&hits](const eng::ContactBegin& c) {
    // The hitbox may be either side of a contact, so both orders are tried and the tag picks the
    // one where it is mine.
    for (auto [mine, other] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
      if (mine.tag != tagOf(CollisionType::kCollisionTypeBulletBody)) continue;
      auto* marks = dynamic_cast<HitMarks*>(mine.body.node());
      auto* target = as<Hittable>(other.body.node());
      // firstHit stands last in the condition because it leaves a mark; it may run only once both
      // nodes are known to be of the right kind.
      if (marks && target && marks->firstHit(*target->EnemyCraeteInd)) ++hits[*target->EnemyCraeteInd];
    }
    return false;
  });
  for (int i = 1; i <= 2; ++i) {
    auto t = eng::Node::create<Target>();
    // The number is what firstHit marks, so it must be set and distinct: with equal numbers a
    // sub-box would count the two targets as one.
    t->EnemyCraeteInd = i;
    t->setPosition(600 + 250 * i, 300);
    auto body = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
    body->setGravityEnabled(false);
    body->addShape({.geometry = eng::BoxShape{.size = {100, 100}, .offset = {}},
                    .tag = tagOf(CollisionType::kCollisionTypeEnemyBody),
                    .masks = profile(MaskKey::Roles)});
    t->addComponent(std::move(body));
    w.mainRes->addChild(t);
  }
  auto b = eng::Node::create<PlayerBullet>(BulletParams{
      .ActInd = 3, .ViewInd = 3, .width = 150, .height = 150, .offsetY = -30, .masks = profile(MaskKey::PhyBullets)});
  b->setPosition(600, 330);
  w.mainRes->addChild(b);
  b->_delegate = &w.host;
  b->runPosition();
  // The far target is 500 px ahead, 25 frames at 20 px each, so even the sub-box shown at 0.5 s
  // gets through in time. Marks shared between the sub-boxes would give 1 hit per target instead
  // of 4.
  w.seconds(1.6);
  EXPECT_EQ(hits, (std::map<int, int>{{1, 4}, {2, 4}}));  // every sub-box passes through both
}

TEST(EnemyBullets, DamageBoxesAndLives) {
  struct Case {
    const char* name;
    // A factory rather than a ready bullet, so that each one is created while its own HeroWorld
    // exists.
    std::function<std::shared_ptr<BasicBullets>()> make;
    eng::Size box;
    int tag;
  };
  const int stone = tagOf(CollisionType::kCollisionTypePitfallBody);
  // The four kinds differ in box size alone; offset, tag and masks are common to them.
  for (const Case& c : {
           Case{"swipe", [] { return eng::Node::create<Enemy1Bullets>(); }, {60, 60}, stone},
           Case{"shot", [] { return eng::Node::create<Enemy2Bullets>(); }, {30, 30}, stone},
           Case{"bite", [] { return eng::Node::create<Enemy3Bullets>(); }, {150, 150}, stone},
           Case{"still", [] { return eng::Node::create<Enemy4Bullets>(); }, {100, 100}, stone},
       }) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    auto b = c.make();
    const eng::ShapeDef& shape = onlyShape(*b->body);
    EXPECT_EQ(std::get<eng::BoxShape>(shape.geometry).size, c.box);
    EXPECT_EQ(std::get<eng::BoxShape>(shape.geometry).offset, (eng::Vec2{-55, -105}));
    EXPECT_EQ(shape.tag, c.tag);
    EXPECT_EQ(shape.masks, profile(MaskKey::PitFalls));
    EXPECT_FALSE(b->onPlat);
  }
}

TEST(EnemyBullets, PatternsMoveWithTheirEnemyAndEnd) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<BasicBullets>(eng::Node&)> launch;
    int framesAlive;  // there after this many frames, gone one later
    int probe;        // a frame to look at the move
    double movedX;    // by then
  };
  // Makes the bullet a child of the enemy before any pattern starts, so (0, 120) is relative to
  // the enemy.
  auto add = [](eng::Node& enemy, std::shared_ptr<BasicBullets> b) {
    b->setPosition(0, 120);
    enemy.addChild(b);
    return b;
  };
  // The lives are one frame longer than framesAlive: 24, 66, 21, 30 and 180 frames, so the shot
  // lasts 1.1 s and the still one 3 s. That last one needs no launch call for its time to run.
  const std::vector<Case> cases{
      {"swipe, pattern 2",
       [&](eng::Node& e) {
         auto b = add(e, eng::Node::create<Enemy1Bullets>());
         static_cast<Enemy1Bullets&>(*b).runPosition(2);
         return b;
       },
       23, 15, -150},
      {"shot, pattern 2",
       [&](eng::Node& e) {
         auto b = add(e, eng::Node::create<Enemy2Bullets>());
         static_cast<Enemy2Bullets&>(*b).runPosition(2);
         return b;
       },
       65, 36, -300},
      {"swipe, pattern 1",
       [&](eng::Node& e) {
         auto b = add(e, eng::Node::create<Enemy1Bullets>());
         static_cast<Enemy1Bullets&>(*b).runPosition(1);
         return b;
       },
       20, 15, -150},
      {"bite",
       [&](eng::Node& e) {
         auto b = add(e, eng::Node::create<Enemy3Bullets>());
         static_cast<Enemy3Bullets&>(*b).removeBullets();
         return b;
       },
       29, 10, 0},
      {"still", [&](eng::Node& e) { return add(e, eng::Node::create<Enemy4Bullets>()); }, 179, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    auto enemy = eng::Node::create();
    enemy->setPosition(1000, 300);
    w.runRes->addChild(enemy);
    auto b = c.launch(*enemy);
    eng::Handle<BasicBullets> h = b;
    // Taken before the first frame. The move is a difference on the body, so the enemy's place at
    // 1000 drops out; a negative movedX is to the left.
    const double x0 = b->body->position().x;
    b.reset();
    w.frames(c.probe);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->body->position().x - x0, c.movedX, 1e-3);
    // The probe frames count towards the life, so only the rest is run: 23 - 15 = 8 in the first
    // case.
    w.frames(c.framesAlive - c.probe);
    EXPECT_TRUE(h);
    w.frames(1);
    EXPECT_FALSE(h);
  }
}

}  // namespace
}  // namespace game
