#pragma once
// The hero's attack hitbox: a projectile on the camera layer that hits every enemy, boss and
// destructible trap it touches once, with the hero's damage and the hit effect its look names;
// the berserk form of hero 5 ends its hitboxes in an area explosion. Also the screen-wide skill
// sweep, which nothing starts in a run.

#include <optional>

#include "fight/entities/basic_bullets.h"

namespace game {

class PlayerBullet : public BasicBullets, public HitMarks {
 public:
  explicit PlayerBullet(BulletParams params = {});

  void onEnter() override;
  void onExit() override;
  // Builds the look by `ViewInd` and sets `EfType`.
  void playView();
  // The area explosion of looks 7 and 8; nothing for the others.
  void onBaozha();

  BulletParams bulletInfo;
  double BaoZhaRangeVal = 300;
  int BaoZhaViewInd = 1;
  bool isAtkEnemy = false;

 protected:
  void onFlightEnd() override { onBaozha(); }

 private:
  // Places the node and its sub-boxes on their bodies.
  void onFrame();
  bool exploded_ = false;
};

// The area explosion left by a hero hitbox: a circle that hits what lies inside it once.
class BulletBlast : public eng::Node, public FightObject, public HitMarks {
 public:
  eng::PhysicsBody* body = nullptr;
};

// The hero's screen-wide sweep.
class PlayerSkillBullets : public BasicBullets {
 public:
  PlayerSkillBullets();
  void runPosition() override;
};

}  // namespace game
