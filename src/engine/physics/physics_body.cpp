/*
 * Mirrors a node's shapes into a Box2D body and carries motion between the two. Shape records are
 * the lasting state: they outlive the solver's body, which build makes from them on joining a
 * world and detachFromWorld takes down again. Box2D forbids structural changes while it steps, so
 * such calls made then alter the records or fields, raise pending_ and leave the solver's part to
 * a later build. Node moves reach the body as differences from the last synced place, and
 * placeNodeOnBody resets that place after moving the node the other way.
 */
#include "engine/physics/physics_body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_split.h"
#include "engine/physics/shape_record.h"
#include "engine/physics/units.h"

namespace eng {

using phys::ShapeRecord;
using phys::toMeters;
using phys::toPixels;
using phys::toRadians;

namespace phys {
ShapeRecord* recordOf(const b2Fixture* fixture) {
  return fixture ? reinterpret_cast<ShapeRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}
}  // namespace phys

namespace {

// The solver merges corners closer than a quarter pixel and needs some area; below these a shape
// is kept but touches nothing.
constexpr double kWeld = 0.5;
constexpr double kMinArea = 0.25;

uint64_t nextShapeId() {
  // One counter for all bodies, starting at 1, keeps ids unique across bodies, which the keys of
  // the met pairs depend on.
  static uint64_t last = 0;
  return ++last;
}

b2BodyType solverType(BodyType t) {
  switch (t) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

PhysicsBody::PhysicsBody(BodyType type) : type_(type) {}

PhysicsBody::~PhysicsBody() { leaveWorld(); }

// ---- life ----

void PhysicsBody::onEnter(Node& node) {
  node_ = &node;
  if (PhysicsWorld* w = PhysicsWorld::of(node)) w->attach(*this);
}

void PhysicsBody::onExit(Node&) { leaveWorld(); }

void PhysicsBody::onDispose(Node&) {
  leaveWorld();
  node_ = nullptr;
}

void PhysicsBody::leaveWorld() {
  if (world_) world_->detach(*this);
}

bool PhysicsBody::worldIsStepping() const { return world_ && world_->isStepping(); }

void PhysicsBody::joinWorld(PhysicsWorld& world) {
  world_ = &world;
  build();
}

void PhysicsBody::detachFromWorld() {
  if (body_) {
    // Saved before the body goes, so that build can start the next one with the same velocity.
    velocity_ = toPixels(body_->GetLinearVelocity());
    for (auto& r : shapes_) unbuildShape(*r);
    deadFixtures_.clear();  // they go with the body
    body_->GetUserData().pointer = 0;
    if (world_->isStepping()) {
      // A body cannot be destroyed inside the solver's step, so the world takes it over; its
      // pointers are already cleared for callbacks still to come.
      world_->bury(body_);
    } else {
      world_->solver().DestroyBody(body_);
    }
    body_ = nullptr;
  }
  for (auto& r : shapes_) r->built = false;
  appliedForce_ = {};
  pending_ = false;
  world_ = nullptr;
}

void PhysicsBody::build() {
  if (!world_ || !node_) return;
  if (world_->isStepping()) {
    pending_ = true;
    return;
  }
  pending_ = false;
  if (!body_) {
    // The baseline is taken from the same place the body is created at, so the first syncToNode
    // finds no move.
    syncedPosition_ = nodeAnchorInScene();
    syncedRotation_ = nodeRotationInScene();
    b2BodyDef def;
    def.type = solverType(type_);
    def.position = toMeters(syncedPosition_);
    def.angle = toRadians(syncedRotation_);
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = gravity_ ? 1.0f : 0.0f;
    def.enabled = enabled_;
    if (type_ != BodyType::Static) def.linearVelocity = toMeters(velocity_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->solver().CreateBody(&def);
  } else {
    if (body_->GetType() != solverType(type_)) body_->SetType(solverType(type_));
    if (body_->IsEnabled() != enabled_) body_->SetEnabled(enabled_);
  }
  for (b2Fixture* f : deadFixtures_) body_->DestroyFixture(f);
  deadFixtures_.clear();
  for (auto& r : shapes_) {
    if (r->pendingMasks) {
      r->def.masks = *r->pendingMasks;
      r->pendingMasks.reset();
      // Forgetting the pairs lets the next touch raise its event again; Refilter makes Box2D ask
      // ShouldCollide about existing contacts under the new masks.
      world_->forgetShape(*r);
      for (b2Fixture* f : r->fixtures) f->Refilter();
    }
    if (!r->built) buildShape(*r);
  }
  // Last, because Box2D works the mass out from the fixtures when the type changes, and their
  // density of 0 would lose mass_.
  fixMass();
}

void PhysicsBody::buildShape(ShapeRecord& r) {
  // Set even if no fixture results, so a shape too small to collide is not tried again at the next
  // build.
  r.built = true;
  b2FixtureDef fd;
  fd.density = 0;  // the mass is ours, whatever the shapes
  fd.friction = static_cast<float>(r.def.friction);
  fd.restitution = static_cast<float>(r.def.restitution);
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  auto add = [&](const b2Shape& s) {
    fd.shape = &s;
    r.fixtures.push_back(body_->CreateFixture(&fd));
  };
  if (const auto* box = std::get_if<BoxShape>(&r.def.geometry)) {
    if (box->size.width < kWeld || box->size.height < kWeld) return;
    b2PolygonShape s;
    s.SetAsBox(toMeters(box->size.width / 2), toMeters(box->size.height / 2), toMeters(box->offset),
               toRadians(box->rotation));
    add(s);
  } else if (const auto* circle = std::get_if<CircleShape>(&r.def.geometry)) {
    if (circle->radius <= 0) return;
    b2CircleShape s;
    s.m_radius = toMeters(circle->radius);
    s.m_p = toMeters(circle->offset);
    add(s);
  } else if (const auto* poly = std::get_if<PolygonShape>(&r.def.geometry)) {
    // A concave polygon becomes several fixtures with the same record, so touching two pieces is
    // one meeting. No piece may have more than kMaxPolygonCorners corners, the size of the array.
    for (const auto& piece : phys::splitIntoConvex(poly->points, kWeld, kMinArea)) {
      b2Vec2 corners[phys::kMaxPolygonCorners];
      for (size_t i = 0; i < piece.size(); ++i) corners[i] = toMeters(piece[i]);
      b2PolygonShape s;
      s.Set(corners, static_cast<int32>(piece.size()));
      add(s);
    }
  }
}

void PhysicsBody::unbuildShape(ShapeRecord& r) {
  // The fixtures are not destroyed here: with their pointers zeroed, callbacks ignore them until
  // the caller or the body's end disposes of them.
  for (b2Fixture* f : r.fixtures) f->GetUserData().pointer = 0;
  if (world_) world_->forgetShape(r);
  r.fixtures.clear();
  r.built = false;
}

void PhysicsBody::fixMass() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  b2MassData m;
  m.mass = static_cast<float>(mass_);
  // With the centre at the body's origin, lopsided shapes do not shift it. No inertia is needed,
  // as rotation is fixed.
  m.center = b2Vec2_zero;
  m.I = 0;
  body_->SetMassData(&m);
}

// ---- shapes ----

ShapeRecord* PhysicsBody::find(ShapeId id) const {
  for (auto& r : shapes_)
    if (r->id == id.value) return r.get();
  return nullptr;
}

ShapeId PhysicsBody::addShape(ShapeDef def) {
  // Held by pointer, so records stay where they are when shapes_ grows; the fixtures' user data
  // points at them.
  auto r = std::make_unique<ShapeRecord>();
  r->id = nextShapeId();
  r->def = std::move(def);
  r->owner = this;
  ShapeId id{r->id};
  shapes_.push_back(std::move(r));
  if (body_) {
    if (worldIsStepping()) {
      pending_ = true;
    } else {
      buildShape(*shapes_.back());
    }
  }
  return id;
}

void PhysicsBody::removeRecord(size_t index) {
  ShapeRecord& r = *shapes_[index];
  // Copied first, as unbuildShape empties the record's list.
  std::vector<b2Fixture*> fixtures = r.fixtures;
  unbuildShape(r);
  if (body_) {
    if (worldIsStepping()) {
      deadFixtures_.insert(deadFixtures_.end(), fixtures.begin(), fixtures.end());
      pending_ = true;
    } else {
      for (b2Fixture* f : fixtures) body_->DestroyFixture(f);
      fixMass();
    }
  }
  shapes_.erase(shapes_.begin() + static_cast<long>(index));
}

void PhysicsBody::removeShape(ShapeId id) {
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (shapes_[i]->id == id.value) return removeRecord(i);
}

void PhysicsBody::removeShapesByTag(int tag) {
  // Backwards, because an erase shifts the later entries: removing index 2 leaves 0 and 1 in
  // place.
  for (size_t i = shapes_.size(); i-- > 0;)
    if (shapes_[i]->def.tag == tag) removeRecord(i);
}

void PhysicsBody::removeAllShapes() {
  while (!shapes_.empty()) removeRecord(shapes_.size() - 1);
}

void PhysicsBody::setShapeMasks(ShapeId id, CollisionMasks masks) {
  ShapeRecord* r = find(id);
  if (!r) return;
  if (worldIsStepping()) {
    // Until build applies them, def keeps the old masks for the rest of the step; a second call
    // replaces the first.
    r->pendingMasks = masks;
    pending_ = true;
    return;
  }
  r->def.masks = masks;
  r->pendingMasks.reset();
  if (world_) world_->forgetShape(*r);
  for (b2Fixture* f : r->fixtures) f->Refilter();
}

void PhysicsBody::setShapeTag(ShapeId id, int tag) {
  if (ShapeRecord* r = find(id)) r->def.tag = tag;
}

const ShapeDef* PhysicsBody::shape(ShapeId id) const {
  ShapeRecord* r = find(id);
  return r ? &r->def : nullptr;
}

std::vector<ShapeId> PhysicsBody::shapeIds() const {
  std::vector<ShapeId> ids;
  for (auto& r : shapes_) ids.push_back(ShapeId{r->id});
  return ids;
}

// ---- kind ----

void PhysicsBody::setType(BodyType type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  if (worldIsStepping()) {
    pending_ = true;
    return;
  }
  body_->SetType(solverType(type_));
  fixMass();
}

void PhysicsBody::setMass(double mass) {
  // Zero, negative and NaN become 1, so applyImpulse never divides by zero.
  mass_ = mass > 0 ? mass : 1;
  if (!body_) return;
  if (worldIsStepping()) {
    pending_ = true;
  } else {
    fixMass();
  }
}

void PhysicsBody::setGravityEnabled(bool on) {
  gravity_ = on;
  if (body_) body_->SetGravityScale(on ? 1.0f : 0.0f);
}

void PhysicsBody::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Off at once: the contact callback ignores a disabled body's shapes from now on.
  if (world_)
    for (auto& r : shapes_) world_->forgetShape(*r);
  if (!body_) return;
  if (worldIsStepping()) {
    pending_ = true;
  } else {
    body_->SetEnabled(on);
  }
}

// ---- motion ----

Vec2 PhysicsBody::velocity() const { return body_ ? toPixels(body_->GetLinearVelocity()) : velocity_; }

void PhysicsBody::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(toMeters(v));
}

void PhysicsBody::applyImpulse(Vec2 impulse) {
  if (type_ != BodyType::Dynamic) return;
  if (body_) {
    body_->ApplyLinearImpulseToCenter(toMeters(impulse), true);
  } else {
    // Out of the world the division is ours: an impulse of 300 on mass 2 adds 150.
    velocity_ += impulse / mass_;
  }
}

void PhysicsBody::applyForce(Vec2 force) {
  force_ += force;
  // Inside a step the solver already holds this sub-step's forces: add to them.
  if (body_ && type_ == BodyType::Dynamic && world_->solver().IsLocked()) {
    b2Vec2 f = toMeters(force);
    body_->ApplyForceToCenter(f, false);
    // Adds the converted parts as the solver does; converting the total of force_ instead could
    // round differently and leave a remainder.
    appliedForce_.x += f.x;
    appliedForce_.y += f.y;
  }
}

void PhysicsBody::resetForces() {
  force_ = {};
  if (body_ && (appliedForce_.x != 0 || appliedForce_.y != 0)) {
    // The solver's force is exactly what we gave it this sub-step, so this leaves exactly 0.
    body_->ApplyForceToCenter(b2Vec2(-appliedForce_.x, -appliedForce_.y), false);
  }
  appliedForce_ = {};
}

void PhysicsBody::applyStepForce() {
  if (!body_ || type_ != BodyType::Dynamic || !enabled_ || (force_.x == 0 && force_.y == 0)) return;
  b2Vec2 f = toMeters(force_);
  body_->ApplyForceToCenter(f, false);
  // Assigned, not added: this expects the solver's force to be zero when it is called.
  appliedForce_ = {f.x, f.y};
}

// ---- place ----

Vec2 PhysicsBody::nodeAnchorInScene() const {
  Size s = node_->contentSize();
  Vec2 a = node_->anchorPoint();
  // The anchor is a fraction of the size: (0.5, 0.5) on 100 by 40 gives the local point (50, 20).
  return node_->convertToWorldSpace({a.x * s.width, a.y * s.height});
}

double PhysicsBody::nodeRotationInScene() const {
  double r = 0;
  for (const Node* n = node_; n; n = n->parent()) r += n->rotation();
  return r;
}

Vec2 PhysicsBody::position() const {
  if (body_) return toPixels(body_->GetPosition());
  return node_ ? nodeAnchorInScene() : Vec2{};
}

void PhysicsBody::syncToNode() {
  if (!body_ || !node_) return;
  Vec2 p = nodeAnchorInScene();
  double r = nodeRotationInScene();
  if (p == syncedPosition_ && r == syncedRotation_) return;
  // Adding the displacement keeps what physics has moved since: if the anchor went from 100 to 103
  // while the body is at 140, the body goes to 143.
  b2Vec2 to = body_->GetPosition() + toMeters(p - syncedPosition_);
  float angle = body_->GetAngle() + toRadians(r - syncedRotation_);
  body_->SetTransform(to, angle);
  syncedPosition_ = p;
  syncedRotation_ = r;
}

void PhysicsBody::placeNodeOnBody() {
  if (!body_ || !node_) return;
  Vec2 target = toPixels(body_->GetPosition());
  Vec2 now = nodeAnchorInScene();
  if (target != now) {
    Vec2 delta = target - now;
    // Both points are converted and subtracted, so the parent's own position cancels out and its
    // scale counts: 10 scene pixels under a parent scaled by 2 move the node 5.
    if (Node* parent = node_->parent()) delta = parent->convertToNodeSpace(target) - parent->convertToNodeSpace(now);
    node_->setPosition(node_->position() + delta);
  }
  // What the node now says, not what the body says: the next sync must find no move.
  syncedPosition_ = nodeAnchorInScene();
}

}  // namespace eng
