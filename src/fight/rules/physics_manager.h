#pragma once
// The run's handle on the physics world of the running scene, stepped by hand with a pause switch
// and a speed factor. The fight screen and the stage-module editor take it with getInstance, step
// it every frame and purge it when they leave; it refers to the world weakly, so a world that goes
// with its scene is taken afresh from the next running scene.

#include "engine/physics/physics_world.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace game {

class PhysicsManager {
 public:
  // The instance; when there is none, or its world has gone, the world of the running scene is
  // taken with speedMul 1 and IsPause false. Nothing while no running scene has a world.
  static PhysicsManager* getInstance();
  // Takes every body out of the instance's world and forgets the instance.
  static void purgeInstance();

  // Advances the world by dt × speedMul, unless paused. The world is stepped only by hand.
  void DoStep(double dt);
  void Pause() { IsPause = true; }
  void Resume() { IsPause = false; }
  void SetSpeed(double factor) { speedMul = factor; }

  // The world itself (remove all bodies, debug drawing, a manual step), or nothing once it has gone.
  eng::PhysicsWorld* world() const;

  double speedMul = 1;
  bool IsPause = false;

 private:
  // Only getInstance makes one.
  struct Key {
    explicit Key() = default;
  };

 public:
  PhysicsManager(Key, eng::Node& scene, eng::PhysicsWorld& world) : scene_(scene.handle()), world_(&world) {}

 private:
  eng::Handle<eng::Node> scene_;
  eng::PhysicsWorld* world_;
};

}  // namespace game
