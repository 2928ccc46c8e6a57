/*
 * Holds the single manager and tests its weak link to the scene before each use. world() is the
 * one check that getInstance, purgeInstance and DoStep go through, so the raw world pointer is
 * followed only while the scene still has that world.
 */
#include "fight/rules/physics_manager.h"

#include <memory>

#include "engine/scene/director.h"

namespace game {
namespace {

// The instance holds no node and no world, only weak references, so one process may run many games.
std::unique_ptr<PhysicsManager>& instance() {
  static std::unique_ptr<PhysicsManager> slot;
  return slot;
}

}  // namespace

PhysicsManager* PhysicsManager::getInstance() {
  auto& slot = instance();
  if (slot && slot->world()) return slot.get();
  slot.reset();
  eng::Director* director = eng::Director::current();
  eng::Scene* scene = director ? director->runningScene() : nullptr;
  eng::PhysicsWorld* world = scene ? scene->component<eng::PhysicsWorld>() : nullptr;
  if (!world) return nullptr;
  slot = std::make_unique<PhysicsManager>(Key{}, *scene, *world);
  return slot.get();
}

void PhysicsManager::purgeInstance() {
  auto& slot = instance();
  if (!slot) return;
  if (eng::PhysicsWorld* world = slot->world()) world->removeAllBodies();
  slot.reset();
}

eng::PhysicsWorld* PhysicsManager::world() const {
  eng::Node* scene = scene_.get();
  // The stored pointer is compared and not followed, so a scene that now has a different world
  // counts as gone too.
  if (!scene || scene->component<eng::PhysicsWorld>() != world_) return nullptr;
  return world_;
}

void PhysicsManager::DoStep(double dt) {
  if (IsPause) return;
  if (eng::PhysicsWorld* w = world()) w->step(dt * speedMul);
}

}  // namespace game
