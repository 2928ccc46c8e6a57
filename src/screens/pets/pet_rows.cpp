/*
 * Finds a pet's level row by scanning the table, and derives the skill text and the bar's fill
 * from it.
 */
#include "screens/pets/pet_rows.h"

#include "data/data_manager.h"

namespace game {

const PetUpRow* petLevelRow(int64_t pet, int64_t level) {
  for (const auto& [key, row] : getData<PetUpRow>())
    if (row.pet_id == pet && row.pet_level == level) return &row;
  return nullptr;
}

std::string petSkillText(int64_t pet, int64_t level) {
  const PetUpRow* row = petLevelRow(pet, level);
  const PetSkillRow* skill = row ? getData<PetSkillRow>(row->pet_get) : nullptr;
  return skill ? skill->skill_des : std::string();
}

double petExpFraction(int64_t pet, int64_t level, int64_t maxLevel, int64_t exp) {
  if (level >= maxLevel) return 1;
  // The need stands in the next level's row: at level 5 with 30 experience, a 120 in level 6's row
  // gives 0.25.
  const PetUpRow* next = petLevelRow(pet, level + 1);
  if (!next || next->pet_exp <= 0) return 1;
  return static_cast<double>(exp) / static_cast<double>(next->pet_exp);
}

}  // namespace game
