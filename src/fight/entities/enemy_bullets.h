#pragma once
// The common enemies' projectiles. Each is a child of its enemy, carries one damage box centred
// 55 px left of and 105 px below its position that hurts the hero once with `AtkInfos`, and goes
// when its pattern ends (or with its enemy).

#include <optional>

#include "fight/entities/basic_bullets.h"

namespace game {

// The common attack's swipe: a 60 x 60 box, patterns 1 (a short lunge) and 2 (a long throw).
class Enemy1Bullets : public BasicBullets {
 public:
  Enemy1Bullets();
  // Absent counts 1; any value but 1 and 2 starts nothing.
  void runPosition(std::optional<int> pattern);
  void runPosition() override { runPosition(std::nullopt); }
};

// A thrown shot with a looping look: patterns 1 (a short lunge) and 2 (600 px left in 1 s).
class Enemy2Bullets : public BasicBullets {
 public:
  Enemy2Bullets();
  void runPosition(std::optional<int> pattern);
  void runPosition() override { runPosition(std::nullopt); }
};

// The bat's bite: a 150 x 150 box that moves with its enemy until removed.
class Enemy3Bullets : public BasicBullets {
 public:
  Enemy3Bullets();
  void runPosition() override {}
  // 0.5 s later the projectile stops and is removed.
  void removeBullets();
};

// A 100 x 100 box that moves with its enemy and is removed 3 s after it was made.
class Enemy4Bullets : public BasicBullets {
 public:
  Enemy4Bullets();
  void runPosition() override {}
  void onEnter() override;

 private:
  bool removalBooked_ = false;  // actions start in the scene: the 3 s count starts on entering
};

}  // namespace game
