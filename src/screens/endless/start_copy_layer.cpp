/*
 * Builds the layout in the constructor and fills the item list, the hero card and the tutorial
 * cover on the first entry. A purchase is charged through CopyMapLogic, then credited to the
 * player's list of held counts, saved, and shown by refreshing the badges. The run starts either
 * from ClickFight, which charges a point first, or from the tutorial's callback, which does not;
 * both fill FightInfo before handing it on. IsGuid and starting_ keep ClickBack from leaving
 * during either path.
 */
#include "screens/endless/start_copy_layer.h"

#include "data/counts.h"
#include "data/data_manager.h"
#include "engine/platform/random.h"
#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "screens/endless/copy_map_child_dialog_layer.h"
#include "screens/shared/run_start.h"
#include "screens/shared/selected_hero_card.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "ui/cm_mask.h"
#include "ui/common_list_layer.h"
#include "ui/guid_view.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr int64_t kGuideStep = 8;
constexpr int64_t kMaxItems = 6;
// Slots that hold a count, numbered 1 to 5; the random slot 6 lies just outside and must be
// resolved to one of these before a credit.
constexpr int64_t kSlots = 5;
constexpr eng::Vec2 kToastSpot{640, 410};
constexpr const char* kNoText = "道具";

void leaveEditMode() {
  if (auto* fight = FightData::current()) fight->Fight_IsEditMode = false;
}

// "获得：" and the item's name in red, side by side and centred together.
std::shared_ptr<eng::Node> boughtToast(const std::string& name) {
  auto node = eng::Node::create();
  auto head = eng::Node::create<eng::Label>("获得：", eng::LabelStyle{.size = 28, .color = {69, 36, 3}});
  auto tail = eng::Node::create<eng::Label>(name, eng::LabelStyle{.size = 28, .color = {255, 0, 0}});
  // Both labels are anchored at their left edge, so the pair starts half the total width left of
  // the centre: widths 84 and 56 give w = 140, the first at -70 and the second at 14.
  const double w = head->contentSize().width + tail->contentSize().width;
  head->setAnchorPoint({0, 0.5});
  tail->setAnchorPoint({0, 0.5});
  head->setPosition(-w / 2, 0);
  tail->setPosition(-w / 2 + head->contentSize().width, 0);
  node->addChild(head);
  node->addChild(tail);
  return node;
}

}  // namespace

StartCopyLayer::StartCopyLayer(const ScreenArg& arg) {
  setContentSize({1280, 720});
  dialogLayer = eng::Node::create<CopyMapChildDialogLayer>();
  dialogLayer->initUI();
  addChild(dialogLayer, 1);
  // An argument of another type leaves SelectPoint at its default.
  if (const auto* level = std::get_if<int64_t>(&arg)) SelectPoint = *level;
  addButtonTouch(dialogLayer->startGame.lock(), {.listener = [this](int) { ClickFight(); }});
}

StartCopyLayer::~StartCopyLayer() = default;

void StartCopyLayer::onEnter() {
  Screen::onEnter();
  // Entering again must not build a second list or tutorial cover.
  if (entered_) return;
  entered_ = true;
  CreatePropList();
  FlushList();
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->ShowHeroType(2);
  FlushHero();
  GuidLogic();
}

void StartCopyLayer::ClickBack() {
  if (IsGuid || starting_) return;
  app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 3, .bgInd = 1});
}

// ---- the item list ----

void StartCopyLayer::CreatePropList() {
  buyBtn.clear();
  CommonListLayer::Items rows;
  CopyMapLogic& map = CopyMapLogic::getInstance();
  // Stops at the first id without a row, so ids must run on from 1: with rows 1, 2 and 4, two
  // items are listed.
  for (int64_t id = 1; id <= kMaxItems && app().data().getData<PropRow>(id); ++id) {
    auto row = CopyMapChildDialogLayer::createPropItem(id, map.getPropTypeByIdLv(id, 1));
    // Captured by value, so the listener does not depend on the row. An empty description becomes
    // nullopt, which makes the toast use kNoText.
    const PropBuy buy{.id = id,
                      .slot = row->propNum,
                      .text = row->prop_describe.empty() ? std::nullopt : std::optional(row->prop_describe)};
    addButtonTouch(row->buyBtn.lock(), {.listener = [this, buy](int) { ClickBuyProps(buy); }});
    addListLayerBtn(row.get(), row->buyBtn.get());
    // Stored before the move below, which leaves row empty.
    buyBtn[id] = row;
    rows.push_back(std::move(row));
  }
  auto list = CommonListLayer::createWithNodes(std::move(rows), CommonListLayer_listType::CommonList_Move_TYPE_V,
                                               {0, 0}, CopyMapChildDialogLayer::kListWindow, ListGrid{1, 4}, false);
  list->setShowEfInd(2);
  // The list takes the touches that begin on its node's box, so the node itself goes to the corner.
  list->setPosition(CopyMapChildDialogLayer::kListCorner - CopyMapChildDialogLayer::kFrameCentre);
  dialogLayer->ItemBg->addChild(list, 1);
  ListLayer = list;
}

void StartCopyLayer::FlushList() {
  const std::vector<int64_t>& held = PlayerInfoLogic::getInstance().getFightToolInfos();
  for (auto& [id, handle] : buyBtn) {
    PropItem* row = handle.get();
    // Skips rows that are gone and the random slot, which would index past the five counts.
    if (!row || row->propNum < 1 || row->propNum > kSlots) continue;
    const size_t slot = size_t(row->propNum - 1);
    // The saved list may be shorter than the slot number; a missing entry reads as 0.
    if (auto* label = row->propHaveNums.get()) label->setText(std::to_string(slot < held.size() ? held[slot] : 0));
  }
}

// All checks stand before buyProps, so a purchase that has been charged always has a slot to go
// to. A refusal returns false with the held counts untouched.
bool StartCopyLayer::ClickBuyProps(PropBuy buy) {
  std::string text = buy.text.value_or(kNoText);
  if (buy.slot == CopyMapChildDialogLayer::kRandomSlot) {
    // buy is this call's own copy: the listener keeps slot 6, and the next click draws again.
    buy.slot = Progress::instance().random().range(1, kSlots);
    for (auto& [id, handle] : buyBtn) {
      PropItem* row = handle.get();
      if (!row || row->propNum != buy.slot) continue;
      // The toast then names the drawn item; if no row with a description has that slot, the text
      // passed in stays.
      if (!row->prop_describe.empty()) text = row->prop_describe;
      break;
    }
  }
  if (!dialogLayer || !buyBtn.contains(buy.id)) return false;
  if (buy.slot < 1 || buy.slot > kSlots) return false;
  if (!CopyMapLogic::getInstance().buyProps(buy.id, buy.free)) return false;

  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  std::vector<int64_t> held = player.getFightToolInfos();
  // Grown with zeros so that the slot's index exists in a shorter saved list.
  if (held.size() < size_t(kSlots)) held.resize(size_t(kSlots), 0);
  held[size_t(buy.slot - 1)] = gainCount(held[size_t(buy.slot - 1)], 1);
  player.setFightToolInfos(held);
  player.flushData();
  FlushList();
  app().addTextDialog(boughtToast(text), {.position = kToastSpot});
  return true;
}

// ---- starting the run ----

void StartCopyLayer::ClickFight() {
  // A second press while the start is playing would charge another point.
  if (starting_) return;
  leaveEditMode();
  FightInfo = {.selectPoint = SelectPoint, .GameType = 2};
  // On a refusal starting_ is still false, so the button and ClickBack keep working.
  if (!PlayerInfoLogic::getInstance().addPower(-1)) return;
  // From here until the fight screen opens nothing may leave this screen: the point is paid.
  starting_ = true;
  playRunStart(*this, CopyMapChildDialogLayer::kStartSpot, FightInfo);
}

void StartCopyLayer::FlushHero() { flushSelectedHero(dialogLayer->card); }

void StartCopyLayer::GuidLogic() {
  if (PlayerInfoLogic::getInstance().getNewGuidStep() != kGuideStep) return;
  IsGuid = true;
  auto cover = eng::Node::create<CMMask>();
  // Layer 10 puts the cover above the dialog, which was added at 1.
  addChild(cover, 10);
  mask = cover;
  addGuidView({.spot = CopyMapChildDialogLayer::kStartSpot,
               .kind = 1,
               .callback =
                   [this] {
                     // No addPower here, which is what makes the tutorial run free. IsGuid stays
                     // set, so ClickBack remains blocked.
                     leaveEditMode();
                     FightInfo = {.selectPoint = SelectPoint, .GameType = 2};
                     app().gotoLayer("FightLayer", FightInfo);
                   },
               .screen = this});
}

}  // namespace game
