#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/platform/random.h"
#include "fight/entities/machines.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/entities/tools.h"
#include "fight/logic/entity_factory.h"

namespace game {

namespace {

constexpr int kSecondCoinSet = 10;  // coin and power-up types 11 to 14 repeat 1 to 4
constexpr const char* kGoalArmature = "xiaoqian";

// The picture of coin types 1 to 4 and 11 to 14; other types keep the coin class's own.
std::optional<SpriteSpec> coinPictureOf(int tp) {
  const int base = tp > kSecondCoinSet ? tp - kSecondCoinSet : tp;
  if (base < 1 || base > 4) return std::nullopt;
  return SpriteSpec(coinPicture(base));
}

// One of the three power-ups (magnet, dash, shield), both ends included.
int randomPowerUp(eng::Random* random) {
  const auto lo = static_cast<int64_t>(FightToolsTypeData::Magnet);
  const auto hi = static_cast<int64_t>(FightToolsTypeData::Shield);
  return static_cast<int>(random ? random->range(lo, hi) : lo);
}

}  // namespace

ToolParams batchCoinParams(int coinType) {
  ToolParams p{.IsBatch = true, .coinType = coinType};
  p.picName = coinPictureOf(coinType);
  return p;
}

std::shared_ptr<CoinTools> EntityFactory::createCoins(const ElementRecord& record) const {
  const int tp = record.tp.value_or(1);
  ToolParams p = batchCoinParams(tp);
  p.Prop_pit = 1;
  if (const TrapRow* row = getData<TrapRow>(tp > kSecondCoinSet ? tp - kSecondCoinSet : tp))
    p.Prop_pit = row->Prop_pit.value_or(1);
  // The row's courage has no field on the coin: nothing reads a coin's courage.
  return eng::Node::create<CoinTools>(std::move(p));
}

std::shared_ptr<eng::Node> EntityFactory::createGameTools(const ElementRecord& record) const {
  const int tp = record.tp.value_or(0);
  switch (tp) {
    case 1:
      return eng::Node::create<GameTools>(ToolParams{.toolType = randomPowerUp(ctx_.random)});
    case 2:
      // The bag draws a kind as a power-up does, although nothing reads it.
      return eng::Node::create<PreciousTools>(ToolParams{.toolType = randomPowerUp(ctx_.random)});
    case 3:
      return eng::Node::create<ChestsTools>(ToolParams{});
    case 11:
    case 12:
    case 13:
      return eng::Node::create<GameTools>(ToolParams{.toolType = tp - kSecondCoinSet});
    default:
      return nullptr;
  }
}

std::shared_ptr<eng::Node> EntityFactory::createMachines(const ElementRecord& record) const {
  if (!record.tp) return nullptr;
  auto machine = createMachineByType(*record.tp, MachineParams::fromRecord(record));
  if (machine) machine->_delegate = ctx_._delegate;
  return machine;
}

std::shared_ptr<GetTagls> EntityFactory::createTargets(const ElementRecord& record) const {
  const int tp = record.tp.value_or(0);
  ToolParams p;
  if (tp == 1) {
    p.picType = 1;
    p.picName = SpriteSpec(kGoalArmature);
  } else if (tp != 2) {
    return nullptr;
  }
  auto target = eng::Node::create<GetTagls>(std::move(p));
  target->_delegate = ctx_._delegate;
  return target;
}

std::shared_ptr<PetRoles> EntityFactory::createPet(std::optional<int> id) const {
  auto pet = createPetByNumber(id.value_or(1), ctx_.hero);
  if (pet) pet->_delegate = ctx_._delegate;
  return pet;
}

}  // namespace game
