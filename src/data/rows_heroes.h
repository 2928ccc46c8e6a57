/*
 * Describes hero and skill rows as plain structs that can be filled without code for each table.
 * Each struct names its table in kTable and passes its columns to a visitor through fields(),
 * which pairs a column name with the member that holds it. A new column therefore needs both a
 * member and a line in fields(); a member without that line just keeps its default.
 */
#pragma once
// Rows of the hero tables: one row per hero and level, and the skills (talents and run skills).

#include <cstdint>
#include <optional>
#include <string>

#include "data/table_fields.h"

namespace game {

// One hero at one level.
struct RoleRow {
  static constexpr TableInfo kTable{"role", "role.data", "id"};
  int64_t id = 0;
  // Shared by all level rows of a hero, so it does not identify a row; `id` does. priceOfItem
  // compares this with a reward's item id and takes the first match by position, so row order
  // decides which level sets the price.
  int64_t role_num = 0;  // 1000 + the hero's number
  int64_t role_level = 0;
  // When absent, priceOfItem uses a price of 0, and type 1 for an absent role_cost_type.
  std::optional<int64_t> role_cost;
  std::optional<int64_t> role_cost_type;
  std::optional<int64_t> role_allcost;
  std::string role_name;
  std::string role_bname;
  std::string role_describe;
  double role_Yq = 0;
  double super_add = 0;
  double energy_add = 0;
  // The spelling matches the name passed in fields(). That string is what the visitor receives, so
  // renaming the member alone leaves the column name as it is.
  std::optional<double> rloe_HP;
  std::optional<double> role_atk;
  double role_scoMul = 0;
  double role_killMul = 0;
  int64_t star_attack = 0;
  int64_t star_hp = 0;
  int64_t star_super = 0;
  int64_t star_grow = 0;
  IdList role_talent;
  // The optional members keep an absent value apart from a stored 0; plain members such as
  // super_add cannot, as their default is 0. Code that reads an optional must handle the empty
  // case.
  std::optional<double> super_max_value;
  std::optional<double> normal_add_value;
  std::optional<double> super_gold_ratio;
  std::optional<double> super_reduce_value;
  std::optional<double> super_reduce_ratio;
  std::optional<double> super_attackreduce;
  std::optional<double> normal_attack_reduce;
  std::optional<int64_t> super_max_num;
  std::optional<double> role_ParkourTimes;
  std::optional<double> role_MagnetTimes;
  std::optional<double> role_ShieldTimes;

  // Works with any visitor that offers key(), required() and a call taking a name and a member.
  // Members are passed by reference, so the visitor can write to them.
  template <class F>
  void fields(F& f) {
    f.key(id);
    f.required("role_num", role_num);
    f.required("role_level", role_level);
    f("role_cost", role_cost);
    f("role_cost_type", role_cost_type);
    f("role_allcost", role_allcost);
    f("role_name", role_name);
    f("role_bname", role_bname);
    f("role_describe", role_describe);
    f("role_Yq", role_Yq);
    f("super_add", super_add);
    f("energy_add", energy_add);
    f("rloe_HP", rloe_HP);
    f("role_atk", role_atk);
    f("role_scoMul", role_scoMul);
    f("role_killMul", role_killMul);
    f("star_attack", star_attack);
    f("star_hp", star_hp);
    f("star_super", star_super);
    f("star_grow", star_grow);
    f("role_talent", role_talent);
    f("super_max_value", super_max_value);
    f("normal_add_value", normal_add_value);
    f("super_gold_ratio", super_gold_ratio);
    f("super_reduce_value", super_reduce_value);
    f("super_reduce_ratio", super_reduce_ratio);
    f("super_attackreduce", super_attackreduce);
    f("normal_attack_reduce", normal_attack_reduce);
    f("super_max_num", super_max_num);
    f("role_ParkourTimes", role_ParkourTimes);
    f("role_MagnetTimes", role_MagnetTimes);
    f("role_ShieldTimes", role_ShieldTimes);
  }
};

// A talent (no `skill_num`) or a run skill at one level (`skill_num` 1 sprint, 2 magnet, 3 shield).
struct SkillRow {
  static constexpr TableInfo kTable{"skill", "skill.data", "skill_id"};
  int64_t skill_id = 0;
  // Optional because its absence carries meaning: it marks the row as a talent, so a default
  // number here would blur the two kinds of row.
  std::optional<int64_t> skill_num;
  std::optional<int64_t> skill_level;
  std::optional<double> skill_value;
  std::string skill_icon;
  std::string skill_name;
  std::string skill_des;

  template <class F>
  void fields(F& f) {
    f.key(skill_id);
    f("skill_num", skill_num);
    f("skill_level", skill_level);
    f("skill_value", skill_value);
    f("skill_icon", skill_icon);
    f("skill_name", skill_name);
    f("skill_des", skill_des);
  }
};

}  // namespace game
