#pragma once
// Rows of the pet tables: the pets, their levels and their skills.

#include <cstdint>
#include <optional>
#include <string>

#include "data/table_fields.h"

namespace game {

// A pet: its name, grade, summon price and release reward.
struct PetRow {
  static constexpr TableInfo kTable{"pet", "pet.data", "id"};
  int64_t id = 0;
  std::string pet_name;
  std::string pet_quality;
  int64_t money_Type = 1;  // 4: summoned for fragments
  int64_t Prop_Price = 0;
  int64_t pet_drop = 0;  // fragments that releasing a copy gives

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("pet_name", pet_name);
    f("pet_quality", pet_quality);
    f("money_Type", money_Type);
    f("Prop_Price", Prop_Price);
    f("pet_drop", pet_drop);
  }
};

// One pet at one level.
struct PetUpRow {
  static constexpr TableInfo kTable{"petup", "petup.data", "id"};
  int64_t id = 0;
  int64_t pet_id = 0;
  int64_t pet_level = 0;
  int64_t pet_cost = 0;
  IntRange pet_range;   // experience that one coin level-up gives
  int64_t pet_exp = 0;  // experience needed to reach this level
  int64_t pet_get = 0;  // the pet skill at this level

  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("pet_id", pet_id);
    f.required("pet_level", pet_level);
    f("pet_cost", pet_cost);
    f("pet_range", pet_range);
    f("pet_exp", pet_exp);
    f("pet_get", pet_get);
  }
};

// A pet skill.
struct PetSkillRow {
  static constexpr TableInfo kTable{"petSkill", "PetSkill.data", "skill_id"};
  int64_t skill_id = 0;
  std::optional<double> skill_value;
  std::string skill_des;

  template <class F>
  void fields(F& f) {
    f.key(skill_id);
    f("skill_value", skill_value);
    f("skill_des", skill_des);
  }
};

}  // namespace game
