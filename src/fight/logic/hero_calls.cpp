#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"

namespace game {

void FightLogic::playHeroExpression(int kind) {
  if (PlayerRoles* hero = playerInfo.get()) hero->playBQView(kind);
}

bool FightLogic::heroDashing() const {
  const PlayerRoles* hero = playerInfo.get();
  return hero && hero->IsParkour;
}

}  // namespace game
