/*
 * Runs the solver for one scene, converting between pixels and metres at its border. A step first
 * moves each body onto its node, then runs the sub-steps, and only after them destroys buried
 * solver bodies and builds pending ones, because the solver is locked while it steps. The list of
 * bodies holds plain pointers, so a body must be detached before it dies.
 */
#include "engine/physics/physics_world.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/contact_listener.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/shape_outline.h"
#include "engine/physics/shape_record.h"
#include "engine/physics/units.h"

namespace eng {

using phys::toMeters;
using phys::toPixels;

namespace {

// The solver's defaults; the sub-steps do the rest.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Color4B outlineColor(BodyType type, bool enabled) {
  if (!enabled) return {128, 128, 128, 160};
  switch (type) {
    case BodyType::Dynamic:
      return {80, 255, 80, 255};
    case BodyType::Kinematic:
      return {80, 160, 255, 255};
    case BodyType::Static:
      return {255, 200, 60, 255};
  }
  return {};
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : pairs_(std::make_unique<phys::ContactPairs>()),
      listener_(std::make_unique<phys::ContactListener>(*pairs_)),
      solver_(std::make_unique<b2World>(b2Vec2_zero)) {
  // With 100 pixels to the metre, the default of -80 becomes -0.8.
  solver_->SetGravity(toMeters(gravity_));
  // Setting gravity does not wake a sleeping body, so with sleeping allowed a resting one could
  // miss the change.
  solver_->SetAllowSleeping(false);
  solver_->SetContinuousPhysics(true);
  solver_->SetContactFilter(listener_.get());
  solver_->SetContactListener(listener_.get());
}

// Detaches the bodies while the solver and the pairs still exist; the members are destroyed after
// this.
PhysicsWorld::~PhysicsWorld() { removeAllBodies(); }

PhysicsWorld* PhysicsWorld::of(const Node& node) {
  const Node* root = &node;
  while (root->parent()) root = root->parent();
  return root->component<PhysicsWorld>();
}

void PhysicsWorld::setGravity(Vec2 g) {
  gravity_ = g;
  solver_->SetGravity(toMeters(g));
}

void PhysicsWorld::setContactBeginHandler(ContactBeginHandler handler) { listener_->setHandler(std::move(handler)); }

void PhysicsWorld::step(double dt) {
  // Written as a negation so that a NaN is turned away too; the stepping flag stops a step called
  // from within a step.
  if (paused_ || stepping_ || !(dt > 0)) return;
  for (PhysicsBody* b : bodies_) b->syncToNode();
  stepping_ = true;
  const float h = static_cast<float>(dt / kSubSteps);
  listener_->setSubStep(h);
  for (int i = 0; i < kSubSteps; ++i) {
    // Bodies may leave the world inside the solver's step, never during these loops.
    for (size_t k = 0; k < bodies_.size(); ++k) bodies_[k]->applyStepForce();
    // The solver drops applied forces at the end of its step, which is why they are applied again
    // in each sub-step.
    solver_->Step(h, kVelocityIterations, kPositionIterations);
    for (size_t k = 0; k < bodies_.size(); ++k) bodies_[k]->stepForceCleared();
    pairs_->dropParted(toMeters(kSkin));
  }
  // Cleared first, so that isStepping() is already false while pending bodies are built.
  stepping_ = false;
  finishStep();
}

void PhysicsWorld::finishStep() {
  for (b2Body* b : buried_) solver_->DestroyBody(b);
  buried_.clear();
  for (size_t k = 0; k < bodies_.size(); ++k)
    if (bodies_[k]->pending_) bodies_[k]->build();
}

void PhysicsWorld::removeAllBodies() {
  // A copy, since detach erases from the list being walked.
  auto all = bodies_;
  for (PhysicsBody* b : all) detach(*b);
  pairs_->clear();
}

void PhysicsWorld::attach(PhysicsBody& body) {
  if (body.world_ == this) return;
  if (body.world_) body.world_->detach(body);
  bodies_.push_back(&body);
  body.joinWorld(*this);
}

void PhysicsWorld::detach(PhysicsBody& body) {
  if (body.world_ != this) return;
  body.detachFromWorld();
  std::erase(bodies_, &body);
}

void PhysicsWorld::forgetShape(const phys::ShapeRecord& shape) { pairs_->forget(shape); }

void PhysicsWorld::bury(b2Body* body) { buried_.push_back(body); }

// Children are visited even when the node itself is not running; attach ignores a body already in
// this world.
void PhysicsWorld::attachSubtree(Node& node) {
  if (node.isRunning())
    if (auto* body = node.component<PhysicsBody>()) attach(*body);
  for (auto& child : node.children()) attachSubtree(*child);
}

void PhysicsWorld::onEnter(Node& scene) {
  // Bodies of a scene that is already running were there before their world.
  attachSubtree(scene);
}

void PhysicsWorld::onExit(Node&) { removeAllBodies(); }

void PhysicsWorld::onDispose(Node&) { removeAllBodies(); }

std::vector<OutlineSegment> PhysicsWorld::outlines() const {
  std::vector<OutlineSegment> out;
  for (const PhysicsBody* b : bodies_) {
    if (!b->body_) continue;
    const b2Transform& xf = b->body_->GetTransform();
    Color4B color = outlineColor(b->type_, b->enabled_);
    for (const auto& r : b->shapes_) {
      std::vector<Vec2> points = shapeOutline(r->def.geometry);
      for (size_t i = 0; i < points.size(); ++i) {
        // The transform works in metres, so each point goes there and back. The modulo closes the
        // chain: four corners give four segments, the last from 3 to 0.
        Vec2 p = toPixels(b2Mul(xf, toMeters(points[i])));
        Vec2 q = toPixels(b2Mul(xf, toMeters(points[(i + 1) % points.size()])));
        out.push_back({.from = p, .to = q, .color = color});
      }
    }
  }
  return out;
}

}  // namespace eng
