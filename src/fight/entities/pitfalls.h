#pragma once
// Traps: hazards placed by trap records. A trap is a node with a picture and one gravity-free body
// carrying a damage shape, a trigger sensor, or both; the contact handlers hurt the hero with the
// owner's `AtkInfos`, then hit the trap, and call `catchPlayer` when the hero enters the sensor.
// What differs between kinds is mostly numbers (sizes, pictures, fall lengths), kept in tables.

#include <memory>
#include <optional>
#include <string>

#include "engine/physics/physics_body.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "fight/entities/fight_object.h"
#include "fight/rules/collision_type.h"
#include "stage/type_tables.h"

namespace game {

// How a trap is built. The factory fills `tp`, `AtkInfos`, `courage` and `Prop_pit` from the
// record and the trap's data row; the kinds set the rest. Absent values take the defaults noted;
// a given 0 is a size like any other.
struct PitfallParams {
  int tp = 0;
  std::optional<double> AtkInfos;          // damage to the hero (1)
  std::optional<double> courage;           // (20)
  std::optional<double> Prop_pit;          // points value (1)
  std::optional<double> width, height;     // base damage box (128 x 64)
  std::optional<double> offsetX, offsetY;  // body shift (64, 32)
  std::optional<CollisionType> bodyType;   // tag of the base damage box (trap damage)
  bool isAttack = false;                   // the base box is a hittable one
  bool IsBatch = false;                    // no picture
  std::shared_ptr<eng::Node> picObj;
  std::optional<std::string> picName;
  std::optional<double> picOffsetX, picOffsetY;  // picture's lower-left corner (128, 64)
  std::optional<int> UnitType;                   // the ball trap's size class
};

// The falling object of the falling kinds: it hurts the hero once and cannot be hit.
class PitfallStone : public eng::Sprite, public FightObject {};

// One trap of any kind: its body and shapes, picture, damage and the once-only trigger.
class BasicPitfalls : public eng::Node, public FightObject, public Hittable, public PlayerTrigger {
 public:
  explicit BasicPitfalls(PitfallParams params);

  // Without a sensor, or once fired: nothing. Else the sensor goes and the effect runs next frame.
  void catchPlayer(PlayerRoles& hero) override;
  // Base form: hit points down by the damage, removed 0.1 s after reaching 0. Fade-out kinds fade.
  void ToHit(const HitArgs& args) override;
  // The triggered effect of kinds with a sensor.
  virtual void playPitfallEf() {}

  eng::PhysicsBody* physicsBody() const { return body; }
  bool isArmed() const { return static_cast<bool>(catchRange); }

  int tp = 0;
  eng::PhysicsBody* body = nullptr;
  eng::Handle<eng::Node> viewPic;
  eng::ShapeId pitfall;     // the damage shape
  eng::ShapeId catchRange;  // the trigger sensor while armed
  eng::Handle<eng::Node> warnPic;
  eng::Handle<PitfallStone> Stone;
  double CoinPointNum = 1;

 protected:
  // The body's origin from the node's anchor: shape offsets are measured from it.
  eng::Vec2 shift() const;
  // Replaces the base shapes by the kind's own.
  void clearShapes();
  eng::ShapeId addDamageBox(eng::Size size, eng::Vec2 at);
  eng::ShapeId addSensorBox(eng::Size size, eng::Vec2 at);
  eng::ShapeId addSensorCircle(double radius);
  // Kinds that vanish after one touch: fade out over 0.5 s, shapes gone next frame.
  bool fadesOnHit = false;
  PitfallParams params_;

 private:
  bool fading_ = false;
  bool removing_ = false;
};

// Spikes: a wide sensor plays the spike animation; the spikes hurt once and fade.
class PrickPitfall : public BasicPitfalls {
 public:
  explicit PrickPitfall(PitfallParams params);
  void playPitfallEf() override;
};

// The snare: the sensor plays its animation and drops the picture; the damage box stays.
class TrapPitfall : public BasicPitfalls {
 public:
  explicit TrapPitfall(PitfallParams params);
  void playPitfallEf() override;
};

// The three falling kinds.
enum class FallKind { Stone, PrickBoard, ZStone };

// A marker on the ground, a pulsing warning high above it, and an object that drops when the hero
// comes within 220 px.
class FallingPitfall : public BasicPitfalls {
 public:
  FallingPitfall(FallKind kind, PitfallParams params);
  void playPitfallEf() override;
  FallKind kind() const { return kind_; }

 private:
  FallKind kind_;
};

class StonePitfall : public FallingPitfall {
 public:
  explicit StonePitfall(PitfallParams params) : FallingPitfall(FallKind::Stone, std::move(params)) {}
};
class PrickBoardPitfall : public FallingPitfall {
 public:
  explicit PrickBoardPitfall(PitfallParams params) : FallingPitfall(FallKind::PrickBoard, std::move(params)) {}
};
class ZStonePitfall : public FallingPitfall {
 public:
  explicit ZStonePitfall(PitfallParams params) : FallingPitfall(FallKind::ZStone, std::move(params)) {}
};

// The flying board: a warning band at its height, then a flight across the screen.
class KBoardPitfall : public BasicPitfalls {
 public:
  explicit KBoardPitfall(PitfallParams params);
  void onEnter() override;
  void playWarnEf();
  void doFightLogic();

 private:
  bool started_ = false;
};

// The rolling log: rolls 1500 px left in 3 s, faster than the ground.
class RollWoodPitfall : public BasicPitfalls {
 public:
  explicit RollWoodPitfall(PitfallParams params);
  void onEnter() override;
  void doFightLogic();

 private:
  bool started_ = false;
};

class FireBasinPitfall : public BasicPitfalls {
 public:
  explicit FireBasinPitfall(PitfallParams params);
};

class KnifeRestPitfall : public BasicPitfalls {
 public:
  explicit KnifeRestPitfall(PitfallParams params);
};

// The nightmare gate: touching it opens the nightmare side map; it goes 1.5 s later in any case.
class GuDingPitfall : public BasicPitfalls {
 public:
  explicit GuDingPitfall(PitfallParams params);
  void playPitfallEf() override;
};

// The trap class of `params.tp`: 1 to 10 their own, anything else spikes.
std::shared_ptr<BasicPitfalls> createPitfallByType(PitfallParams params);

}  // namespace game
