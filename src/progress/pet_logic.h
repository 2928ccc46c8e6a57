#pragma once
// The pets: copies owned, levels, experience and grades, the pet fragments, the pet shown and the
// pet taken into runs; drawing, releasing and levelling. Saved under "PetData".

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/reward_item.h"
#include "data/rows_pets.h"

namespace game {

class Progress;

// One pet as the player has it.
struct PetRecord {
  int64_t Id = 0;
  bool IsLocak = true;
  int64_t Lv = 1;
  int64_t MaxLv = 31;
  int64_t Num = 0;  // copies owned
  std::string Name;
  std::string Grade;
  int64_t Exp = 0;  // gathered towards the next level
  template <class IO>
  void fields(IO& io) {
    io("Id", Id);
    io("IsLocak", IsLocak);
    io("Lv", Lv);
    io("MaxLv", MaxLv);
    io("Num", Num);
    io("Name", Name);
    io("Grade", Grade);
    io("Exp", Exp);
  }
};

// The pet record, saved under "PetData".
struct PetModelRecord {
  std::vector<PetRecord> PetsInfo;
  int64_t SelectPetsInd = 1;
  int64_t PetsMaterials = 0;
  int64_t FightPetsInd = 1;
  template <class IO>
  void fields(IO& io) {
    io("PetsInfo", PetsInfo);
    io("SelectPetsInd", SelectPetsInd);
    io("PetsMaterials", PetsMaterials);
    io("FightPetsInd", FightPetsInd);
  }
};

// What a level-up attempt came to: refused (nothing paid), paid for experience, or a level.
enum class PetLevelUp { Refused, ExpGained, LevelGained };

// The pet model.
class PetLogic {
 public:
  static constexpr std::string_view kSaveKey = "PetData";
  static constexpr int64_t kPets = 4;
  static constexpr int64_t kDrawPrice = 20;  // diamonds
  static constexpr int64_t kDrawGroup = 19;
  static constexpr int64_t kDiamondLevel = 30;  // the step from here to the top is paid in diamonds

  explicit PetLogic(Progress& progress);
  static PetLogic& getInstance();
  void flushData();

  bool upTeam(int64_t pet);
  bool addPetsMaterials(int64_t n);
  void addPet(int64_t pet);
  // Free, or for 20 diamonds: one weighted pick of group 19, credited and shown.
  bool DrawPet(bool free);
  void PetFree(int64_t pet);
  PetLevelUp upLv(int64_t pet);
  // What the next level-up step costs: the current level's row in coins, the top row in diamonds
  // from level 30; nothing at the top or without the row. The screen shows what upLv charges.
  std::optional<Price> getUpLvCost(int64_t pet) const;
  int64_t getLv(int64_t pet) const;

  std::vector<PetRecord>& getPetsInfo() { return data_.PetsInfo; }
  int64_t getPetsMaterials() const { return data_.PetsMaterials; }
  void setPetsMaterials(int64_t n) { data_.PetsMaterials = n; }
  int64_t getSelectPetsInd() const { return data_.SelectPetsInd; }
  void setSelectPetsInd(int64_t pet) { data_.SelectPetsInd = pet; }
  int64_t getFightPetsInd() const { return data_.FightPetsInd; }
  const PetModelRecord& data() const { return data_; }

 private:
  PetRecord* record(int64_t pet);
  const PetRecord* record(int64_t pet) const;
  // The level row of a pet: the level-th petup row of that pet, by key.
  const PetUpRow* levelRow(int64_t pet, int64_t level) const;

  Progress& progress_;
  PetModelRecord data_;
  std::map<int64_t, std::vector<const PetUpRow*>> levels_;
};

}  // namespace game
