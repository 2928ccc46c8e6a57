// Every enemy that stands is drawn standing on the ground: the bottom of each of its figures (the
// creature, and kind 12's coffin) lies on the ground line that the hero runs on. With SHOT set (a
// folder) the frames are written there with the physics outlines drawn, as each kind comes by.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/physics/physics_body.h"
#include "fight/entities/enemy_kinds.h"
#include "fight/entities/enemy_roles.h"
#include "fight/entities/player_roles.h"
#include "run/fight_layer.h"
#include "run/run_fixture.h"

namespace game::run_test {
namespace {

// The kinds that stand on the ground (2, 3 and 4 hover), one every 170 px ahead of the hero.
constexpr int kStanding[] = {1, 5, 6, 7, 8, 9, 10, 11, 12, 13};

ModuleTable standingStage() {
  EditorModule m;
  for (int i = 0; i < 24; ++i) m.ground.push_back({.tp = 1});
  double x = 1000;
  for (int kind : kStanding) {
    m.elements.push_back({.uTp = ElementKind::Enemy, .tp = kind, .offset = {x, 235}});
    x += 170;
  }
  return {{3, m}};
}

// Where a figure's feet stand in world space: the origin of its skeleton, on which every figure
// is drawn standing.
double feetY(const eng::Armature& a) {
  const std::optional<eng::Affine> root = a.boneToNodeTransform("root");
  return a.convertToWorldSpace(root ? root->apply({0, 0}) : eng::Vec2{}).y;
}

void collectEnemies(eng::Node& n, std::vector<EnemyRoles*>& out) {
  if (auto* e = dynamic_cast<EnemyRoles*>(&n)) out.push_back(e);
  for (const auto& child : n.children()) collectEnemies(*child, out);
}

using EnemyGround = RunTest;

TEST_F(EnemyGround, EveryStandingEnemysFiguresStandOnTheGroundLine) {
  startRun(standingStage(), FightArgs{.selectPoint = 2, .GameType = 1});
  if (HasFatalFailure() || IsSkipped()) return;
  startPlay();
  if (HasFatalFailure()) return;
  PlayerRoles* hero = fight()->hero();
  ASSERT_TRUE(hero && hero->parent());
  ASSERT_TRUE(stepUntil([hero] { return hero->getState() == "run"; }, 3)) << "the hero never ran";
  const char* shot = std::getenv("SHOT");
  if (shot) {
    std::filesystem::create_directories(shot);
    fight()->Test();      // the desktop's debug panel
    d().tap({100, 660});  // its outline switch
  }

  // Each kind's figures, the first time it has settled in the frame's right half, before the
  // hero comes near enough to wake it.
  std::map<int, std::vector<std::pair<std::string, double>>> bottoms;
  for (int frame = 0; frame < 60 * 30 && bottoms.size() < std::size(kStanding); ++frame) {
    d().step();
    // The hero's 100 x 100 body, centred on his node, stands on the ground while he runs; the
    // camera may have moved since the last frame.
    hero->HpVal = 100;  // the enemies it passes may hit it
    if (hero->getState() != "run") continue;
    const double ground = hero->parent()->convertToWorldSpace({hero->position().x, hero->position().y - 50}).y;
    std::vector<EnemyRoles*> enemies;
    collectEnemies(*fight(), enemies);
    for (EnemyRoles* e : enemies) {
      if (!e->kind() || !e->parent()) continue;
      const int kind = static_cast<int>(*e->kind());
      const eng::Vec2 at = e->parent()->convertToWorldSpace(e->position());
      if (bottoms.contains(kind) || at.x < 800 || at.x > 1200) continue;
      if (e->physicsBody() && std::abs(e->physicsBody()->velocity().y) > 5) continue;  // still falling
      auto& list = bottoms[kind];
      if (eng::Armature* a = e->armature()) list.push_back({"figure", feetY(*a) - ground});
      if (auto* zongzi = dynamic_cast<Enemy_Zongz*>(e))
        if (eng::Armature* c = zongzi->coffin()) list.push_back({"coffin", feetY(*c) - ground});
      if (shot) d().savePng(std::filesystem::path(shot) / ("enemy-" + std::to_string(kind) + ".png"));
    }
  }
  for (int kind : kStanding) {
    ASSERT_TRUE(bottoms.contains(kind)) << "kind " << kind << " never came into the frame";
    for (const auto& [what, offset] : bottoms[kind])
      if (std::getenv("SHOT")) std::printf("kind %2d %-6s %+.1f px\n", kind, what.c_str(), offset);
    for (const auto& [what, offset] : bottoms[kind])
      EXPECT_NEAR(offset, 0, 12) << "kind " << kind << "'s " << what << " stands " << offset
                                 << " px off the ground line";
  }
  EXPECT_EQ(bottoms[12].size(), 2u) << "kind 12 is the creature and its coffin";
}

}  // namespace
}  // namespace game::run_test
