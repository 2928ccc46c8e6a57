/*
 * Builds the hero and pet of a run from the data tables and the saved progress. InitPlayerData
 * settles the hero number through heroOf, then reads the pet before the upgrade row, because the
 * power multiplier set there depends on the pet's skill, and creates the hero node last. Talents,
 * pet skill and attack also stay in FightLogic members, where the hit handlers read some of them.
 * Without progress the built-in defaults and pet 1 apply.
 */
#include "data/data_manager.h"
#include "data/rows_heroes.h"
#include "data/rows_pets.h"
#include "fight/entities/actor_tables.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "progress/copy_map_logic.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"

namespace game {

namespace {

constexpr int kPowerUpPet = 3;  // the pet whose skill raises every power gain

// The pet skill of a pet at a level: the "petup" row's `pet_get`, 0 without a row.
int64_t petSkillId(int64_t pet, int64_t level) {
  // A linear scan: the first row that matches both pet and level wins.
  for (const auto& [id, row] : getData<PetUpRow>())
    if (row.pet_id == pet && row.pet_level == level) return row.pet_get;
  return 0;
}

// Talent id to value from the upgrade row's `role_talent`; zeros and ids without a row are dropped.
std::map<int, double> talentsOf(const RoleRow& up) {
  std::map<int, double> out;
  for (int64_t id : up.role_talent.ids) {
    // Zeros are empty talent slots and never reach the table.
    if (id == 0) continue;
    // A skill without a value counts as 1. An id listed twice is stored once, not added up.
    if (const SkillRow* s = getData<SkillRow>(id)) out[static_cast<int>(id)] = s->skill_value.value_or(1);
  }
  return out;
}

// The values of the upgrade row; a field the row lacks keeps the default in brackets of the row's
// description (times 3 s, 3 s and 4.5 s, attack 10).
void applyUpgrade(PlayerParams& p, const RoleRow& up, const std::map<int, double>& talents) {
  p.bloodNum = up.rloe_HP.value_or(4);
  p.powerNum = up.super_max_value.value_or(100);
  p.powerRsmNum = up.normal_add_value.value_or(0.1);
  p.powerCoinRsmNum = up.super_gold_ratio.value_or(0.1);
  p.powerBzCostNum = up.super_reduce_value.value_or(0.1);
  p.powerBzHitCostNum = up.super_reduce_ratio.value_or(0.1);
  p.powerBzAtkCostNum = up.super_attackreduce.value_or(0.1);
  p.powerAtkCostNum = up.normal_attack_reduce.value_or(0.1);
  p.super_max_num = static_cast<int>(up.super_max_num.value_or(0));
  // Both talents add their seconds to all three times: a row time of 5000 with talents worth 1 and
  // 0.5 gives 5 + 1.5 = 6.5 s.
  double extra = 0;
  for (Talent t : {Talent::LongerPowerUps, Talent::LongerPowerUps2})
    if (auto it = talents.find(static_cast<int>(t)); it != talents.end()) extra += it->second;
  p.ParkourTimes = up.role_ParkourTimes ? *up.role_ParkourTimes / 1000 + extra : 3 + extra;
  p.MagnetTimes = up.role_MagnetTimes ? *up.role_MagnetTimes / 1000 + extra : 3 + extra;
  p.ShieldTimes = up.role_ShieldTimes ? *up.role_ShieldTimes / 1000 + extra : 4.5 + extra;
  // Only the talent's presence matters here, not its value.
  p.JumpMaxNum = talents.count(static_cast<int>(Talent::ThirdJump)) ? 3 : 2;
  p.role_atk = up.role_atk.value_or(10);
}

}  // namespace

int FightLogic::heroOf(std::optional<int> index) {
  Progress* progress = Progress::current();
  int ind = index.value_or(progress ? static_cast<int>(progress->team().getSelectRolesInd()) : 1);
  // A number missing from the actor table falls back to 1, so the `at` lookup in InitPlayerData
  // relies on row 1 being there.
  if (!PlayerRoles_AmtInfo().count(ind)) ind = 1;
  return ind;
}

FightLogic::MadeHero FightLogic::InitPlayerData(std::optional<int> index) {
  Progress* progress = Progress::current();
  const int ind = heroOf(index);
  PlayerRoleInd = ind;
  // Stands until an upgrade row replaces it; heroDamage uses it when there is no hero.
  PlayerAtkVal = 10;

  ActorRow row = PlayerRoles_AmtInfo().at(ind);
  PlayerParams params{.RoleInd = ind, .bloodNum = 4, .JumpMaxNum = 2, .powerNum = 100};
  const RoleRow* up = progress ? progress->team().getUpHeroInfo(ind) : nullptr;

  PetId = progress ? static_cast<int>(progress->pets().getFightPetsInd()) : 1;
  PetLv = progress ? static_cast<int>(progress->pets().getLv(PetId)) : 1;
  const PetSkillRow* petSkill = getData<PetSkillRow>(petSkillId(PetId, PetLv));
  PetSkillInfos = {.type = PetId, .val = petSkill ? petSkill->skill_value : std::nullopt, .done = false};

  // Cleared before the test, so a hero without an upgrade row does not inherit the talents of the
  // one before.
  HeroSkillInfos.clear();
  if (up) {
    HeroSkillInfos = talentsOf(*up);
    applyUpgrade(params, *up, HeroSkillInfos);
    const std::vector<double>& saved = progress->player().getBaozVal();
    // The saved list may hold fewer than two numbers; each one lacking becomes 0.
    params.baozVal =
        std::pair<int, double>{saved.size() > 0 ? static_cast<int>(saved[0]) : 0, saved.size() > 1 ? saved[1] : 0};
    // A skill value of 0.2 makes the factor 1.2; a skill without a value leaves it at 1.
    if (PetId == kPowerUpPet) params.AddPowerMul = 1 + PetSkillInfos.val.value_or(0);
    // applyUpgrade has just filled role_atk, with 10 if the row has none, so there is a value to
    // read.
    PlayerAtkVal = *params.role_atk;
  }

  auto hero = BasicRoles::create<PlayerRoles>(std::move(row), params);
  hero->PlayerRoleInd = ind;
  if (progress) {
    // The order of this array must match skill types 1 to 3 and the slots of skillsInfo: dash,
    // magnet, shield. The bonus comes on top of the time the hero already has.
    double* times[] = {&hero->ParkourTimes, &hero->MagnetTimes, &hero->ShieldTimes};
    for (int n = 1; n <= 3; ++n)
      if (const SkillRow* s = progress->copyMap().getSkillTypeByIdLv(n, skillsInfo[static_cast<size_t>(n - 1)]))
        *times[n - 1] += s->skill_value.value_or(0);
  }
  playerInfo = hero;
  if (_delegate) _delegate->showHeroHead("pic/Icon/roles/Rloes_touxiang_0" + std::to_string(ind) + ".png");
  auto pet = createPet(PetId);
  petInfo = pet;
  return {.hero = std::move(hero), .pet = std::move(pet)};
}

}  // namespace game
