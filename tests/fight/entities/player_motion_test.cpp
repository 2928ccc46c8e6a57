// The hero's motion in the real physics world: jump heights and air jumps as the controls give
// them, the turns from rising to falling, the pull to the home x, the dash's hover and the rope.

#include <gtest/gtest.h>

#include <algorithm>

#include "hero_world.h"

namespace game {
namespace {

using hero_test::HeroWorld;

// What the jump control does on a press (first jump).
void takeOff(PlayerRoles& h) {
  auto* b = h.physicsBody();
  b->resetForces();
  b->applyForce({0, -60});
  b->setVelocity({0, 210});
  h.doEvent(RoleEvent::beJump);
}

// What the jump control does on a press in the air: a dip, then 0.02 s later the lift.
void airJump(HeroWorld& w, PlayerRoles& h, double lift) {
  auto* b = h.physicsBody();
  b->resetForces();
  b->setVelocity({0, -10});
  w.frames(2, &h);
  b->setVelocity({0, 0});
  b->applyForce({0, -60});
  b->setVelocity({0, lift});
  h.doEvent(RoleEvent::beSjump);
}

struct Standing {
  HeroWorld w;
  std::shared_ptr<PlayerRoles> h;
  double y0 = 0;
  Standing() {
    w.ground(180);
    h = w.hero({.JumpMaxNum = 2}, hero_test::heroRow(), {300, 232});
    h->doEvent(RoleEvent::beRun);
    w.frames(20, h.get());
    y0 = h->physicsBody()->position().y;
  }
  double y() const { return h->physicsBody()->position().y - y0; }
};

TEST(PlayerMotion, JumpHeightsWithTheRunsGravity) {
  struct Case {
    const char* name;
    std::optional<double> airLift;  // pressed again at the top of the first jump
    double apex;
  };
  for (const Case& c : {Case{"single", std::nullopt, 164}, Case{"double, no air attack", 205, 316},
                        Case{"double after an air attack", 195, 301}}) {
    SCOPED_TRACE(c.name);
    Standing s;
    takeOff(*s.h);
    double top = 0;
    int frames = 0;
    bool pressed = false;
    for (; frames < 200; ++frames) {
      s.w.frames(1, s.h.get());
      top = std::max(top, s.y());
      if (c.airLift && !pressed && s.h->physicsBody()->velocity().y <= 0) {
        pressed = true;
        airJump(s.w, *s.h, *c.airLift);
      }
      if (frames > 5 && s.y() < 1 && s.h->physicsBody()->velocity().y <= 0) break;
    }
    EXPECT_NEAR(top, c.apex, 6);  // the figures are of exact steps; the solver's sub-steps lose a little
    if (!c.airLift) {
      EXPECT_NEAR(frames / 60.0, 0.58, 0.04);  // air time
    }
  }
}

TEST(PlayerMotion, RisingTurnsIntoFallingAtTheStatesThreshold) {
  Standing s;
  takeOff(*s.h);
  EXPECT_EQ(s.h->getState(), "jump");
  double lastVy = 1;
  while (s.h->getState() == "jump") {
    lastVy = s.h->physicsBody()->velocity().y;
    s.w.frames(1, s.h.get());
  }
  EXPECT_EQ(s.h->getState(), "down");
  EXPECT_GE(lastVy, -25 - 14);  // one frame of fall at most past the threshold
  EXPECT_EQ(s.h->physicsBody()->force(), (eng::Vec2{0, 0}));

  airJump(s.w, *s.h, 205);
  EXPECT_EQ(s.h->getState(), "sjump");
  while (s.h->getState() == "sjump") s.w.frames(1, s.h.get());
  EXPECT_EQ(s.h->getState(), "sdown");
  EXPECT_LT(s.h->physicsBody()->velocity().y, -100);
  EXPECT_EQ(s.h->physicsBody()->force(), (eng::Vec2{0, 0}));
}

TEST(PlayerMotion, HomePullByDistance) {
  struct Case {
    double x, impulse;
  };
  for (const Case& c : {Case{300, 0}, Case{290, 5}, Case{250, 30}, Case{320, -10}, Case{330, -30}}) {
    SCOPED_TRACE(c.x);
    HeroWorld w;
    w.stepPhysics = false;
    auto h = w.hero({}, hero_test::heroRow(), {c.x, 230});
    h->doEvent(RoleEvent::beRun);
    h->MoveDisPos = 300 - c.x;
    w.frames(1);
    EXPECT_NEAR(h->physicsBody()->velocity().x * 1.1, c.impulse, 1e-4);
    // A spring throw owns the motion: no pull.
    h->IsControl = true;
    w.frames(1);
    EXPECT_DOUBLE_EQ(h->physicsBody()->velocity().x, 0);
  }
}

TEST(PlayerMotion, FallThresholdsByState) {
  struct Case {
    RoleEvent into;
    double vy;
    const char* after;
  };
  for (const Case& c : {Case{RoleEvent::beJump, -25, "jump"}, Case{RoleEvent::beJump, -25.1, "down"},
                        Case{RoleEvent::beSjump, -100, "sjump"}, Case{RoleEvent::beSjump, -100.1, "sdown"},
                        Case{RoleEvent::beRun, -99.9, "run"}, Case{RoleEvent::beRun, -100, "down"}}) {
    SCOPED_TRACE(std::string(eventName(c.into)) + " " + std::to_string(c.vy));
    HeroWorld w;
    w.stepPhysics = false;
    auto h = w.hero();
    h->doEvent(c.into);
    h->physicsBody()->applyForce({0, -60});
    h->physicsBody()->setVelocity({0, c.vy});
    w.frames(1);
    EXPECT_EQ(h->getState(), c.after);
    // Leaving the rise clears the take-off force; staying keeps it (the ground clears it always).
    const bool kept = std::string(c.after) == "jump" || std::string(c.after) == "sjump";
    EXPECT_EQ(h->physicsBody()->force(), (kept ? eng::Vec2{0, -60} : eng::Vec2{0, 0}));
  }
}

TEST(PlayerMotion, DashHoversInTheBand300To400AboveTheGround) {
  for (double start : {230.0, 800.0}) {
    SCOPED_TRACE(start);
    HeroWorld w;
    w.host.ShowPlantY = 180;
    auto h = w.hero({.ParkourTimes = 20}, hero_test::heroRow(), {300, start});
    h->BeginParkour();
    w.seconds(2, h.get());
    // Velocity is cleared every frame, so it moves into the band and rests there.
    for (int i = 0; i < 60; ++i) {
      w.frames(1, h.get());
      EXPECT_GT(h->physicsBody()->position().y - 180, 300 - 5);
      EXPECT_LE(h->physicsBody()->position().y - 180, 400 + 5);
    }
  }
}

// A rope of the world's kind, as far as the hero reads it.
struct TestRope : eng::Node, Hangable {};

TEST(PlayerMotion, RopeFollowTakesTheHangPointFromTheRopesOwnLayer) {
  HeroWorld w;
  w.stepPhysics = false;
  // A side map's layer, far from the run layer (which is parked out of sight).
  auto side = eng::Node::create();
  side->setPosition(0, 40);
  w.gameBg->addChild(side);
  w.runRes->setPosition(0, -100000);
  auto rope = eng::Node::create<TestRope>();
  rope->setPosition(500, 300);
  rope->CatchPos = {20, -60};
  side->addChild(rope);

  ActorRow row = hero_test::heroRow();
  row.catchPos = eng::Vec2{0, -70};
  auto h = w.hero({}, row, {300, 100});
  h->catchObj = rope;
  h->doEvent(RoleEvent::beCatch);
  w.frames(1);
  EXPECT_DOUBLE_EQ(h->position().y, 40 + 300 - 60 - 70);
  EXPECT_EQ(h->physicsBody()->velocity(), (eng::Vec2{0, 0}));

  // The rope slides its hang point; the hero rides it.
  rope->CatchPos.y = -40;
  w.frames(1);
  EXPECT_DOUBLE_EQ(h->position().y, 40 + 300 - 40 - 70);

  // A rope that has gone is let go.
  rope->removeFromParent();
  w.frames(1);
  EXPECT_FALSE(h->catchObj);
}

TEST(PlayerMotion, AfterTheRunTheHeroWalksOffRight) {
  HeroWorld w;
  w.ground(180);
  auto h = w.hero();
  h->doEvent(RoleEvent::beRun);
  w.host.gameIsOver = true;
  w.frames(3);
  EXPECT_DOUBLE_EQ(h->physicsBody()->velocity().x, 100);
  const double x = h->position().x;
  w.frames(3);
  EXPECT_DOUBLE_EQ(h->position().x, x);  // the node stays, unless asked to follow
  h->IsEndDropTrue = true;
  w.frames(2);
  // The node is placed on its body before each step: one step (10 px) behind it.
  EXPECT_NEAR(h->position().x, h->physicsBody()->position().x - 10, 1e-3);
  EXPECT_GT(h->position().x, x + 50);
}

}  // namespace
}  // namespace game
