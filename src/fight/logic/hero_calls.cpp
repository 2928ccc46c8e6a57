/*
 * Tells whether the current hero is dashing; false without a hero.
 */
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"

namespace game {

bool FightLogic::heroDashing() const {
  const PlayerRoles* hero = playerInfo.get();
  return hero && hero->IsParkour;
}

}  // namespace game
