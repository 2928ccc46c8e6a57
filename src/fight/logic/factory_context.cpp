/*
 * Connects the run model to the entity factories: context() gathers what they read, and each
 * create method makes a factory for that one call and passes its arguments on. The next call
 * therefore sees any change of host, level factors or hero made in between.
 */
#include "fight/logic/fight_logic.h"

namespace game {

// The host pointer, factors, hero handle and BossAtkLv are taken as they stand, so _delegate has
// to be set before entities are created. Talents, ground and generator go by address:
// createUnitMapByType moves the model's own ground state on, and the context must not outlive the
// model.
FactoryContext FightLogic::context() {
  return FactoryContext{
      ._delegate = _delegate,
      .EnemyAddAtkVals = EnemyAddAtkVals,
      .EnemyAddHpVals = EnemyAddHpVals,
      .HeroSkillInfos = &HeroSkillInfos,
      .ground = &ground,
      .random = &random_,
      .hero = playerInfo,
      .BossAtkLv = BossAtkLv,
  };
}

std::shared_ptr<BasicMapUnits> FightLogic::createUnitMapByType(GroundRecord record) {
  return factory().createUnitMapByType(std::move(record));
}
std::shared_ptr<BasicMapUnits> FightLogic::createFUnitMap(GroundRecord record) {
  return factory().createFUnitMap(std::move(record));
}
std::shared_ptr<CoinTools> FightLogic::createCoins(const ElementRecord& record) {
  return factory().createCoins(record);
}
std::shared_ptr<eng::Node> FightLogic::createGameTools(const ElementRecord& record) {
  return factory().createGameTools(record);
}
std::shared_ptr<BasicPitfalls> FightLogic::createPitfall(const ElementRecord& record) {
  return factory().createPitfall(record);
}
std::shared_ptr<EnemyRoles> FightLogic::createEnemy(std::optional<int> id, std::optional<int64_t> para, bool noPatrol) {
  return factory().createEnemy(id, para, noPatrol);
}
BossMade FightLogic::createEnemyBoss(const BossRecord& record) { return factory().createEnemyBoss(record); }
std::shared_ptr<PetRoles> FightLogic::createPet(std::optional<int> id) { return factory().createPet(id); }
std::shared_ptr<eng::Node> FightLogic::createMachines(const ElementRecord& record) {
  return factory().createMachines(record);
}
std::shared_ptr<GetTagls> FightLogic::createTargets(const ElementRecord& record) {
  return factory().createTargets(record);
}

}  // namespace game
