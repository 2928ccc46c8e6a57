#pragma once
// What the contact handlers and the fight screen ask of the things a run places, whatever their
// kind: the host, the once-only guards, and the small capabilities that only some kinds have
// (being hit, being triggered by the hero, flying to the hero). A capability is a class of its
// own; `as<T>` finds it on a node, so "the object has ToHit" reads `as<Hittable>(node)`.

#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace game {

class EntityHost;
class PlayerRoles;

// The base of everything a run places: actors, pick-ups, traps, mechanisms, projectiles, ground.
class FightObject {
 public:
  virtual ~FightObject() = default;

  EntityHost* _delegate = nullptr;  // the hosting screen, which outlives what it hosts

  // Guards that the contact handlers set once: caught, has hurt the hero, triggered.
  bool IsPhyCatch = false;
  bool IsContact = false;
  bool IsCatchPlayer = false;
  bool IsCatchPlayer2 = false;

  std::optional<double> AtkInfos;   // damage dealt to the hero on contact
  std::optional<double> ViewWidth;  // how far the object reaches right of its position
};

// One hit on a target. `efType` is the hero hitbox's hit-effect type (1 to 6); `noJump` keeps a
// stomped enemy from its death jump.
struct HitArgs {
  std::optional<double> damage;
  std::optional<int> efType;
  bool noJump = false;
};

// A target the hero can hurt: enemies, bosses, destructible traps.
class Hittable {
 public:
  virtual ~Hittable() = default;
  virtual void ToHit(const HitArgs& args) = 0;

  std::optional<double> Hp;  // none for targets without hit points
  double HpMax = 0;
  std::optional<int> EnemyId;         // the kind under which kills are counted
  std::optional<int> EnemyCraeteInd;  // creation number: a hitbox hits each number once
  std::optional<double> CourageVal;
  bool IsSum = false;      // a summoned minion: its death counts no kill
  bool IsPerfect = false;  // its death continues the kill combo
};

// A sensor the hero sets off by touching it: warning ranges, trap triggers, springs, ropes,
// tutorial marks.
class PlayerTrigger {
 public:
  virtual ~PlayerTrigger() = default;
  virtual void catchPlayer(PlayerRoles& hero) = 0;
};

// The end post of a rope.
class PlayerTrigger2 {
 public:
  virtual ~PlayerTrigger2() = default;
  virtual void catchPlayer2(PlayerRoles& hero) = 0;
};

// A pick-up that can be pulled to the hero: `dash` true pulls it as the dash does, at once and
// faster; false starts the ordinary magnet pull.
class Magnetic {
 public:
  virtual ~Magnetic() = default;
  virtual void BeMagnet(bool dash = false) = 0;
  bool IsMagnet = false;
};

// A rope the hero hangs on: the hang point on it (from the rope's position, in the rope's parent's
// space, sliding along its slope) and the slope, height over width.
class Hangable {
 public:
  virtual ~Hangable() = default;
  eng::Vec2 CatchPos;
  double LineRot = 0;
};

// The capability T of a node, or nullptr.
template <class T>
T* as(eng::Node* node) {
  return dynamic_cast<T*>(node);
}

}  // namespace game
