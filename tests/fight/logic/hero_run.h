#pragma once
// The rules model with the real hero: the fight's physics world on the test scene (gravity
// (0, -80), stepped at six times the frame, every contact routed through the model's table), the
// shipped hero armatures, a hero on the camera layer and ground boxes on the run layer. A frame
// runs as the fight screen runs it: scene callbacks and actions, the physics step, then the hero's
// node placed on its body.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature_library.h"
#include "engine/armature/test_kit.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/files.h"
#include "engine/render/texture.h"
#include "fight/entities/player_roles.h"
#include "fight/rules/collision_type.h"
#include "logic_fixture.h"

namespace game::test {

class HeroRun : public LogicTest {
 protected:
  static constexpr double kStep = 6.0 / 60.0;

  // `tables` (file name, rows) are written before the run's model and the player's progress read them.
  explicit HeroRun(std::vector<std::pair<std::string, std::string>> tables = {});
  ~HeroRun() override;

  // Hero `index` of the actor table on its shipped armature, hosted, on the camera layer at `pos`,
  // and the model's and host's hero.
  PlayerRoles& hero(int index = 1, eng::Vec2 pos = {300, 232}, PlayerParams params = {});
  // A static box on the run layer whose top is at `top`, its shape tagged `tag`.
  std::shared_ptr<eng::Node> ground(double top, CollisionType tag = CollisionType::kCollisionTypeMapStaticUnit,
                                    double x = 300, double width = 2000);
  void frames(int n);
  eng::PhysicsBody& body() { return *hero_->physicsBody(); }
  double bodyY() { return body().position().y; }

  eng::test::LogCapture log_;
  eng::test::RecordingRenderer renderer_;
  std::unique_ptr<eng::FileSystem> art_;
  std::unique_ptr<eng::TextureCache> textures_;
  std::unique_ptr<eng::SpriteFrameCache> spriteFrames_;
  std::unique_ptr<eng::ArmatureLibrary> armatures_;
  eng::PhysicsWorld* physics_ = nullptr;
  std::shared_ptr<PlayerRoles> hero_;
};

}  // namespace game::test
