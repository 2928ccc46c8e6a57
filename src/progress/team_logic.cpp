/*
 * Rebuilds the hero records from the save, fits them to the role table, and answers ownership,
 * price and level questions from the two together. Lookups go through record() for the player's
 * state and row() for the table, and both give null for an unknown hero or level. upTeam, BuyHero
 * and upLv change the records and then call flushData; corrections made while loading are not
 * written until flushData next runs.
 */
#include "progress/team_logic.h"

#include "data/data_manager.h"
#include "progress/feedback.h"
#include "progress/progress.h"
#include "progress/saved_record.h"

namespace game {
namespace {

Price priceOf(std::optional<int64_t> type, std::optional<int64_t> cost) {
  // A missing type counts as 1, a type without a currency as coins, and a missing cost as 0, which
  // a single step of upLv takes as free.
  return {.currency = currencyOfPriceType(type.value_or(1)).value_or(Currency::Coins), .amount = cost.value_or(0)};
}

}  // namespace

TeamLogic::TeamLogic(Progress& progress) : progress_(progress) {
  const Value saved = savedValue(progress.gameData(), kSaveKey);
  data_ = loadRecord<TeamRecord>(saved);
  // A role_num of 1003 is filed under hero 3. The map keeps the addresses of table rows, so the
  // table must outlive this object unchanged.
  for (const auto& [key, r] : progress.data().table<RoleRow>()) rows_[r.role_num - 1000].try_emplace(r.role_level, &r);

  // Exactly the five heroes, each at its own position, with that hero's defaults for what is absent.
  std::vector<HeroRecord> heroes;
  for (int64_t hero = 1; hero <= kHeroes; ++hero) {
    const HeroRecord made{.Id = hero, .IsLocak = hero != 1, .Lv = 1, .MaxLv = hero == 1 ? 1 : 30};
    heroes.push_back(readListEntry(saved, "RolesInfo", hero, made));
    HeroRecord& h = heroes.back();
    // Position decides identity: a saved Id that disagrees is overwritten, because record() finds
    // a hero at index hero - 1.
    h.Id = hero;
    // Heroes 1 to 4 are capped by their rows; hero 5 keeps the cap of its record.
    if (auto it = rows_.find(hero); hero < kHeroes && it != rows_.end())
      h.MaxLv = static_cast<int64_t>(it->second.size());
    // The cap must be settled before the level is clamped to it: a saved Lv of 40 under a cap of
    // 30 loads as 30.
    if (h.MaxLv < 1) h.MaxLv = hero == 1 ? 1 : 30;
    if (h.Lv < 1) h.Lv = 1;
    if (h.Lv > h.MaxLv) h.Lv = h.MaxLv;
  }
  data_.RolesInfo = std::move(heroes);
  if (data_.SelectRolesInd < 1 || data_.SelectRolesInd > kHeroes) data_.SelectRolesInd = 1;
}

TeamLogic& TeamLogic::getInstance() { return Progress::instance().team(); }

void TeamLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

HeroRecord* TeamLogic::record(int64_t hero) {
  if (hero < 1 || hero > static_cast<int64_t>(data_.RolesInfo.size())) return nullptr;
  return &data_.RolesInfo[static_cast<size_t>(hero - 1)];
}

const HeroRecord* TeamLogic::record(int64_t hero) const { return const_cast<TeamLogic*>(this)->record(hero); }

const RoleRow* TeamLogic::row(int64_t hero, int64_t level) const {
  auto it = rows_.find(hero);
  if (it == rows_.end()) return nullptr;
  auto lv = it->second.find(level);
  return lv == it->second.end() ? nullptr : lv->second;
}

bool TeamLogic::upTeam(int64_t hero) {
  if (!record(hero)) return false;
  data_.SelectRolesInd = hero;
  flushData();
  return true;
}

bool TeamLogic::BuyHero(int64_t hero) {
  HeroRecord* h = record(hero);
  if (!h || !h->IsLocak) return false;
  h->IsLocak = false;
  flushData();
  return true;
}

bool TeamLogic::IsBuyHero(int64_t hero) const {
  const HeroRecord* h = record(hero);
  return h && !h->IsLocak;
}

int64_t TeamLogic::GetEnableHeroInd() const {
  // Searches downwards, so with heroes 1 and 4 owned the result is 4.
  for (int64_t hero = kHeroes; hero >= 1; --hero) {
    if (IsBuyHero(hero)) return hero;
  }
  return 1;
}

Price TeamLogic::getHeroCost(int64_t hero) const {
  const RoleRow* r = getHeroInfo(hero);
  if (!r) return {};
  return priceOf(r->role_cost_type, r->role_cost);
}

const RoleRow* TeamLogic::getHeroInfo(std::optional<int64_t> hero) const {
  const int64_t h = heroOrSelected(hero);
  const HeroRecord* rec = record(h);
  return rec ? row(h, rec->Lv) : nullptr;
}

bool TeamLogic::isMaxLv(std::optional<int64_t> hero) const {
  const int64_t h = heroOrSelected(hero);
  const HeroRecord* rec = record(h);
  if (!rec) return true;
  auto it = rows_.find(h);
  // Compares with the highest level in the table, not with the record's MaxLv that upLv obeys; a
  // hero without rows counts as maxed.
  return it == rows_.end() || it->second.empty() || it->second.rbegin()->first <= rec->Lv;
}

const RoleRow* TeamLogic::getMaxLvInfo(std::optional<int64_t> hero) const {
  auto it = rows_.find(heroOrSelected(hero));
  if (it == rows_.end() || it->second.empty()) return nullptr;
  return it->second.rbegin()->second;
}

const RoleRow* TeamLogic::getHeroNaxtInfo(std::optional<int64_t> hero) const {
  const int64_t h = heroOrSelected(hero);
  // isMaxLv is also true for a hero without a record, so record(h) below is never null.
  if (isMaxLv(h)) return getMaxLvInfo(h);
  return row(h, record(h)->Lv + 1);
}

Price TeamLogic::getUpLvCost(std::optional<int64_t> hero) const {
  const int64_t h = heroOrSelected(hero);
  const HeroRecord* rec = record(h);
  const RoleRow* next = rec ? row(h, rec->Lv + 1) : nullptr;
  if (!next) return {.currency = Currency::Coins, .amount = 100};
  return priceOf(next->role_cost_type, next->role_cost);
}

bool TeamLogic::upLv(int64_t hero, bool all) {
  const HeroRecord* rec = record(hero);
  if (!rec) return false;
  if (rec->Lv >= rec->MaxLv) {
    progress_.feedback().toast("角色已满级！", kRefusalToastZ);
    return false;
  }
  if (all) {
    const RoleRow* next = getHeroNaxtInfo(hero);
    const int64_t cost = next ? next->role_allcost.value_or(0) : 0;
    // Payment comes before the level changes, so a refusal returns with the hero not raised.
    if (!progress_.pay({.currency = Currency::Diamonds, .amount = cost})) return false;
    // Paying may run a task completion that credits heroes: look the record up afresh.
    record(hero)->Lv = record(hero)->MaxLv;
  } else {
    const Price price = getUpLvCost(hero);
    if (price.amount > 0 && !progress_.pay(price)) return false;
    HeroRecord* h = record(hero);
    // The min holds the cap even if paying has itself raised the level: at 30 of 30 it stays 30.
    h->Lv = std::min(h->Lv + 1, h->MaxLv);
  }
  flushData();
  return true;
}

}  // namespace game
