// The real hero dropped onto every kind of ground piece and onto the two-level piece's ledge, from
// a short step down to twice the fastest fall of a run (the strongest spring of the stages, 300 up,
// with an air jump at its top comes down at about -350; a spring of 320 on a ledge would give
// about -410), in the middle of a piece and over the seam between two, at every moment of a physics
// sub-step, on the run layer scrolling at its ordinary speed, with every contact routed through the
// rules model: he ends standing on the top and never sinks into it on the way.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "fight/entities/map_units.h"
#include "hero_run.h"

namespace game::test {
namespace {

constexpr double kFlatTop = 180;         // the walking surface of a flat piece on the run layer
constexpr double kScrollPerFrame = -12;  // the run layer at its ordinary speed
constexpr double kRest = 2;              // bodies rest this far above what they stand on

class FastLanding : public HeroRun {
 protected:
  // Pieces laid as the fight screen lays them, anchors 255 apart from x 127.5: `before` flat ones,
  // then `count` of the kind.
  void layRow(FightMapTypeData type, int before, int count) {
    eng::Node& run = *host_->mapRunRes.get();
    run.removeAllChildren();
    run.setPosition(0, 0);
    for (int i = 0; i < before + count; ++i) {
      const FightMapTypeData t = i < before ? FightMapTypeData::Flat : type;
      auto unit = BasicMapUnits::create(t, GroundRecord{.tp = static_cast<int>(t)});
      // The finishing piece's shift left is taken back by the level builder.
      const double shiftX = t == FightMapTypeData::FinishingPoint ? -unit->posOffset.x : 0;
      unit->setPosition(127.5 + 255 * i + unit->posOffset.x + shiftX, kFlatTop - 55 + 110 + unit->posOffset.y);
      run.addChild(unit, 9);
    }
  }
};

TEST_F(FastLanding, HeroEndsStandingOnTheTopOfEveryGroundAtAnySpeed) {
  struct Ground {
    const char* name;
    FightMapTypeData type;
    int before, count;  // flat pieces laid first, then pieces of the kind
    double top;
    double middle, seam;  // x of the middle of a top and of a gap between two
  } grounds[] = {
      {"flat", FightMapTypeData::Flat, 0, 12, 180, 637.5, 765},
      {"low step", FightMapTypeData::Lowland, 0, 12, 235, 637.5, 765},
      {"high step", FightMapTypeData::Upland, 0, 12, 290, 637.5, 765},
      {"two-level ledge", FightMapTypeData::TwoLand, 0, 12, 452.5, 632.5, 760},
      {"treasure ground", FightMapTypeData::Precious, 0, 12, 180, 637.5, 765},
      // Where the last flat piece meets the finish floor, which begins under it.
      {"finish floor", FightMapTypeData::FinishingPoint, 3, 1, 180, 1400, 765},
  };
  for (const Ground& g : grounds) {
    for (double speed : {-50.0, -150.0, -300.0, -450.0, -600.0, -750.0, -900.0}) {
      for (bool overSeam : {false, true}) {
        for (double phase : {0.0, 0.33, 0.67}) {
          SCOPED_TRACE(std::string(g.name) + (overSeam ? ", over a seam" : ", mid-piece") + ", falling at " +
                       std::to_string(static_cast<int>(speed)) + ", phase " + std::to_string(phase));
          if (hero_) hero_->removeFromParent();
          layRow(g.type, g.before, g.count);
          frames(1);
          // Feet a frame and a half of the fall above the top, and a part of a sub-step more, so that
          // he meets it at about `speed` at any moment of a sub-step; the ground scrolls a frame's way
          // while he falls.
          const double x = (overSeam ? g.seam : g.middle) - kScrollPerFrame;
          hero(1, {x, g.top + 50 + (1.5 + phase / eng::PhysicsWorld::kSubSteps) * kStep * -speed});
          hero_->doEvent(RoleEvent::beRun);
          hero_->doEvent(RoleEvent::beDown);
          body().setVelocity({0, speed});
          double lowest = bodyY() - 50;
          for (int i = 0; i < 60; ++i) {
            eng::Node& run = *host_->mapRunRes.get();
            run.setPositionX(run.position().x + kScrollPerFrame);
            frames(1);
            lowest = std::min(lowest, bodyY() - 50);
          }
          EXPECT_GE(lowest, g.top - 1);
          EXPECT_NEAR(bodyY() - 50, g.top + kRest, 1.5);
          EXPECT_EQ(hero_->getState(), RoleState::run);
        }
      }
    }
  }
}

}  // namespace
}  // namespace game::test
