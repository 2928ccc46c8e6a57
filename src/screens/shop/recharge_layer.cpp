/*
 * Runs the shop: each tab rebuilds the offer list from the mall table, and each buy button carries
 * its own copy of the offer's numbers. Every purchase takes the diamonds first and stops if that
 * fails. Stamina and coins are credited at once, while a chest goes into `pending_` and is settled
 * by its serial, either by the timer or when the screen exits or the game closes. Removing the
 * entry before the credit is what keeps a chest from paying twice.
 */
#include "screens/shop/recharge_layer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/data_manager.h"
#include "engine/action/perform_with_delay.h"
#include "progress/player_info_logic.h"
#include "progress/task_events.h"
#include "shell/my_app.h"
#include "ui/guid_view.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Vec2 kFrameCentre{640, 360};
constexpr eng::Vec2 kFirstBuySpot{304, 160};
constexpr eng::Vec2 kBackBtnSpot{54, 666};
// The tutorial's purchase, whatever the first coin offer says.
constexpr RechargeLayer::GoodsBuy kGuidCoinBuy{.cost = 10, .val = 1000};

struct TabLook {
  const char* off;
  const char* on;
  const char* goods;  // the picture of cell k is this followed by k and ".png"
};

// Power's look is also the default, so a value without a page of its own still gets valid
// pictures.
TabLook lookOf(RechargeLayer::Tab tab) {
  switch (tab) {
    case RechargeLayer::Tab::Coin:
      return {"Ui/Mall/Mall_Btn_02a.png", "Ui/Mall/Mall_Btn_02b.png", "Icon/public/Public_icon_jinbi_0"};
    case RechargeLayer::Tab::Tools:
      return {"Ui/Mall/Mall_Btn_04a.png", "Ui/Mall/Mall_Btn_04b.png", "Icon/public/Public_icon_baoxiang_0"};
    default:
      return {"Ui/Mall/Mall_Btn_01a.png", "Ui/Mall/Mall_Btn_01b.png", "Icon/public/Public_icon_tili_0"};
  }
}

// Null tells Reflush to leave the price where the cell put it and to add no icon.
const char* currencyIcon(int64_t costTp) {
  if (costTp == 1) return "Icon/public/Public_icon_jinbi.png";
  if (costTp == 2) return "Icon/public/Public_icon_zuanshi.png";
  return nullptr;
}

// The shop's opening effects, at their times from the purchase.
struct LightEffect {
  const char* name;
  // An offset from the frame's centre, not a position on the frame.
  eng::Vec2 at;
  double scale;
};
constexpr LightEffect kLights[] = {
    {"OpenBoxLight1Ef", {9, -32}, 0.7},
    {"OpenBoxLight2Ef", {15, -1}, 2},
    {"OpenBoxLight3Ef", {28, 21}, 1.5},
    {"OpenBoxLight4Ef", {18, -25}, 0.7},
};
// Start and duration add up to kChestDrawDelay in both pairs (0.85 + 2.15 and 0.9 + 2.1), so the
// effects end as the prize is drawn. Change them together with that delay.
constexpr double kLightsAt = 0.85, kLightsFor = 2.15;
constexpr double kCoinAt = 0.9, kCoinFor = 2.1;

// The delay is set on the very node it removes, so the raw pointer is used only by a callback that
// this node runs.
void removeAfter(eng::Node& node, double seconds) {
  eng::Node* raw = &node;
  eng::performWithDelay(raw, seconds, [raw] { raw->removeFromParent(); });
}

}  // namespace

RechargeLayer::RechargeLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  auto child = eng::Node::create<RechargeChildLayer>();
  child->initUI();
  addChild(child);
  childLayer = child;
  PowerTabBtn = child->PowerTabBtn;
  CoinTabBtn = child->CoinTabBtn;
  ToolsTabBtn = child->ToolsTabBtn;
  ItemBg = child->ItemBg;

  // The buttons are the screen's own children: their handlers cannot outlive it.
  addButtonTouch(PowerTabBtn.lock(), {.listener = [this](int) { clickPower(); }, .PressClick = true});
  addButtonTouch(CoinTabBtn.lock(), {.listener = [this](int) { clickCoin(); }, .PressClick = true});
  addButtonTouch(ToolsTabBtn.lock(), {.listener = [this](int) { clickTools(); }, .PressClick = true});
  // Reflush ignores a tab that is already selected; None matches no page, so the call below does
  // build the first list.
  SelectInd = Tab::None;
  clickPower();
}

void RechargeLayer::onEnter() {
  Screen::onEnter();
  // Later entries must not start the tutorial again, which would stack a second cover and pointer
  // on the screen.
  if (entered_) return;
  entered_ = true;
  GuidLogic();
}

void RechargeLayer::onExit() {
  // The delayed draws hang on this node, so paid chests are settled before it leaves instead of
  // waiting for a timer that may not fire.
  settleAllChests();
  Screen::onExit();
}

void RechargeLayer::gameClosing() { settleAllChests(); }

void RechargeLayer::ClickBack() { app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1}); }

void RechargeLayer::clickPower() { Reflush(Tab::Power); }
void RechargeLayer::clickCoin() { Reflush(Tab::Coin); }
void RechargeLayer::clickTools() { Reflush(Tab::Tools); }

void RechargeLayer::Reflush(Tab tab) {
  if (SelectInd == tab) return;
  if (auto* old = ListLayer.get()) old->removeFromParent();

  CommonListLayer::Items cells;
  const auto& mall = app().data().table<MallRow>();
  // Ids must run from 1 without a gap, because the first missing one ends the scan. Rows of other
  // pages are skipped but do not end it.
  for (int64_t id = 1; const MallRow* row = mall.find(id); ++id) {
    if (row->goods_type != static_cast<int64_t>(tab)) continue;
    // Counts the offers of this page only, whatever their ids: the third coin offer gets the
    // picture "Icon/public/Public_icon_jinbi_03.png".
    const int position = static_cast<int>(cells.size()) + 1;
    auto cell = CreateList(position);
    cell->propNum->setString(std::to_string(row->goods_num));
    cell->propIcon->setSprite(lookOf(tab).goods + std::to_string(position) + ".png");
    cell->propCost->setText(std::to_string(row->goods_costVal));
    if (const char* icon = currencyIcon(row->goods_costTp)) {
      eng::Vec2 at = RechargeChildLayer::kCostOnBtn;
      at.x -= 20;
      cell->propCost->setPosition(at);
      auto coin = eng::Node::create<MyImage>();
      coin->setSprite(icon);
      coin->setScale(0.6);
      // Needs the price text set above, since its width places the icon. A price 48 wide, centred
      // at x = -60, puts the icon at -60 + 24 + 20 = -16.
      coin->setPosition(at.x + cell->propCost->contentSize().width / 2 + 20, at.y);
      cell->buyBtn->addChild(coin, 1);
    }

    std::function<void(int)> buy;
    if (tab == Tab::Tools) {
      // The handler keeps these numbers by value, so a tap does not read the table again. A row
      // without a drop group passes 0, which buyToolItem puts to canPick before any payment.
      const ChestBuy record{.price = row->goods_costVal, .num = row->goods_num, .dropId = row->drop_id.value_or(0)};
      buy = [this, record](int) { buyToolItem(record); };
    } else {
      const GoodsBuy record{.cost = row->goods_costVal, .val = row->goods_num};
      if (tab == Tab::Power)
        buy = [this, record](int) { buyPowerItem(record); };
      else
        buy = [this, record](int) { buyCoinItem(record); };
    }
    addButtonTouch(cell->buyBtn.lock(), {.listener = std::move(buy)});
    cells.push_back(std::move(cell));
  }

  // Four cells of 220 fill the window's width of 880; further offers are reached by moving the
  // list.
  auto list = CommonListLayer::createWithNodes(std::move(cells), CommonListLayer_listType::CommonList_Move_TYPE_H,
                                               {0, 0}, RechargeChildLayer::kListWindow, ListGrid{4, 1}, true);
  // The list takes the touches that begin on its node's box, so the node itself goes to the corner.
  list->setPosition(RechargeChildLayer::kListCorner);
  ItemBg->addChild(list, 1);
  ListLayer = list;
  SelectInd = tab;

  for (auto [button, which] : {std::pair{PowerTabBtn.get(), Tab::Power}, std::pair{CoinTabBtn.get(), Tab::Coin},
                               std::pair{ToolsTabBtn.get(), Tab::Tools}}) {
    // The open page's tab keeps its lit picture as the normal one, so the mark stays after the
    // finger lifts.
    if (button) button->setNormalPicture(which == tab ? lookOf(which).on : lookOf(which).off);
  }
}

// The position is not used: cells are built alike, and Reflush fills in what differs.
std::shared_ptr<RechargeCell> RechargeLayer::CreateList(int) { return RechargeChildLayer::CreateListItem(); }

void RechargeLayer::buyPowerItem(const GoodsBuy& buy) {
  PlayerInfoLogic& player = app().progress().player();
  // Payment comes first: when it fails, nothing is credited and no task event or sound follows.
  if (!player.addDiamonds(-buy.cost)) return;
  player.addPower(buy.val);
  sendDiamondPurchase(app().progress().tasks(), DiamondPurchase::Stamina);
  app().sound().PlayEfSound("BuyHP");
}

// Also called by the tutorial with its own numbers, 10 diamonds for 1000 coins, so it must not
// rely on a list cell.
void RechargeLayer::buyCoinItem(const GoodsBuy& buy) {
  PlayerInfoLogic& player = app().progress().player();
  if (!player.addDiamonds(-buy.cost)) return;
  player.addCoins(buy.val);
  sendDiamondPurchase(app().progress().tasks(), DiamondPurchase::Coins);
  app().sound().PlayEfSound("BuyCoin");
}

void RechargeLayer::buyToolItem(const ChestBuy& buy) {
  PlayerInfoLogic& player = app().progress().player();
  // A chest that could draw nothing is not sold.
  if (!player.drops().canPick(buy.dropId)) return;
  if (!player.addDiamonds(-buy.price)) return;

  // Several chests can be opening at once, and erasing one shifts the others in the vector; a
  // serial still names the right one where an index would not.
  const uint64_t serial = nextSerial_++;
  // Entered right after the payment and before any effect, so that an exit during the opening
  // finds the chest and settles it.
  pending_.push_back({.serial = serial, .dropId = buy.dropId, .num = buy.num});
  app().sound().PlayEfSound("OpenBox");
  playChestOpening();

  sendDiamondPurchase(app().progress().tasks(), DiamondPurchase::Chest);

  // If the chest was settled earlier, this call finds no such serial and does nothing.
  eng::performWithDelay(this, kChestDrawDelay, [this, serial] { settleChest(serial); });
}

// Only shows the opening. The prize does not depend on it, so a missing layout just means no
// effects.
void RechargeLayer::playChestOpening() {
  RechargeChildLayer* layout = childLayer.get();
  if (!layout) return;
  AnimationManager& animations = app().animations();

  auto box = animations.playAnimationOnce("OpenBoxEf", false);
  box->setPosition(kFrameCentre);
  layout->addChild(box, 10);
  removeAfter(*box, kChestDrawDelay);

  // The later callbacks look the layout up again through this handle, because it may be gone by
  // the time they run.
  eng::Handle<RechargeChildLayer> target = childLayer;
  eng::performWithDelay(this, kLightsAt, [target] {
    RechargeChildLayer* layout = target.get();
    if (!layout) return;
    for (const LightEffect& light : kLights) {
      auto effect = app().animations().getParticleEffect(light.name);
      if (!effect) continue;
      effect->setPosition(kFrameCentre + light.at);
      effect->setScale(light.scale);
      layout->addChild(effect, 100);
      removeAfter(*effect, kLightsFor);
    }
  });
  eng::performWithDelay(this, kCoinAt, [target] {
    RechargeChildLayer* layout = target.get();
    if (!layout) return;
    auto coins = app().animations().playAnimationOnce("OpenBoxCoinEf", false);
    coins->setPosition(kFrameCentre + eng::Vec2{13, 40});
    layout->addChild(coins, 11);
    removeAfter(*coins, kCoinFor);
  });
}

void RechargeLayer::settleChest(uint64_t serial) {
  auto it =
      std::find_if(pending_.begin(), pending_.end(), [serial](const PendingChest& c) { return c.serial == serial; });
  if (it == pending_.end()) return;
  // Copied because the erase below invalidates `it`, while the drop group and multiplier are still
  // needed.
  const PendingChest chest = *it;
  // Off the books before the credit, which may run task events and pop-ups of its own.
  pending_.erase(it);
  std::optional<RewardItem> prize = app().progress().player().getInfoById(chest.dropId);
  if (!prize) return;
  // One draw, its count multiplied by the offer's amount.
  RewardItem item{.type = prize->type, .id = prize->id, .count = prize->count * chest.num};
  // A draw of 2 from an offer with `num` 3 is credited as a single reward of 6.
  app().progress().showRewards({item});
}

// Ends because each settleChest erases its entry before crediting. Taking the front anew each time
// also holds up if a credit changes `pending_`, where an iterator might not.
void RechargeLayer::settleAllChests() {
  while (!pending_.empty()) settleChest(pending_.front().serial);
}

void RechargeLayer::GuidLogic() {
  // The shop's part of the tutorial belongs to step 5 alone; at any other step the screen opens
  // without cover or pointer.
  if (app().progress().player().getNewGuidStep() != 5) return;
  auto cover = eng::Node::create<CMMask>();
  addChild(cover, 50);
  mask = cover;

  addGuidView({.spot = kFirstBuySpot,
               .kind = 1,
               .callback =
                   [this] {
                     buyCoinItem(kGuidCoinBuy);
                     // Added from inside the first pointer's callback, so the way back is shown
                     // only after the purchase tap.
                     addGuidView({.spot = kBackBtnSpot,
                                  .kind = 2,
                                  .callback =
                                      [this] {
                                        PlayerInfoLogic& player = app().progress().player();
                                        // The step moves on and is flushed before the screen is
                                        // left, so the next visit to the shop fails the test for
                                        // step 5.
                                        player.setNewGuidStep(6);
                                        player.flushData();
                                        ClickBack();
                                      },
                                  .screen = this});
                   },
               .screen = this});
}

}  // namespace game
