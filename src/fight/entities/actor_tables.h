#pragma once
// The actor rows of a run: heroes (1 to 5) and their berserk forms (101 to 105), the common enemies
// (1 to 13), the bosses (1 to 12) and the pets (1 to 4). Read-only; a reader that changes a row
// changes its own copy.

#include "fight/entities/actor_row.h"

namespace game {

const ActorTable& PlayerRoles_AmtInfo();
const ActorTable& EnemyRoles_AmtInfo();
const ActorTable& EnemyBossRoles_AmtInfo();
const ActorTable& PetRoles_AmtInfo();

}  // namespace game
