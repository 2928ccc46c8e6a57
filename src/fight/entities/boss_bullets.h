#pragma once
// The projectiles of the bosses: a looping effect with a damage shape, which the firing boss
// places on the camera layer, flies and removes. BossFire1Bullets to BossFire7Bullets differ only
// in their effect and shape, so one class carries the kind.

#include <memory>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/handle.h"
#include "fight/entities/basic_bullets.h"

namespace game {

// Where an aimed shot flies and how its look is turned: the end point E is the direction from
// the start S towards the aim point, scaled to 800, taken as an absolute point; `angle` is the
// signed angle from E to S in radians.
struct AimedShot {
  eng::Vec2 end;
  double angle = 0;
};
// `hero` is the hero's position in the same layer as `start`. The distance is taken as at least
// 1, so that a start on the reference point still flies somewhere finite.
AimedShot aimShot(eng::Vec2 start, eng::Vec2 hero);

// A boss projectile of one kind.
class BossFireBullets : public BasicBullets {
 public:
  // Kind 1 to 7 (BossFire1Bullets ... BossFire7Bullets).
  static std::shared_ptr<BossFireBullets> create(int kind);
  explicit BossFireBullets(int kind);

  // Turns the view: its rotation becomes the angle in degrees + 230.
  void setAngle(double radians);
  // Ground contact: stops the flight and removes the projectile next frame.
  void onPlatCollision();

  // Boss projectiles fly only as their boss moves them.
  void runPosition() override {}

  int kind() const { return kind_; }

  eng::Handle<eng::Node> BulletView;
  // Action tag of the flight sequence that the firing boss runs.
  static constexpr int MoveAction = 601;

 private:
  int kind_;
};

}  // namespace game
