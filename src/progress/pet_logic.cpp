/*
 * Builds the four pets from the save and the pet table, then draws, releases and levels them. The
 * constructor gathers the level rows of each pet in levels_, and getUpLvCost and upLv both read
 * them there, so the price shown is the price charged. A draw or level-up first checks that it has
 * something to give, then takes payment, and only then changes the pet.
 */
#include "progress/pet_logic.h"

#include "data/counts.h"
#include "data/data_manager.h"
#include "engine/base/log.h"
#include "engine/platform/random.h"
#include "progress/feedback.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/saved_record.h"

namespace game {

PetLogic::PetLogic(Progress& progress) : progress_(progress) {
  const Value saved = savedValue(progress.gameData(), kSaveKey);
  data_ = loadRecord<PetModelRecord>(saved);
  // Rows are added in table order and the slot stands for the level, slot 0 being level 1. These
  // are pointers into the table, so its rows must stay in place while this model lives.
  for (const auto& [key, r] : progress.data().table<PetUpRow>()) levels_[r.pet_id].push_back(&r);

  // The four pets, each at its own position, with that pet's defaults for what is absent.
  std::vector<PetRecord> pets;
  for (int64_t pet = 1; pet <= kPets; ++pet) {
    const PetRow* row = progress.data().getData<PetRow>(pet);
    // Pet 1 starts unlocked with one copy and grade C; the others start locked with none and take
    // their grade from the table.
    const PetRecord made{.Id = pet,
                         .IsLocak = pet != 1,
                         .Lv = 1,
                         .MaxLv = 31,
                         .Num = pet == 1 ? 1 : 0,
                         .Name = row ? row->pet_name : "",
                         .Grade = pet == 1 ? "C" : (row ? row->pet_quality : ""),
                         .Exp = 0};
    pets.push_back(readListEntry(saved, "PetsInfo", pet, made));
    PetRecord& p = pets.back();
    // record() finds a pet by its position, so the position sets the Id, whatever was saved.
    p.Id = pet;
    p.MaxLv = kDiamondLevel + 1;  // every pet tops out at 31
    if (p.Lv < 1 || p.Lv > p.MaxLv) p.Lv = 1;
    boundCount(p.Num);
    boundCount(p.Exp);
  }
  data_.PetsInfo = std::move(pets);
  if (data_.SelectPetsInd < 1 || data_.SelectPetsInd > kPets) data_.SelectPetsInd = 1;
  if (data_.FightPetsInd < 1 || data_.FightPetsInd > kPets) data_.FightPetsInd = 1;
  boundCount(data_.PetsMaterials);
}

PetLogic& PetLogic::getInstance() { return Progress::instance().pets(); }

void PetLogic::flushData() { writeRecord(progress_.gameData(), kSaveKey, data_); }

PetRecord* PetLogic::record(int64_t pet) {
  // Pet numbers run from 1, so pet 1 is slot 0; a number outside the list gives null, which
  // callers must test.
  if (pet < 1 || pet > static_cast<int64_t>(data_.PetsInfo.size())) return nullptr;
  return &data_.PetsInfo[static_cast<size_t>(pet - 1)];
}

const PetRecord* PetLogic::record(int64_t pet) const { return const_cast<PetLogic*>(this)->record(pet); }

const PetUpRow* PetLogic::levelRow(int64_t pet, int64_t level) const {
  auto it = levels_.find(pet);
  if (it == levels_.end() || level < 1 || level > static_cast<int64_t>(it->second.size())) return nullptr;
  return it->second[static_cast<size_t>(level - 1)];
}

bool PetLogic::upTeam(int64_t pet) {
  if (!record(pet)) return false;
  data_.FightPetsInd = pet;
  flushData();
  return true;
}

bool PetLogic::addPetsMaterials(int64_t n) {
  // A negative n spends. With 3 fragments, spending 5 is refused here, before anything is changed
  // or saved.
  if (addCount(data_.PetsMaterials, n) < 0) {
    progress_.feedback().toast("宠物碎片不足！", kRefusalToastZ);
    return false;
  }
  data_.PetsMaterials = addCount(data_.PetsMaterials, n);
  flushData();
  progress_.feedback().toast(n >= 0 ? "获得宠物碎片：" + std::to_string(n) : "消耗宠物碎片：" + std::to_string(-n),
                             kToastZ);
  return true;
}

void PetLogic::addPet(int64_t pet) {
  PetRecord* p = record(pet);
  if (!p) return;
  p->Num = addCount(p->Num, 1);
  flushData();
}

bool PetLogic::DrawPet(bool free) {
  PlayerInfoLogic& player = progress_.player();
  if (!player.drops().canPick(kDrawGroup)) {
    // Nothing to draw from: no charge for nothing.
    eng::logError("pet draw: drop group 19 is empty");
    return false;
  }
  // A free draw pays 0, which always succeeds and is told as a gain of 0 like any payment.
  if (!player.addDiamonds(free ? 0 : -kDrawPrice)) return false;
  auto pick = player.getInfoById(kDrawGroup);
  if (!pick) return false;
  // The dialog shows the item as "type-id-count-0"; crediting it adds a drawn pet once.
  progress_.showRewards({RewardItem{.type = pick->type, .id = pick->id, .count = pick->count}});
  flushData();
  return true;
}

void PetLogic::PetFree(int64_t pet) {
  PetRecord* p = record(pet);
  Feedback& feedback = progress_.feedback();
  // One copy has to remain: with 2 copies one can go, with 1 the release is refused.
  if (p && p->Num > 1) {
    const PetRow* row = progress_.data().getData<PetRow>(pet);
    // A pet without a table row is still released, for 0 fragments.
    const int64_t fragments = row ? row->pet_drop : 0;
    p->Num -= 1;
    data_.PetsMaterials = gainCount(data_.PetsMaterials, fragments);
    feedback.toast("放生了" + p->Name + "获得" + std::to_string(fragments) + "个宠物碎片", kToastZ);
  } else if (p && p->Num == 1) {
    feedback.toast("只有一只宠物不能放生!", kRefusalToastZ);
  } else {
    feedback.toast("没有宠物可以放生!", kRefusalToastZ);
  }
  flushData();
}

std::optional<Price> PetLogic::getUpLvCost(int64_t pet) const {
  const PetRecord* p = record(pet);
  if (!p || p->Lv >= p->MaxLv) return std::nullopt;
  // At level 30 the price is taken from row 31, in diamonds. Below that it is the current level's
  // own row, in coins: level 5 pays what row 5 says.
  if (p->Lv >= kDiamondLevel) {
    const PetUpRow* top = levelRow(pet, p->Lv + 1);
    if (!top) return std::nullopt;
    return Price{.currency = Currency::Diamonds, .amount = top->pet_cost};
  }
  const PetUpRow* current = levelRow(pet, p->Lv);
  if (!current) return std::nullopt;
  return Price{.currency = Currency::Coins, .amount = current->pet_cost};
}

PetLevelUp PetLogic::upLv(int64_t pet) {
  const PetRecord* p = record(pet);
  if (!p) return PetLevelUp::Refused;
  if (p->Lv >= p->MaxLv) {
    progress_.feedback().toast("宠物已满级！", kRefusalToastZ);
    return PetLevelUp::Refused;
  }
  const auto price = getUpLvCost(pet);
  const PetUpRow* current = levelRow(pet, p->Lv);
  const PetUpRow* next = levelRow(pet, p->Lv + 1);
  // All the rows are found before paying, so a gap in the table costs the player nothing.
  if (!price || !current || !next) {
    eng::logError("pet level-up: pet " + std::to_string(pet) + " has no level rows for level " + std::to_string(p->Lv));
    return PetLevelUp::Refused;
  }
  // Fixed before the payment, so the step taken is the one the price was worked out for.
  const bool top = p->Lv >= kDiamondLevel;
  if (!progress_.pay(*price)) return PetLevelUp::Refused;
  // Paying coins may run a task completion; the record is looked up afresh afterwards.
  PetRecord& rec = *record(pet);
  if (top) {
    // The diamond step always gains the level, 30 to 31, without touching Exp.
    rec.Lv += 1;
    rec.Grade = "S";
    flushData();
    return PetLevelUp::LevelGained;
  }
  // The gain is drawn from the range of the level being left, while the amount needed stands in
  // the next level's row.
  rec.Exp = addCount(rec.Exp, progress_.random().range(current->pet_range.low, current->pet_range.high));
  if (rec.Exp >= next->pet_exp) {
    // What is left over carries on: 90 plus 25 against a need of 100 gains the level and keeps 15.
    // One call gains one level at most, even if the rest would reach another.
    rec.Exp -= next->pet_exp;
    rec.Lv += 1;
    flushData();
    return PetLevelUp::LevelGained;
  }
  flushData();
  return PetLevelUp::ExpGained;
}

int64_t PetLogic::getLv(int64_t pet) const {
  const PetRecord* p = record(pet);
  // A pet number without a record reads as level 1.
  return p ? p->Lv : 1;
}

}  // namespace game
