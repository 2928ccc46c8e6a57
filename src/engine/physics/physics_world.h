#pragma once
// The physics world of one scene, as a component of the scene node. The game steps it by hand;
// gravity, velocities and forces are in pixels and seconds of simulation time. Bodies are the
// PhysicsBody components of the nodes in the scene.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/physics/contact.h"
#include "engine/scene/node.h"

class b2World;
class b2Body;

namespace eng {

class PhysicsBody;

namespace phys {
struct ShapeRecord;
class ContactPairs;
class ContactListener;
}  // namespace phys

// One line of a shape's outline, in scene coordinates, for drawing.
struct OutlineSegment {
  Vec2 from;
  Vec2 to;
  Color4B color;
};

class PhysicsWorld : public Component {
 public:
  static constexpr int kSubSteps = 4;
  // Two shapes count as parted only once they are this far apart, so that a small hop on the
  // ground is no new meeting.
  static constexpr double kSkin = 1;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the scene that holds the node, or nullptr.
  static PhysicsWorld* of(const Node& node);

  Vec2 gravity() const { return gravity_; }
  void setGravity(Vec2 g);

  // Moves every body onto its node's latest place, then advances the simulation by dt in
  // sub-steps. Does nothing while paused.
  void step(double dt);
  bool isStepping() const { return stepping_; }
  bool isPaused() const { return paused_; }
  void setPaused(bool paused) { paused_ = paused; }

  void setContactBeginHandler(ContactBeginHandler handler);

  // Takes every body out of the world; their nodes keep them, out of the world, until they enter
  // a scene again.
  void removeAllBodies();
  size_t bodyCount() const { return bodies_.size(); }

  // Every shape's outline as line segments.
  std::vector<OutlineSegment> outlines() const;

  void onEnter(Node& scene) override;
  void onExit(Node& scene) override;
  void onDispose(Node& scene) override;

 private:
  friend class PhysicsBody;

  void attach(PhysicsBody& body);
  void detach(PhysicsBody& body);
  void forgetShape(const phys::ShapeRecord& shape);
  // A body removed during a step stays in the solver, inert, until the step ends.
  void bury(b2Body* body);
  b2World& solver() { return *solver_; }
  void attachSubtree(Node& node);
  void finishStep();

  // Declared before the solver, which holds the listener until its end.
  std::unique_ptr<phys::ContactPairs> pairs_;
  std::unique_ptr<phys::ContactListener> listener_;
  std::unique_ptr<b2World> solver_;
  std::vector<PhysicsBody*> bodies_;
  std::vector<b2Body*> buried_;
  Vec2 gravity_{0, -80};
  bool paused_ = false;
  bool stepping_ = false;
};

}  // namespace eng
