#pragma once
// The heroes: which are owned, their levels, which one runs, and their rows of the `role` table.
// Saved under "TeamData".

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "data/reward_item.h"
#include "data/rows_heroes.h"

namespace game {

class Progress;

// One hero as the player has it.
struct HeroRecord {
  int64_t Id = 0;
  bool IsLocak = true;  // true while the hero is not owned
  int64_t Lv = 1;
  int64_t MaxLv = 30;
  template <class IO>
  void fields(IO& io) {
    io("Id", Id);
    io("IsLocak", IsLocak);
    io("Lv", Lv);
    io("MaxLv", MaxLv);
  }
};

// The hero record, saved under "TeamData".
struct TeamRecord {
  std::vector<HeroRecord> RolesInfo;
  int64_t SelectRolesInd = 1;
  template <class IO>
  void fields(IO& io) {
    io("RolesInfo", RolesInfo);
    io("SelectRolesInd", SelectRolesInd);
  }
};

// The hero model.
class TeamLogic {
 public:
  static constexpr std::string_view kSaveKey = "TeamData";
  static constexpr int64_t kHeroes = 5;

  explicit TeamLogic(Progress& progress);
  static TeamLogic& getInstance();
  void flushData();

  bool upTeam(int64_t hero);
  // Unlocks a locked hero; the caller has charged the price.
  bool BuyHero(int64_t hero);
  bool IsBuyHero(int64_t hero) const;
  int64_t GetEnableHeroInd() const;
  // The unlock price: the current-level row's cost, in its currency.
  Price getHeroCost(int64_t hero) const;

  // Rows of the hero (the selected one when none is given); nothing when there is none.
  const RoleRow* getHeroInfo(std::optional<int64_t> hero = std::nullopt) const;
  const RoleRow* getUpHeroInfo(std::optional<int64_t> hero = std::nullopt) const { return getHeroInfo(hero); }
  bool isMaxLv(std::optional<int64_t> hero = std::nullopt) const;
  const RoleRow* getMaxLvInfo(std::optional<int64_t> hero = std::nullopt) const;
  const RoleRow* getHeroNaxtInfo(std::optional<int64_t> hero = std::nullopt) const;
  // The price of the next level: the next row's cost in its currency; 100 coins without that row.
  Price getUpLvCost(std::optional<int64_t> hero = std::nullopt) const;
  // One level, paying exactly getUpLvCost (free at 0 or less); or, with `all`, every level up to
  // the cap for the next row's `role_allcost` in diamonds.
  bool upLv(int64_t hero, bool all = false);

  const std::vector<HeroRecord>& getRolesInfo() const { return data_.RolesInfo; }
  int64_t getSelectRolesInd() const { return data_.SelectRolesInd; }
  const TeamRecord& data() const { return data_; }

 private:
  HeroRecord* record(int64_t hero);
  const HeroRecord* record(int64_t hero) const;
  const RoleRow* row(int64_t hero, int64_t level) const;
  int64_t heroOrSelected(std::optional<int64_t> hero) const { return hero.value_or(data_.SelectRolesInd); }

  Progress& progress_;
  TeamRecord data_;
  // Each hero's rows by level: the first row of the table, by key, for each (role_num, level).
  std::map<int64_t, std::map<int64_t, const RoleRow*>> rows_;
};

}  // namespace game
