#pragma once
// The shop: stamina, coins and chests for diamonds, one page each. Stamina and coins are credited
// at the purchase; a chest opens for 3 s and then draws its prize from a weighted drop group. A
// chest that is still opening when the shop goes (or the game closes) is drawn then, once.

#include <cstdint>
#include <memory>
#include <vector>

#include "screens/shop/recharge_child_layer.h"
#include "shell/screen.h"
#include "shell/screen_args.h"
#include "ui/cm_mask.h"
#include "ui/common_list_layer.h"

namespace game {

class RechargeLayer final : public Screen {
 public:
  // A page's number is the `goods_type` of its offers.
  enum class Tab { None = 0, Power = 1, Coin = 2, Tools = 4 };

  // A stamina or coin offer: the diamonds it costs and the amount it gives.
  struct GoodsBuy {
    int64_t cost = 0;
    int64_t val = 0;
  };
  // A chest offer: the diamonds, the multiplier of the drawn count and the drop group.
  struct ChestBuy {
    int64_t price = 0;
    int64_t num = 1;
    int64_t dropId = 0;
  };
  // A paid chest whose prize is not drawn yet.
  struct PendingChest {
    uint64_t serial = 0;
    int64_t dropId = 0;
    int64_t num = 1;
  };

  static constexpr double kChestDrawDelay = 3;

  explicit RechargeLayer(const ScreenArg& arg = {});
  void onEnter() override;
  void onExit() override;
  void ClickBack() override;
  void clickPower() override;
  void clickCoin() override;
  void clickTools() override;
  void gameClosing() override;

  void Reflush(Tab tab);
  void buyPowerItem(const GoodsBuy& buy);
  void buyCoinItem(const GoodsBuy& buy);
  void buyToolItem(const ChestBuy& buy);

  const std::vector<PendingChest>& pendingChests() const { return pending_; }

  eng::Handle<RechargeChildLayer> childLayer;
  eng::Handle<eng::Button> PowerTabBtn, CoinTabBtn, ToolsTabBtn;
  eng::Handle<eng::Node> ItemBg;
  eng::Handle<CommonListLayer> ListLayer;
  Tab SelectInd = Tab::None;
  eng::Handle<CMMask> mask;

 private:
  std::shared_ptr<RechargeCell> CreateList(int position);
  void GuidLogic();
  void playChestOpening();
  // Draws and credits one pending chest; nothing when it was settled already.
  void settleChest(uint64_t serial);
  void settleAllChests();

  std::vector<PendingChest> pending_;
  uint64_t nextSerial_ = 1;
  bool entered_ = false;
};

}  // namespace game
