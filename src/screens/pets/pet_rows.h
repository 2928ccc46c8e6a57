#pragma once
// The level rows of a pet as the pet screens read them: the `petup` row of a pet at a level, and
// the text of the skill the pet has at that level.

#include <cstdint>
#include <string>

#include "data/rows_pets.h"

namespace game {

const PetUpRow* petLevelRow(int64_t pet, int64_t level);
// The `skill_des` of the skill of `pet` at `level`; empty when a row is missing.
std::string petSkillText(int64_t pet, int64_t level);
// The experience bar: full at the top level, else the experience over the next level's need
// (full when that need is missing or not above 0).
double petExpFraction(int64_t pet, int64_t level, int64_t maxLevel, int64_t exp);

}  // namespace game
