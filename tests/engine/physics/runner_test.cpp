// The runner's hero on scrolling ground, stepped as the game steps it: 100 x 100, mass 1.1, gravity
// (0, -80), ground pieces 251 wide with 4 px seams scrolled by moving their parent node, a landing
// handler that clears forces and sets a small upward speed, and the first jump of the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>

#include "physics_test_world.h"

namespace eng::test {
namespace {

constexpr int kHeroTag = 1;
constexpr int kGroundTag = 4;
constexpr int kLedgeTag = 19;
constexpr double kHeroX = 300;
constexpr double kGroundTop = 180;
constexpr double kPieceStep = 255;  // 251 wide and a 4 px seam
constexpr double kHeroMass = 1.1;

enum class Motion { Run, Jump, Down };

struct Runner : TestWorld {
  std::shared_ptr<Node> map = Node::create();
  BodyNode hero;
  Motion motion = Motion::Run;
  double speed = 12;  // px a frame
  int frameNo = 0;
  int nextPiece = 0;
  struct Piece {
    int index;
    BodyNode b;
  };
  std::deque<Piece> pieces;
  std::map<const PhysicsBody*, int> pieceOf;
  std::map<int, int> beginsPerPiece;  // ground piece index -> begin events with the hero
  std::map<int, int> firstBeginFrame;
  int ledgeBegins = 0;
  int ledgeLandings = 0;
  double worstPenetration = 0;  // deepest the hero's bottom was below a begin's point
  std::optional<BodyNode> ledge;

  explicit Runner(double heroY = kGroundTop + 52) {
    scene->addChild(map);
    hero = add(*scene, {kHeroX, heroY}, BodyType::Dynamic, {box({100, 100}, kHeroTag, profile::kPlayer)}, kHeroMass);
    stream();
    world->setContactBeginHandler([this](const ContactBegin& c) { return onBegin(c); });
  }

  void addLedge(double top, double width) {
    ledge = add(*map, {kHeroX - map->position().x, top - 27.5}, BodyType::Kinematic,
                {box({width, 55}, kLedgeTag, profile::kGround)});
  }

  // Ground pieces cover the screen and a little more; those gone past the left are removed.
  void stream() {
    while (pieces.empty() || pieces.back().b.node->convertToWorldSpace({}).x < 1500) {
      double x = nextPiece * kPieceStep;
      BodyNode b = add(*map, {x, kGroundTop - 55}, BodyType::Kinematic,
                       {ShapeDef{.geometry = edgePolygon({{-125.5, 55}, {-125.5, -55}, {125.5, -55}, {125.5, 55}}),
                                 .tag = kGroundTag,
                                 .masks = profile::kGround}});
      pieceOf[b.body] = nextPiece;
      pieces.push_back({nextPiece++, b});
    }
    while (pieces.front().b.node->convertToWorldSpace({}).x < -400) {
      pieceOf.erase(pieces.front().b.body);
      pieces.front().b.node->removeFromParent();
      pieces.pop_front();
    }
  }

  bool onBegin(const ContactBegin& c) {
    const ContactSide* me = c.a.tag == kHeroTag ? &c.a : c.b.tag == kHeroTag ? &c.b : nullptr;
    if (!me) return true;
    const ContactSide& other = me == &c.a ? c.b : c.a;
    double bottom = me->body.position().y - 50;
    worstPenetration = std::max(worstPenetration, c.point.y - bottom);
    if (other.tag == kLedgeTag) {
      ++ledgeBegins;
      if (me->body.position().y - c.point.y <= 40) return false;  // from below or the side: pass
      ++ledgeLandings;
    } else if (other.tag == kGroundTag) {
      int piece = pieceOf.at(&other.body);
      if (beginsPerPiece[piece]++ == 0) firstBeginFrame[piece] = frameNo;
    }
    // The landing: forces cleared and a small upward speed, at once.
    me->body.resetForces();
    me->body.setVelocity({me->body.velocity().x, 5});
    if (motion != Motion::Run && me->body.position().y > c.point.y) motion = Motion::Run;
    return true;
  }

  void jump() {
    hero.body->resetForces();
    hero.body->applyForce({0, -60});
    hero.body->setVelocity({0, 210});
    motion = Motion::Jump;
  }

  // One frame of the game: scroll, stream, step, node onto body, then the per-frame motion.
  void frame() {
    ++frameNo;
    map->setPositionX(map->position().x - speed);
    stream();
    world->step(kFrame);
    hero.body->placeNodeOnBody();
    if (motion == Motion::Jump && hero.body->velocity().y < -25) {
      hero.body->resetForces();
      motion = Motion::Down;
    }
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  double heroY() const { return hero.body->position().y; }
  double heroX() const { return hero.body->position().x; }
  // Pieces that have passed wholly under the hero.
  std::vector<int> piecesPassed() const {
    std::vector<int> out;
    for (auto& [piece, n] : beginsPerPiece)
      if (piece < pieces.front().index) out.push_back(piece);
    return out;
  }
};

// ---- seams ----

class Seams : public ::testing::TestWithParam<double> {};

TEST_P(Seams, HeroRunsOverThemWithoutSnagOrKickAndMeetsEachPieceOnce) {
  Runner r;
  r.speed = GetParam();
  r.frames(20);  // settle
  double restY = r.heroY();
  double minY = restY, maxY = restY, maxVy = 0, worstX = 0;
  for (int i = 0; i < 700; ++i) {
    r.frame();
    minY = std::min(minY, r.heroY());
    maxY = std::max(maxY, r.heroY());
    maxVy = std::max(maxVy, r.hero.body->velocity().y);
    worstX = std::max(worstX, std::abs(r.heroX() - kHeroX));
  }
  EXPECT_NEAR(restY, kGroundTop + 50, 2.5);  // resting on the skin of the two shapes
  EXPECT_LT(worstX, 0.01) << "a seam pushed the hero sideways";
  EXPECT_LT(maxY - restY, 0.5) << "a seam kicked the hero up";
  EXPECT_GT(minY - restY, -0.5) << "the hero sank into a seam";
  EXPECT_LE(maxVy, 5.0 + 1e-3);  // only the landing handler's own speed
  auto passed = r.piecesPassed();
  ASSERT_GE(passed.size(), 700 * r.speed / kPieceStep - 3);
  for (int piece : passed) EXPECT_EQ(r.beginsPerPiece[piece], 1) << "piece " << piece;
}

INSTANTIATE_TEST_SUITE_P(RunAndDash, Seams, ::testing::Values(12.0, 36.0));

TEST(Seams, ALandingOnScrollingGroundRaisesOneBeginPerPiece) {
  for (double dropFrom : {240.0, 300.0, 420.0, 700.0}) {
    Runner r(dropFrom);
    r.motion = Motion::Down;
    r.frames(300);
    for (int piece : r.piecesPassed()) EXPECT_EQ(r.beginsPerPiece[piece], 1) << "piece " << piece;
    EXPECT_NEAR(r.heroY(), kGroundTop + 50, 2.5);
  }
}

// ---- the far side of a gap ----

// The hero runs off one piece over a gap and meets the side of the next, dropped by then as far as
// the gap lets him fall. Less than a step (10 px) below its top he is lifted onto it; deeper, or
// against a higher wall, the ground pushes him away.
struct Gap : TestWorld {
  std::shared_ptr<Node> map = Node::create();
  BodyNode hero;
  Gap(double gap, double phase, double rise = 0) {
    scene->addChild(map);
    auto piece = [&](double left, double width, double top) {
      add(*map, {left + width / 2, top - 55}, BodyType::Kinematic, {box({width, 110}, kGroundTag, profile::kGround)});
    };
    piece(-500, 900 + phase, kGroundTop);  // its right end at x 400 + phase
    piece(400 + phase + gap, 2000, kGroundTop + rise);
    hero = add(*scene, {kHeroX, kGroundTop + 51.5}, BodyType::Dynamic, {box({100, 100}, kHeroTag, profile::kPlayer)},
               kHeroMass);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      map->setPositionX(map->position().x - 12);
      frame();
      hero.body->placeNodeOnBody();
    }
  }
};

TEST(GapEdge, AMeetingLessThanAStepBelowTheTopLiftsTheHeroOnto) {
  for (double gap : {110.0, 130.0, 150.0, 160.0})
    for (double phase = 0; phase < 12; phase += 1) {
      Gap g(gap, phase);
      double worstX = 0, maxVy = 0;
      for (int i = 0; i < 60; ++i) {
        g.run(1);
        worstX = std::max(worstX, std::abs(g.hero.body->position().x - kHeroX));
        maxVy = std::max(maxVy, g.hero.body->velocity().y);
      }
      EXPECT_LT(worstX, 0.01) << "gap " << gap << " phase " << phase;
      EXPECT_LE(maxVy, 0) << "gap " << gap << " phase " << phase;
      EXPECT_NEAR(g.hero.body->position().y, kGroundTop + 50, 2.5) << "gap " << gap << " phase " << phase;
    }
}

TEST(GapEdge, DeeperMeetingsAndHigherGroundPushTheHeroAway) {
  Gap deep(200, 0);
  deep.run(30);
  EXPECT_LT(deep.hero.body->position().x, kHeroX - 100);
  Gap wall(110, 0, 55);  // the next piece is 55 higher
  wall.run(30);
  EXPECT_LT(wall.hero.body->position().x, kHeroX - 100);
}

// ---- falls ----

TEST(Falls, FastFallsLandOnTheGroundAndAreMetBeforeSinking) {
  for (double speed : {12.0, 36.0})
    for (double vy : {-300.0, -450.0, -600.0, -900.0})
      for (double phase = 0; phase < 60; phase += 7.5) {
        Runner r(kGroundTop + 50 + 40 + phase);
        r.speed = speed;
        r.motion = Motion::Down;
        r.hero.body->setGravityEnabled(true);
        r.hero.body->setVelocity({0, vy});
        r.frames(40);
        EXPECT_NEAR(r.heroY(), kGroundTop + 50, 2.5) << "v " << vy << " phase " << phase;
        EXPECT_LT(r.worstPenetration, 10) << "v " << vy << " phase " << phase;
      }
}

// ---- one-way ledge ----

TEST(Ledge, HeroPassesItFromBelowAndLandsOnItFromAbove) {
  Runner r;
  r.frames(10);
  r.addLedge(452.5, 2000);
  r.hero.body->setVelocity({0, 260});  // enough to clear the ledge, no force
  r.motion = Motion::Down;
  double maxY = 0, vyAtLedge = 0;
  for (int i = 0; i < 60; ++i) {
    r.frame();
    maxY = std::max(maxY, r.heroY());
    if (r.ledgeBegins == 1 && vyAtLedge == 0) vyAtLedge = r.hero.body->velocity().y;
  }
  EXPECT_GT(vyAtLedge, 100) << "the ledge stopped a hero coming from below";
  EXPECT_GT(maxY - 50, 452.5);
  EXPECT_EQ(r.ledgeBegins, 2);
  EXPECT_EQ(r.ledgeLandings, 1);
  EXPECT_NEAR(r.heroY(), 452.5 + 50, 2.5) << "the hero did not stay on the ledge";
}

TEST(Ledge, AJumpThatFallsShortFallsBackThroughIt) {
  Runner r;
  r.frames(10);
  r.addLedge(452.5, 2000);
  r.hero.body->setVelocity({0, 200});  // the hero's top enters the ledge, its bottom never clears it
  r.motion = Motion::Down;
  r.frames(60);
  EXPECT_EQ(r.ledgeBegins, 1);
  EXPECT_EQ(r.ledgeLandings, 0);
  EXPECT_NEAR(r.heroY(), kGroundTop + 50, 2.5);
}

TEST(Ledge, FallsOntoItLandAtEverySpeedAndPhase) {
  for (double vy : {-150.0, -300.0, -450.0, -600.0})
    for (double phase = 0; phase < 60; phase += 6) {
      Runner r(452.5 + 50 + 30 + phase);
      r.addLedge(452.5, 2000);
      r.motion = Motion::Down;
      r.hero.body->setVelocity({0, vy});
      r.frames(30);
      EXPECT_EQ(r.ledgeLandings, 1) << "v " << vy << " phase " << phase;
      EXPECT_NEAR(r.heroY(), 452.5 + 50, 2.5) << "v " << vy << " phase " << phase;
    }
}

// ---- jumps ----

double jumpHeight(Runner& r) {
  double restY = r.heroY();
  double maxY = restY;
  r.jump();
  for (int i = 0; i < 60; ++i) {
    r.frame();
    maxY = std::max(maxY, r.heroY());
  }
  return maxY - restY;
}

TEST(Jump, FirstJumpRises164) {
  Runner r;
  r.speed = 0;
  r.frames(20);
  double h = jumpHeight(r);
  RecordProperty("first_jump_height", std::to_string(h));
  EXPECT_NEAR(h, 164, 5);
  EXPECT_NEAR(r.heroY(), kGroundTop + 50, 2.5);
}

TEST(Jump, EveryJumpPressedAtASeamRisesInFull) {
  // Where the next pieces are met, with nobody jumping.
  Runner dry;
  dry.frames(120);
  ASSERT_GE(dry.firstBeginFrame.size(), 4u);
  int meet = dry.firstBeginFrame.rbegin()->second;
  // A whole piece's worth of presses (255 / 12 frames) around the meeting.
  for (int press = meet - 10; press <= meet + 11; ++press) {
    Runner r;
    r.frames(press);
    double h = jumpHeight(r);
    EXPECT_NEAR(h, 164, 5) << "pressed " << press - meet << " frames from the meeting";
  }
}

}  // namespace
}  // namespace eng::test
