#pragma once
// One actor row: the armature an actor is drawn with, the movement and playback speed of each of
// its states, the armature's scale and placement, the body's size, placement and tag, and for the
// hero its hitboxes and hit effects. Absent keys are empty optionals; their readers choose the
// default.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"
#include "fight/rules/collision_type.h"

namespace game {

// The movement of a state that may be a combo: one name, or the names of the steps in order.
using MovementNames = std::variant<std::string, std::vector<std::string>>;

// The hit effect of one attack step: the named effect is played on the hero at `pos`, `times`
// seconds after the step's hitbox.
struct AttackEffect {
  std::string name;
  eng::Vec2 pos;
  double times = 0;
};

// The hit effects of one attack kind, one entry per step; `vpos` is where the hanging attack's
// hitbox starts.
struct AttackEffects {
  std::vector<AttackEffect> steps;
  std::optional<eng::Vec2> vpos;
};

struct ActorRow {
  std::string amtConfigName;
  std::optional<double> Scale;
  std::optional<eng::Vec2> offset;  // only its y is read
  std::optional<eng::Size> bodySize;
  std::optional<eng::Vec2> bodyPos;
  std::optional<CollisionType> bodyTag;
  std::optional<eng::Vec2> catchPos;  // only its y is read

  // ---- movements and speeds, by state ----
  std::optional<std::string> waiteAmtName;
  std::optional<double> waiteAmtSpeed;
  std::optional<std::string> runAmtName;
  std::optional<double> runAmtSpeed;
  std::optional<std::string> walkAmtName;
  std::optional<double> walkAmtSpeed;
  std::optional<MovementNames> attackAmtName;
  std::optional<double> attackAmtSpeed;
  std::optional<MovementNames> jattackAmtName;
  std::optional<double> jattackAmtSpeed;
  std::optional<MovementNames> chattackAmtName;
  std::optional<double> chattackAmtSpeed;
  std::optional<std::string> jumpAmtName;
  std::optional<double> jumpAmtSpeed;
  std::optional<std::string> sjumpAmtName;
  std::optional<double> sjumpAmtSpeed;
  std::optional<std::string> downAmtName;
  std::optional<double> downAmtSpeed;
  std::optional<std::string> sdownAmtName;
  std::optional<double> sdownAmtSpeed;
  std::optional<std::string> platAmtName;
  std::optional<double> platAmtSpeed;
  std::optional<std::string> splatAmtName;
  std::optional<double> splatAmtSpeed;
  std::optional<std::string> flyAmtName;
  std::optional<double> flyAmtSpeed;
  std::optional<std::string> catchAmtName;
  std::optional<double> catchAmtSpeed;
  std::optional<std::string> skillAmtName;
  std::optional<double> skillAmtSpeed;
  std::optional<std::string> hitAmtName;
  std::optional<double> hitAmtSpeed;
  std::optional<std::string> deadAmtName;
  std::optional<double> deadAmtSpeed;
  std::optional<std::string> winAmtName;
  std::optional<double> winAmtSpeed;
  std::optional<std::string> saveAmtName;
  std::optional<std::string> readyAmtName;
  std::optional<std::string> atkbackAmtName;
  std::optional<std::string> jumpRpAmtName;
  std::optional<std::string> castingAmtName;
  std::optional<double> castingAmtSpeed;

  // ---- the hero's attacks and effects ----
  std::optional<eng::Vec2> fightRange;
  std::optional<std::vector<int>> fightId;
  std::optional<std::vector<int>> atkViewType;
  std::optional<int> BulletNum;
  std::optional<AttackEffects> FightEfInfo;
  std::optional<AttackEffects> JFightEfInfo;
  std::optional<AttackEffects> CFightEfInfo;
  std::optional<eng::Vec2> ParkourPos;
  std::optional<eng::Vec2> ShieldPos;
  std::optional<int> skillId;
  std::optional<std::string> skillSound;
  std::optional<std::string> atkSound;

  // ---- enemies, bosses and pets ----
  std::optional<int> enemyId;
  std::optional<bool> isCanTouchBody;
  std::optional<int> moveType;
  std::optional<eng::Vec2> fightPos;
  std::optional<eng::Vec2> BloodPos;
};

// A table of actor rows by number.
using ActorTable = std::map<int, ActorRow>;

}  // namespace game
