#pragma once
// The common enemies of a run: actors that stand on the map and come towards the hero with the
// ground. They notice the hero with a trigger sensor, show a warning icon, attack with an enemy
// projectile, take the hero's hits with a hit effect chosen by the attacker, and die with a blood
// effect, a short death jump, a drop and one step (or the end) of the kill combo.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/physics_types.h"
#include "engine/scene/handle.h"
#include "fight/entities/actor_row.h"
#include "fight/entities/basic_roles.h"
#include "fight/entities/fight_object.h"

namespace game {

// The kill id of an enemy made without one: the bosses' summoned minions.
inline constexpr int kMinionEnemyId = 101000;

// The thirteen kinds, by enemy id.
enum class EnemyKind {
  Enemy_ShiBie1 = 1,
  Enemy_ShiBie2,
  Enemy_Bat,
  Enemy_Ligu,
  Enemy_Kouzh,
  Enemy_Laott,
  Enemy_Zelw,
  Enemy_Quy,
  Enemy_Dazz,
  Enemy_Rouzz,
  Enemy_Haihz,
  Enemy_Zongz,
  Enemy_Guancai,
};

// The parameter record of an enemy: a copy of its actor row and what the factory (or a summoning
// boss) puts in. Absent values take the enemy's defaults.
struct EnemyParams {
  ActorRow row;
  std::optional<double> hp;              // 30
  std::optional<double> courage;         // 20
  std::optional<std::string> DropInfos;  // absent: the drop's own default
  std::optional<double> AtkInfos;        // 10
  std::optional<int64_t> para;           // a placed drop id: the drop text becomes "<para>-1"
  std::optional<double> catchRange;      // half the sensor's width: 300
  std::optional<bool> canCatch;          // false builds no sensor
  std::optional<int> EnemyId;            // kMinionEnemyId
};

// What a common enemy's attack launches: an enemy projectile as a child of the enemy.
enum class EnemyShot {
  Swipe,      // Enemy1Bullets, flight 1, at (0, 50)
  Shot1,      // Enemy1Bullets, flight 2, at (0, 120)
  Shot2,      // Enemy2Bullets, flight 2, at (0, 120)
  Blast,      // Enemy3Bullets at (0, 120), removed 0.5 s later
  DamageBox,  // Enemy4Bullets at (30, 140), living 3 s
};

// What sets the kinds that share one class apart: hovering, the sensor, the attack.
struct EnemyKindTraits {
  std::optional<EnemyKind> kind;
  bool hovers = false;
  std::optional<double> sensorHalfWidth;  // overrides the record's catchRange
  std::optional<EnemyShot> shot;          // absent: the attack launches nothing
  double shotDelay = 0.3;
  std::optional<double> repeat;  // seconds until the attack runs again
  bool sendsAttack = false;      // the attack sends ptFight itself
  bool rush = false;             // moves 1000 px left in 2 s at each attack
  bool destroysItself = false;   // the bat: the base's death at 0.5 s, outside the machine
};

// A common enemy: the shared behaviour of every kind, and the whole of the kinds that differ only
// in their traits.
class EnemyRoles : public BasicRoles, public Hittable, public PlayerTrigger {
 public:
  // The plain enemy (ids outside 1 to 13). Kinds are made with createEnemyOfKind.
  static std::shared_ptr<EnemyRoles> create(EnemyParams params);

  explicit EnemyRoles(EnemyParams params, EnemyKindTraits traits = {});

  // damage absent counts 1; noJump drops the death jump; efType (absent 1) picks the hit effect.
  void ToHit(const HitArgs& args) override;
  // The hero touched the sensor (the contact dispatch calls it a frame later, once).
  void catchPlayer(PlayerRoles& hero) override;
  void attack() override;
  virtual void doAttack();
  void dead(std::optional<bool> noFade = std::nullopt) override;

  void onEnter() override;
  void onExit() override;
  // Places the node on its body while the host has a physics world.
  virtual void onFrame(double dt);

  // The kind, for enemies of ids 1 to 13.
  std::optional<EnemyKind> kind() const { return kind_; }
  // The sensor while it has not fired.
  bool hasSensor() const { return static_cast<bool>(catchRange); }
  // The sensor's size while it exists.
  std::optional<eng::Size> sensorSize() const;
  // The creation number given last: the first enemy of the process takes 2; never reset.
  static int lastCreationNumber();

  std::optional<std::string> DropInfos;  // the drop text handed to DropItems
  double ScaleInfo = 1;
  eng::Handle<eng::Node> warnPic;
  eng::Handle<eng::Node> BulletNode;

 protected:
  // Hook for kinds: set-up after the base and the enemy's own build.
  void onBuilt() override;
  virtual void onEnemyBuilt() {}

  void showWarning(bool pulse);
  void removeSensor();
  void removeWarning();
  // Launches the projectile of a shot as a child of the enemy.
  void launch(EnemyShot shot);
  // Next frame on the enemy's own node (cancelled by stopAllActions).
  void nextFrame(std::function<void()> fn);
  // How a hit lands on this kind.
  struct HitStyle {
    bool sound = true;          // "EnemyHit" at once
    bool removesIcon = true;    // at the fatal hit (else the death removes it)
    bool drops = true;          // the drop after the fatal hit
    bool heals = true;          // talent 13
    std::optional<int> effect;  // a hit effect whatever the attacker gives
  };
  virtual HitStyle hitStyle() const { return {}; }
  // The fatal and the surviving hit, after the next frame has come.
  void hitLanded(const HitArgs& args);
  void dieOfHit(const HitArgs& args, const eng::Handle<eng::Node>& blood);
  void heal();
  void playHitEffect(int efType);
  void dropHere();
  EntityHost* host() const { return _delegate; }

  EnemyParams params_;
  EnemyKindTraits traits_;
  std::optional<eng::ShapeId> catchRange;  // the sensor shape while it exists
  std::optional<EnemyKind> kind_;
};

// Makes an enemy of class T from the record: T(params, args...), then the actor base's build.
template <class T, class... A>
std::shared_ptr<T> makeEnemy(EnemyParams params, A&&... args) {
  if (!params.row.offset) params.row.offset = eng::Vec2{0, 20};
  ActorRow row = params.row;
  return BasicRoles::create<T>(std::move(row), std::move(params), std::forward<A>(args)...);
}

}  // namespace game
