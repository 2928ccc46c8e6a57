/*
 * Fills the table that routes the meeting of two tagged shapes to the rule for it. Small adapters
 * bind the model's handler methods and fit their different parameter lists to the one function
 * type the table stores. BeginCallBack later finds an entry through ContactTable::dispatch, which
 * also tries the pair reversed, so each pair is registered in one order: the tag whose node the
 * handler expects first goes in front.
 */
#include "fight/logic/fight_logic.h"

namespace game {

void FightLogic::InitRangeLogic() {
  using CT = CollisionType;
  using Handler = bool (FightLogic::*)(eng::Node&, eng::Node&, const ContactInfo&);
  // The handler pointer is captured by value because the stored function outlives this call;
  // `this` stays valid because the table is a member of the same model.
  auto on = [this](CT a, CT b, Handler h) {
    addRangeBeginLogic(a, b,
                       [this, h](eng::Node& x, eng::Node& y, const ContactInfo& c) { return (this->*h)(x, y, c); });
  };
  // Handlers that read only the two nodes.
  auto on2 = [this](CT a, CT b, bool (FightLogic::*h)(eng::Node&, eng::Node&)) {
    addRangeBeginLogic(a, b, [this, h](eng::Node& x, eng::Node& y, const ContactInfo&) { return (this->*h)(x, y); });
  };
  auto coin = [this](eng::Node& x, eng::Node& y, const ContactInfo&) { return CatchCoinCallBack(&x, &y); };
  auto bag = [this](eng::Node& x, eng::Node& y, const ContactInfo&) { return CatchPresCallBack(&x, y); };
  auto key = [this](eng::Node& x, eng::Node& y, const ContactInfo&) { return CatchChestsCallBack(&x, y); };

  // Empties the table at each run start, which also drops pairs added through addRangeBeginLogic;
  // such extra pairs have to be added after InitData.
  RangeBeginLogicLists.clear();
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypeMapStaticUnit, &FightLogic::PlayerJumpCallBack);
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypeMapPassStaticUnit, &FightLogic::PlayerJumpToSideCallBack);
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypeWallBody, &FightLogic::PlayerJumpWall);
  on(CT::kCollisionTypeEnemyBulletBody, CT::kCollisionTypeMapStaticUnit, &FightLogic::OnPlatCallBack);
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypeMapDieUnit, &FightLogic::PlayerJumpToDieUnitCallBack);
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypePitfallBody, &FightLogic::PlayerBehitRangeCallBack);
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypeCanHitPitfallBody, &FightLogic::PlayerBehitRangeCallBack);
  for (CT range : {CT::kCollisionTypePlayerCatchRange, CT::kCollisionTypePlayerCatch2Range}) {
    addRangeBeginLogic(range, CT::kCollisionTypeCoinBody, coin);
    addRangeBeginLogic(range, CT::kCollisionTypePrBody, bag);
    addRangeBeginLogic(range, CT::kCollisionTypeChestBody, key);
    on2(range, CT::kCollisionTypeToolsBody, &FightLogic::PlayerCatchGameToolsCallBack);
    on2(range, CT::kCollisionTypeFlyToolsBody, &FightLogic::PlayerCatchFlyToolsCallBack);
    on2(range, CT::kCollisionTypeTagsBody, &FightLogic::PlayerCatchTagsCallBack);
  }
  for (CT target : {CT::kCollisionTypeEnemyBody, CT::kCollisionTypeCanHitPitfallBody, CT::kCollisionTypeEnemyBossBody})
    on2(CT::kCollisionTypeBulletBody, target, &FightLogic::AttackEnemyCallBack);
  on2(CT::kCollisionTypeBulletBody, CT::kCollisionTypeCanHitStaticBody, &FightLogic::AttackStaticCallBack);
  on(CT::kCollisionTypePlayerBody, CT::kCollisionTypeEnemyBody, &FightLogic::AttackPlayerJumpEnemyCallBack);
  // Reached only when no exact pair matches in either order, so adding an entry for
  // kCollisionTypePlayerSkillBody with a particular second tag takes that pair away from
  // AttackAllCallBack.
  on2(CT::kCollisionTypePlayerSkillBody, CT::kCollisionTypeAnyBody, &FightLogic::AttackAllCallBack);
  on2(CT::kCollisionTypePlayerBody, CT::kCollisionTypeCatchPlayer, &FightLogic::CatchPlayerCallBack);
  on2(CT::kCollisionTypePlayerBody, CT::kCollisionTypeCatchPlayer2, &FightLogic::CatchPlayer2CallBack);
  on2(CT::kCollisionTypePlayerBody, CT::kCollisionTypeFinishingPoint, &FightLogic::CatchFinishingCallBack);
}

}  // namespace game
