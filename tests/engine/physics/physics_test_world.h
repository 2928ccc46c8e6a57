#pragma once
// A scene with a physics world, stepped as the game steps it (0.1 of simulation time a frame), and
// the collision profiles of a side-scrolling runner as sample data.

#include <memory>
#include <utility>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"

namespace eng::test {

namespace profile {
constexpr CollisionMasks kPlayer{.category = 2, .contact = 16777215, .collision = 24};
constexpr CollisionMasks kGround{.category = 16, .contact = 526338, .collision = 525322};
constexpr CollisionMasks kEnemy{.category = 8, .contact = 37010, .collision = 32786};
constexpr CollisionMasks kProjectile{.category = 64, .contact = 4098, .collision = 0};
constexpr CollisionMasks kSensor{.category = 512, .contact = 2, .collision = 0};
constexpr CollisionMasks kInert{.category = 0, .contact = 1, .collision = 0};
}  // namespace profile

struct BodyNode {
  std::shared_ptr<Node> node;
  PhysicsBody* body = nullptr;
};

struct TestWorld {
  static constexpr double kFrame = 0.1;

  Director director;
  std::shared_ptr<Scene> scene;
  PhysicsWorld* world = nullptr;

  TestWorld() {
    scene = Node::create<Scene>();
    auto w = std::make_shared<PhysicsWorld>();
    world = w.get();
    scene->addComponent(std::move(w));
    director.replaceScene(scene);
    director.step();
  }

  // A node at `pos` under `parent` whose body has the given shapes; dynamic bodies weigh `mass`.
  static BodyNode add(Node& parent, Vec2 pos, BodyType type, std::initializer_list<ShapeDef> shapes, double mass = 1) {
    BodyNode out;
    out.node = Node::create();
    out.node->setPosition(pos);
    auto body = std::make_shared<PhysicsBody>(type);
    out.body = body.get();
    body->setMass(mass);
    for (const ShapeDef& s : shapes) body->addShape(s);
    out.node->addComponent(std::move(body));
    parent.addChild(out.node);
    return out;
  }

  static ShapeDef box(Size size, int tag, CollisionMasks masks, Vec2 offset = {}) {
    return {.geometry = BoxShape{.size = size, .offset = offset}, .tag = tag, .masks = masks};
  }

  void frame() { world->step(kFrame); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

}  // namespace eng::test
