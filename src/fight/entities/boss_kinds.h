#pragma once
// The twelve boss kinds: one class over a table. Each kind keeps the boss's cycle and patterns and
// adds its attack, one of three: aimed shots at the hero's area, summoned minions, or a wind-up
// and a blast.

#include <memory>
#include <optional>
#include <string_view>

#include "fight/entities/boss_roles.h"
#include "fight/entities/enemy_roles.h"

namespace game {

// The kinds, by boss index.
enum class BossKind {
  EnemyBoss_Shibie = 1,
  EnemyBoss_Laozz,
  EnemyBoss_Xuezz,
  EnemyBoss_Jinp,
  EnemyBoss_Wannn,
  EnemyBoss_Jigs,
  EnemyBoss_Feis,
  EnemyBoss_Gmy,
  EnemyBoss_Jtsx,
  EnemyBoss_Yuanhun,
  EnemyBoss_Danghu,
  EnemyBoss_Zhujy,
};

enum class BossAttack { Aimed, Summon, Blast };

// What one kind does in its attack.
struct BossKindInfo {
  BossKind kind;
  std::string_view name;
  BossAttack attack;
  int lowCount = 1, highCount = 3;  // projectiles or minions per attack, both ends included
  double spacing = 0.1;             // the i-th comes 0.2 + spacing × i s after the attack
  int projectile = 0;               // BossFire<n>Bullets of aimed shots and the blast
  int minion = 0;                   // the enemy id of a summon
  bool markSummoned = false;        // minions counted as no kill
  bool minionOnRunLayer = false;    // the 2.5 s removal is booked on the run layer
  double costPerMinion = 0;         // forced damage to itself per minion
  bool noVulnerablePass = false;    // repeats its attack pass without end
};

// The row of a boss index 1 to 12; any other index gives kind 1's.
const BossKindInfo& bossKindInfo(int index);

// How far past the left edge of the screen a minion goes before it is removed.
inline constexpr double kMinionRemoveMargin = 100;
// A minion's life.
inline constexpr double kMinionLife = 2.5;

// A boss of one kind.
class EnemyBossKind : public EnemyBossRoles {
 public:
  EnemyBossKind(BossParams params, const BossKindInfo& info);

  void HitLogic() override;
  void doFight() override;
  const BossKindInfo& info() const { return info_; }

 private:
  void fireAimed(int i);
  void summon(int i);
  void blast();

  const BossKindInfo& info_;
};

// The boss of the index (1 to 12; any other index kind 1). The caller places it, adds it to the
// boss layer, sets `EnemyId` and `_delegate`, and calls InitLogic.
std::shared_ptr<EnemyBossRoles> createBossOfKind(int index, BossParams params);

}  // namespace game
