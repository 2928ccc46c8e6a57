#pragma once
// Mechanisms: map elements that act on the hero when he touches their sensor. The tutorial trigger
// asks the host for one tutorial step, the spring throws the hero, and the rope is a zip line he
// grabs, hangs from and slides along until he jumps off or reaches its end post.

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/physics_body.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "fight/entities/fight_object.h"
#include "fight/rules/collision_type.h"
#include "stage/map_records.h"

namespace eng {
class TiledSprite;
class Sprite;
}  // namespace eng

namespace game {

// How a mechanism is built: the element record's values, and what each kind fills in before the
// base is built. Absent sizes are 32 x 32; a given 0 stays 0.
struct MachineParams {
  std::optional<double> width, height;
  std::optional<double> offsetX, offsetY;
  std::optional<CollisionType> bodyType;  // (mechanism body)
  std::optional<std::string> picName;     // ("#Thing0001.png")
  std::shared_ptr<eng::Node> picObj;
  std::optional<double> picOffsetX, picOffsetY;  // (half the box size)
  // tutorial trigger
  std::optional<int64_t> GuidInd;
  std::optional<int64_t> para;
  // spring
  std::optional<eng::Vec2> SpringImpulse;
  std::optional<double> RotateInfo;  // degrees
  // rope
  std::optional<double> LineWidth;
  std::optional<double> LineHeight;

  // The values an element record carries.
  static MachineParams fromRecord(const ElementRecord& record);
};

// One mechanism of any kind: its body, picture and sensor.
class BasicMachines : public eng::Node, public FightObject, public PlayerTrigger {
 public:
  explicit BasicMachines(MachineParams params);

  // Rebuilds the picture from `Infos`.
  void addView();
  void catchPlayer(PlayerRoles& /*hero*/) override {}

  eng::PhysicsBody* physicsBody() const { return body; }

  MachineParams Infos;
  eng::PhysicsBody* body = nullptr;
  eng::Handle<eng::Node> viewPic;
  eng::ShapeId catchRange;

 protected:
  eng::ShapeId addSensor(eng::Size size, eng::Vec2 at, CollisionType tag);
};

// An invisible column that shows one tutorial step, once.
class GuidMachines : public BasicMachines {
 public:
  explicit GuidMachines(MachineParams params);
  void catchPlayer(PlayerRoles& hero) override;

  std::optional<int64_t> GuidInd;
  int64_t para = 1;

 private:
  bool fired_ = false;
};

// A mushroom that throws the hero once by its impulse, with the follow camera.
class SpringMachines : public BasicMachines {
 public:
  explicit SpringMachines(MachineParams params);
  void catchPlayer(PlayerRoles& hero) override;
  // The throw of any body; `hero` is the hero when it is one. `preview` skips the move into the
  // launch point, the picture's animation and the test of `CanStopCarmer`.
  void throwBody(eng::Node& target, eng::PhysicsBody& targetBody, PlayerRoles* hero, bool preview);
  // The editor's flight-curve preview: replaces any running preview cycle with a new one.
  void FlushEditView();
  // The launch point in scene coordinates.
  eng::Vec2 launchPoint() const;

  eng::Vec2 SpringImpulse{0, 100};
  double RotateInfo = 0;
  eng::Handle<eng::Node> MoveNode;      // edit mode: the drag handle
  eng::Handle<eng::Node> EditLineView;  // edit mode: the dots of the flight curve

 private:
  eng::Handle<eng::Node> testBody_;  // the running preview cycle's thrown body
};

// A zip line with an end post.
class StropMachines : public BasicMachines, public PlayerTrigger2, public Hangable {
 public:
  explicit StropMachines(MachineParams params);

  void onEnter() override;
  void onExit() override;
  // The hang point under the hero, once a frame.
  void onFrame();
  void MoveLine(eng::Vec2 point);
  void catchPlayer(PlayerRoles& hero) override;
  void catchPlayer2(PlayerRoles& hero) override;
  // Rebuilds the rope from its dragged end post (the editor).
  void FlushEditView();

  double LineWidth = 600;  // at least 1
  double LineHeight = 0;
  double lineRotation = 0;  // radians
  eng::Vec2 CatchPosStart{0, -30};
  eng::Handle<eng::Sprite> EndStrop;
  eng::Handle<eng::TiledSprite> LineView;
  eng::Handle<eng::Node> lineNode;
  eng::ShapeId catchRange2;
  // The editor's record of the element; the rope writes its size into it.
  std::optional<ElementRecord> paraInfo;

 private:
  void turn();
};

// The mechanism of a record's kind, or nothing for another `tp`.
std::shared_ptr<BasicMachines> createMachineByType(int tp, MachineParams params);

}  // namespace game
