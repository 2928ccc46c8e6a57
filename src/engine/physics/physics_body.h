#pragma once
// The physics presence of one node: a body with shapes, in the world of the node's scene while the
// node is in the running scene. The body follows every move of its node (its own, an ancestor's, an
// action's) as a displacement that keeps its velocity and contacts; the node follows the body only
// when asked (placeNodeOnBody). Shapes ignore the node's scale and mirroring but turn with it.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/node.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
namespace phys {
struct ShapeRecord;
}

class PhysicsBody : public Component {
 public:
  explicit PhysicsBody(BodyType type = BodyType::Dynamic);
  ~PhysicsBody() override;
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // ---- shapes ----
  ShapeId addShape(ShapeDef def);
  void removeShape(ShapeId id);
  void removeShapesByTag(int tag);
  void removeAllShapes();
  // New masks end the shape's contacts: its next meetings begin afresh.
  void setShapeMasks(ShapeId id, CollisionMasks masks);
  // The tag only names the shape in begin events; contacts go on.
  void setShapeTag(ShapeId id, int tag);
  // The shape's definition, or nullptr when the body has no such shape.
  const ShapeDef* shape(ShapeId id) const;
  std::vector<ShapeId> shapeIds() const;

  // ---- kind ----
  BodyType type() const { return type_; }
  void setType(BodyType type);
  // Fixed whatever the shapes; 1 until set.
  double mass() const { return mass_; }
  void setMass(double mass);
  bool isGravityEnabled() const { return gravity_; }
  void setGravityEnabled(bool on);
  // A disabled body takes part in no contact at once; enabling it again makes every meeting new.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);

  // ---- motion: pixels and seconds of simulation time ----
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // Changes the velocity by impulse / mass.
  void applyImpulse(Vec2 impulse);
  // Adds a force that acts until resetForces.
  void applyForce(Vec2 force);
  void resetForces();
  Vec2 force() const { return force_; }

  // ---- place ----
  // The body's origin in scene coordinates: the node's anchor, moved by physics since.
  Vec2 position() const;
  // Moves the node (in its parent) onto the body, without moving the body.
  void placeNodeOnBody();
  bool isInWorld() const { return world_ != nullptr; }
  Node* node() const { return node_; }
  PhysicsWorld* world() const { return world_; }

  void onEnter(Node& node) override;
  void onExit(Node& node) override;
  void onDispose(Node& node) override;

 private:
  friend class PhysicsWorld;
  using Record = phys::ShapeRecord;

  Record* find(ShapeId id) const;
  // Creates the solver's body, or catches up with what changed while the world was stepping.
  void build();
  void buildShape(Record& r);
  void unbuildShape(Record& r);
  void removeRecord(size_t index);
  void leaveWorld();
  // Called by the world.
  void joinWorld(PhysicsWorld& world);
  void detachFromWorld();
  void syncToNode();
  void applyStepForce();
  void stepForceCleared() { appliedForce_ = {}; }
  void fixMass();
  bool worldIsStepping() const;
  Vec2 nodeAnchorInScene() const;
  double nodeRotationInScene() const;

  Node* node_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;  // owned by the world's solver
  BodyType type_;
  double mass_ = 1;
  bool gravity_ = true;
  bool enabled_ = true;
  Vec2 velocity_;  // kept while the body is out of the world
  Vec2 force_;
  // What the solver holds of our forces in the running sub-step, in its own float units, so that
  // clearing forces inside a contact callback can take it back exactly.
  struct {
    float x = 0, y = 0;
  } appliedForce_;
  std::vector<std::unique_ptr<Record>> shapes_;
  std::vector<b2Fixture*> deadFixtures_;  // shapes removed during a step
  bool pending_ = false;                  // changes made during a step wait for its end
  // Where the node's anchor was at the last sync, in scene coordinates.
  Vec2 syncedPosition_;
  double syncedRotation_ = 0;
};

}  // namespace eng
