#pragma once
// The factories that turn map records and actor rows into the entities of a run. They work on a
// context: the host handed to what they build, the run's level factors, the hero's talents and
// the ground builder's state. The rules model calls them with its own context; the stage-module
// editor builds its preview with a context of its own (no factors, no talents, its own ground).

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "fight/entities/entity_host.h"
#include "stage/map_records.h"
#include "stage/type_tables.h"

namespace eng {
class Node;
class Random;
}  // namespace eng

namespace game {

class BasicMapUnits;
class CoinTools;
class BasicPitfalls;
class EnemyRoles;
class EnemyBossRoles;
class PetRoles;
class PlayerRoles;
class GetTagls;
struct ToolParams;

// Talent ids of the hero, as the factories and the rules read them.
enum class Talent {
  TrapDamageCut = 2,
  LongerPowerUps = 4,
  EnemyDamageCut = 5,
  LongerPowerUps2 = 7,
  ThirdJump = 10,
  Stomp = 11,
};

// The ground builder's state: the piece made last (a destroyed one counts as none), its type and
// height, and the picture set written into every ground record.
struct GroundBuilder {
  eng::Handle<BasicMapUnits> OldMapUnit;
  FightMapTypeData OldMapType = FightMapTypeData::Flat;
  double MapHeight = 0;
  int MapUnitPicInd = 1;
};

// What a factory reads of its caller. Absent factors count as 1, absent talents as none.
struct FactoryContext {
  EntityHost* _delegate = nullptr;
  std::optional<double> EnemyAddAtkVals;
  std::optional<double> EnemyAddHpVals;
  const std::map<int, double>* HeroSkillInfos = nullptr;
  GroundBuilder* ground = nullptr;  // required by the ground factories
  eng::Random* random = nullptr;    // required by createGameTools
  eng::Handle<PlayerRoles> hero;    // the hero a new pet follows
  std::optional<int> BossAtkLv;
};

// The boss and what the boss panel shows of it.
// The row of the boss table a boss number brings on: numbers above the boss base count from it,
// and an unknown number brings boss 1.
int bossRowOf(int64_t bossInd);

struct BossMade {
  std::shared_ptr<EnemyBossRoles> boss;
  std::string portrait;
  std::string name;
  std::optional<int64_t> Lv;
  std::optional<double> hp;
};

class EntityFactory {
 public:
  explicit EntityFactory(FactoryContext context) : ctx_(context) {}

  // A ground piece with its edges against the piece before it; moves the builder state on.
  std::shared_ptr<BasicMapUnits> createUnitMapByType(GroundRecord record) const;
  // A ground piece without edges, leaving the builder state alone (the run-in behind the start).
  std::shared_ptr<BasicMapUnits> createFUnitMap(GroundRecord record) const;
  // The caller sets the `_delegate` of coins and power-ups.
  std::shared_ptr<CoinTools> createCoins(const ElementRecord& record) const;
  // A power-up, a treasure bag, a chest key, or nothing for another `tp`.
  std::shared_ptr<eng::Node> createGameTools(const ElementRecord& record) const;
  std::shared_ptr<BasicPitfalls> createPitfall(const ElementRecord& record) const;
  std::shared_ptr<EnemyRoles> createEnemy(std::optional<int> id, std::optional<int64_t> para = std::nullopt,
                                          bool noPatrol = false) const;
  BossMade createEnemyBoss(const BossRecord& record) const;
  // A pet following the context's hero, or nothing for an unknown id.
  std::shared_ptr<PetRoles> createPet(std::optional<int> id) const;
  // A rope, a spring or a tutorial trigger, or nothing for another `tp`.
  std::shared_ptr<eng::Node> createMachines(const ElementRecord& record) const;
  std::shared_ptr<GetTagls> createTargets(const ElementRecord& record) const;

  // The value of a talent of the context, or nothing.
  std::optional<double> talent(Talent id) const;

 private:
  FactoryContext ctx_;
};

// A coin of a type without a body, with the picture of its type: what a map record and a drop make.
ToolParams batchCoinParams(int coinType);

}  // namespace game
