#pragma once
// The boss base: the large enemy that closes a boss stage. It repeats a scripted cycle of three
// passes on its own node (move in, attack, charge across the screen while it can be hurt); the
// kinds supply the attack. At 0 hit points it explodes, drops, slows the whole game down for a
// moment and hands the run back to the fight screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/action.h"
#include "engine/scene/handle.h"
#include "fight/entities/actor_row.h"
#include "fight/entities/basic_roles.h"
#include "fight/entities/fight_object.h"

namespace eng {
class FiniteTimeAction;
}

namespace game {

// The parameter record of a boss: a copy of its actor row and what the factory puts in. Absent
// values take the boss's defaults.
struct BossParams {
  ActorRow row;                        // its `moveType` and `fightPos` are read too
  std::optional<double> BossBloodNum;  // hit points: 1000
  std::optional<double> AtkInfos;      // damage to the hero: 10
  std::optional<double> courage;       // 20
  std::optional<int> doFightInd;       // attack pattern: 1
  std::optional<int> getHitInd;        // vulnerable pattern: 1
  std::optional<double> fightDelay;    // seconds after each attack of pattern 1: 1.5
  std::optional<int> AiId;             // the "enemyAi" row: 10001
  std::optional<int> EnemyId;          // 101000 until the factory sets 100000 + index
  std::optional<int> BossAtkLv;        // 0; no behaviour reads it
  // For the boss panel only.
  std::optional<double> hp;
  std::optional<int64_t> Lv;
  std::optional<std::string> name;
};

// Attack counts of one attack pass: `low` to `high`, both included.
struct AttackRange {
  int low = 1;
  int high = 3;
};

// "low-high" of two whole numbers with low not above high; anything else gives 1 to 3.
AttackRange parseTimeAi(const std::optional<std::string>& text);

// The boss base: the cycle of passes, the hits, the death and its hand-over.
class EnemyBossRoles : public BasicRoles, public Hittable {
 public:
  using Steps = std::vector<std::shared_ptr<eng::FiniteTimeAction>>;

  static constexpr eng::Size kBodySize{350, 400};
  static constexpr double kDeathTimeScale = 0.2;

  explicit EnemyBossRoles(BossParams params);
  // The body box is 350 x 400, centred, whatever the row says.
  static ActorRow prepareRow(ActorRow row);

  // Starts the behaviour; the fight screen calls it once after placing the boss.
  virtual void InitLogic() { MoveLogic(); }
  void MoveLogic();
  void FightLogic();
  virtual void HitLogic();
  // The reaction to a hit that did not kill.
  void BeHitLogic();
  // One attack, each kind's own; nothing while canFight is false.
  virtual void doFight() = 0;

  Steps getMoveData(int pattern);
  Steps getFightData(int pattern);
  Steps getHitData(int pattern);

  void startFight() { canFight = true; }
  void stopFight() { canFight = false; }
  void addPhysics();
  void removePhysics();

  // An ordinary hit: hurts only while canAttack. The effect type is ignored.
  void ToHit(const HitArgs& args) override;
  // Damage that hurts in every pass (the boss's own cost of summoning).
  void ToHitForced(double damage);

  void attack() override;
  void dead(std::optional<bool> noFade = std::nullopt) override;

  // The global time scale back to 1: the death's slow motion ends. The fight screen calls it on a
  // restart and on every exit, in case a boss died a moment before.
  static void RestoreTimeScale();
  // The creation number given last: the first boss of the process takes 1000001; never reset.
  static int lastCreationNumber();

  eng::Vec2 fightPos{0, 250};
  int doFightInd = 1;
  int getHitInd = 1;
  int AiId = 10001;
  double DefaultScale = 1;
  int BeHitMaxNum = 3;
  int BeHitNum = 0;
  double fightDelay = 1.5;
  bool canFight = false;
  bool canAttack = false;
  bool IsInPhySics = true;
  AttackRange TimeAi;
  int BossAtkLv = 0;
  std::optional<eng::ShapeId> PitfallRange;  // the damage circle of vulnerable pattern 2
  eng::Handle<eng::Node> BossRes;

  // Action tags of the running sequence of each pass.
  static constexpr int MoveLogicAction = 501;
  static constexpr int FightLogicAction = 502;
  static constexpr int HitLogicAction = 503;

 protected:
  void onBuilt() override;
  // Draws a whole number from low to high, both included, from the run's random source.
  int draw(int low, int high);
  // The fight screen's boss layer, fetched afresh.
  eng::Node* bossLayer();
  void setPose(double sx, double sy);
  void setLayerOrder(int z);
  // Runs the steps followed by `then` as one sequence on the boss, under the pass's tag.
  void runPass(Steps steps, std::function<void()> then, int tag);

  BossParams params_;

 private:
  // Time scale, map, dash: the hand-over to the fight screen once the death is done.
  static void handOver(EntityHost* host);
};

}  // namespace game
