/*
 * Creates the progress models on demand and routes currencies and rewards to the model that owns
 * them. A reward goes through creditItem, which picks the model by reward type and reports whether
 * it was credited and under what name. getProps turns that name into a toast, while showRewards
 * credits a whole list and opens one dialog. The models call back into the same Progress for
 * shared services and for each other.
 */
#include "progress/progress.h"

#include <cassert>

#include "data/counts.h"
#include "engine/platform/random.h"
#include "progress/copy_map_logic.h"
#include "progress/day_reward_logic.h"
#include "progress/feedback.h"
#include "progress/game_set_logic.h"
#include "progress/pet_logic.h"
#include "progress/player_info_logic.h"
#include "progress/rank_logic.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"

namespace game {
namespace {

template <class Model>
Model& made(std::unique_ptr<Model>& slot, Progress& progress) {
  // The slot is filled only after the constructor returns, so a model's constructor must not ask
  // Progress for that same model: it would find the slot empty and construct again without end.
  if (!slot) slot = std::make_unique<Model>(progress);
  return *slot;
}

// Fight props 3001 to 3006: the slot each fills (3001 a random one) and the name shown.
struct FightProp {
  // Counted from 1; 0 asks creditItem to draw a slot.
  int64_t slot;
  const char* name;
};
std::optional<FightProp> fightProp(int64_t id) {
  switch (id) {
    case 3001:
      return FightProp{0, "随机道具"};
    case 3002:
      return FightProp{1, "金币加成"};
    case 3005:
      return FightProp{2, "伤害加成"};
    case 3004:
      return FightProp{3, "无敌护盾"};
    case 3003:
      return FightProp{4, "开局冲刺"};
    case 3006:
      return FightProp{5, "死亡冲刺"};
    default:
      return std::nullopt;
  }
}

constexpr int64_t kPetFragmentsProp = 5001;
const char* const kPetNames[] = {"宠物大眼", "宠物吞天", "宠物仙踪蝇", "宠物图图"};
const char* const kHeroNames[] = {"角色小Q", "角色咪咪咖", "角色小哥", "角色雪莉"};

}  // namespace

// Only references are kept, so the services must outlive this object. No model is made here; the
// first accessor call does that.
Progress::Progress(GameData& gameData, const DataManager& data, const GameClock& clock, eng::Random& random,
                   Feedback& feedback)
    : gameData_(gameData), data_(data), clock_(clock), random_(random), feedback_(feedback) {}

// Defined here because the unique_ptr members need the complete model types, which the header only
// declares.
Progress::~Progress() = default;

Progress& Progress::instance() {
  Progress* progress = current();
  assert(progress && "no game is running");
  return *progress;
}

PlayerInfoLogic& Progress::player() { return made(player_, *this); }
TeamLogic& Progress::team() { return made(team_, *this); }
PetLogic& Progress::pets() { return made(pets_, *this); }
CopyMapLogic& Progress::copyMap() { return made(copyMap_, *this); }
TaskLogic& Progress::tasks() { return made(tasks_, *this); }
RankLogic& Progress::rank() { return made(rank_, *this); }
GameSetLogic& Progress::settings() { return made(settings_, *this); }
DayRewardLogic& Progress::dayReward() { return made(dayReward_, *this); }

// The drop index is built from the tables and is not part of the saved record, so it has to be
// built again at each start before rewards are drawn.
void Progress::startUp() {
  PlayerInfoLogic& p = player();
  p.InitDropSortById();
  p.initLineGift();
  p.initQianMonth();
}

bool Progress::addCurrency(Currency currency, int64_t amount) {
  switch (currency) {
    case Currency::Coins:
      return player().addCoins(amount);
    case Currency::Diamonds:
      return player().addDiamonds(amount);
    case Currency::Stamina:
      return player().addPower(amount);
    case Currency::PetFragments:
      return pets().addPetsMaterials(amount);
    case Currency::FreePetDraws:
      player().addFreePet(amount);
      // addFreePet reports no result, so this case counts as credited.
      return true;
  }
  return false;
}

Progress::Credit Progress::creditItem(const RewardItem& item) {
  switch (item.type) {
    case RewardType::Currency:
      // The owning model shows its own toast, so gained stays empty and getProps adds no second
      // one.
      if (auto currency = currencyOfRewardId(item.id)) return {.credited = addCurrency(*currency, item.count)};
      return {};
    case RewardType::FightProp: {
      if (item.id == kPetFragmentsProp) return {.credited = pets().addPetsMaterials(item.count), .gained = ""};
      auto prop = fightProp(item.id);
      if (!prop) return {};
      const int64_t slot = prop->slot ? prop->slot : random_.range(1, PlayerRecord::kFightToolSlots);
      // Slots count from 1 and the vector from 0: slot 5 is element 4. The reference writes
      // straight into the player record, and the flushData below saves it.
      int64_t& held = player().getFightToolInfos()[static_cast<size_t>(slot - 1)];
      held = gainCount(held, item.count);
      player().flushData();
      return {.credited = true, .gained = prop->name};
    }
    case RewardType::Pet:
      if (item.id < 1 || item.id > PetLogic::kPets) return {};
      // One copy, whatever the count.
      pets().addPet(item.id);
      return {.credited = true, .gained = kPetNames[item.id - 1]};
    case RewardType::Hero:
      // Reward ids 1002 to 1005 become heroes 2 to 5 for BuyHero and names 0 to 3. The range is
      // tested first, so BuyHero never sees another id, and its refusal means nothing was
      // credited.
      if (item.id < 1002 || item.id > 1005 || !team().BuyHero(item.id - 1000)) return {};
      return {.credited = true, .gained = kHeroNames[item.id - 1002]};
    default:
      // Goods and props are not credited through rewards.
      return {};
  }
}

bool Progress::getProps(const RewardItem& item) {
  Credit credit = creditItem(item);
  if (credit.credited && credit.gained) feedback_.toast("恭喜获得" + *credit.gained, kToastZ);
  return credit.credited;
}

void Progress::showRewards(const std::vector<RewardItem>& items) {
  // creditItem is called directly, not getProps, so the names appear in the dialog and not in a
  // toast for each item.
  for (const RewardItem& item : items) creditItem(item);
  feedback_.showRewardDialog(items);
}

}  // namespace game
