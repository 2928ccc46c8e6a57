#pragma once
// A running scene with the fight's physics world, stepped as a run steps it (six times a frame of
// 1/60 s), and bodies made of the fight's shape profiles.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/physics_body.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/director.h"
#include "fight/rules/collision_masks.h"
#include "fight/rules/collision_type.h"

namespace game::test {

struct Shape {
  eng::Size size;
  CollisionType tag;
  eng::CollisionMasks masks;
  eng::Vec2 offset{};
};

struct FightWorld {
  static constexpr double kStep = 6.0 / 60.0;

  eng::Director director;
  std::shared_ptr<eng::Scene> scene = eng::Node::create<eng::Scene>();
  eng::PhysicsWorld* world = nullptr;
  // Begin events as "lowTag x highTag".
  std::vector<std::pair<int, int>> begins;

  FightWorld() {
    auto w = std::make_shared<eng::PhysicsWorld>();
    world = w.get();
    scene->addComponent(std::move(w));
    director.replaceScene(scene);
    director.step();
    world->setContactBeginHandler([this](const eng::ContactBegin& c) {
      begins.emplace_back(std::min(c.a.tag, c.b.tag), std::max(c.a.tag, c.b.tag));
      return true;
    });
  }

  // A body at `pos` with the given shapes; dynamic bodies weigh 1.1 as actors do.
  eng::PhysicsBody& add(eng::Vec2 pos, eng::BodyType type, std::initializer_list<Shape> shapes) {
    auto node = eng::Node::create();
    node->setPosition(pos);
    auto body = std::make_shared<eng::PhysicsBody>(type);
    body->setMass(1.1);
    for (const Shape& s : shapes)
      body->addShape(
          {.geometry = eng::BoxShape{.size = s.size, .offset = s.offset}, .tag = tagOf(s.tag), .masks = s.masks});
    eng::PhysicsBody& ref = *body;
    node->addComponent(std::move(body));
    scene->addChild(node);
    return ref;
  }

  void steps(int n) {
    for (int i = 0; i < n; ++i) world->step(kStep);
  }
  bool met(CollisionType a, CollisionType b) const {
    const std::pair<int, int> pair{std::min(tagOf(a), tagOf(b)), std::max(tagOf(a), tagOf(b))};
    return std::ranges::count(begins, pair) > 0;
  }
};

}  // namespace game::test
