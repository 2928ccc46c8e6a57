/*
 * Runs the ranking screen: it picks the places of a board to show around the player, turns table
 * rows and the player's record into list rows, and swaps boards by tab. A tab press goes through
 * clickTabBtn, Reflush, CreateList and CreateListItem, which build the bar and the list anew. The
 * first onEnter binds the tabs, opens the endless board and, at one step of the new player's
 * guide, starts a short walk that locks the way back until it ends.
 */
#include "screens/rank/rank_layer.h"

#include "data/data_manager.h"
#include "progress/copy_map_logic.h"
#include "progress/player_info_logic.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "ui/cm_mask.h"
#include "ui/guid_view.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr int kGuideStep = 9;
// The height follows from the list's corner: 360 - 143.3 + 340 is the window's top, and half a row
// of 113.3 below it is 500.
constexpr eng::Vec2 kFirstRowDiamond{1000, 500};
constexpr eng::Vec2 kBackButton{54, 666};

// Each board has its own table; the result is null when that table has no row for the place.
const RankRow* boardRow(RankTab tab, int64_t place) {
  if (tab == RankTab::Endless) return getData<Rank1Row>(place);
  return getData<Rank2Row>(place);
}

int64_t boardLength(RankTab tab) {
  return static_cast<int64_t>(tab == RankTab::Endless ? getData<Rank1Row>().runLength()
                                                      : getData<Rank2Row>().runLength());
}

}  // namespace

// Lists the places to show, in order, with 0 standing for the player at place p of n. For p 20 and
// n 100 that is 1, 2, 3, 15 to 19, 0, 21 to 25; for p 4 it is 1, 2, 3, 0, 5 to 9. Places that
// `holds` refuses are left out.
std::vector<int64_t> rankWindow(int64_t p, int64_t n, const std::function<bool(int64_t)>& holds) {
  std::vector<int64_t> places;
  auto add = [&](int64_t from, int64_t to) {
    for (int64_t k = from; k <= to; ++k)
      if (holds(k)) places.push_back(k);
  };
  if (p < 10) {
    add(1, p - 1);
  } else {
    add(1, 3);
    // p is at least 10 here, so this run starts at 5 or later and cannot repeat the first three.
    add(p - 5, p - 1);
  }
  places.push_back(0);
  // Near the end the run stops at n: p 97 of 100 adds 98 to 100. With p at n or beyond it adds
  // nothing.
  if (n - 5 <= p) {
    add(p + 1, n);
  } else {
    add(p + 1, p + 5);
  }
  return places;
}

RankLayer::RankLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  auto child = eng::Node::create<RankChildLayer>();
  child->initUI();
  addChild(child);
  layout = child;
  // None matches neither tab, so the first clickTabBtn gets past its check for the board already
  // shown.
  SelectInd = RankTab::None;
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->SetPublicViewState(2);
}

void RankLayer::onEnter() {
  Screen::onEnter();
  // Entering again must not bind the tabs or start the guide a second time.
  if (entered_) return;
  entered_ = true;
  // Bound here: a node has no handle of its own while it is being made.
  auto self = handle<RankLayer>();
  auto bind = [&](std::shared_ptr<eng::Button> button, RankTab tab) {
    addButtonTouch(std::move(button), {.listener =
                                           [self, tab](int) {
                                             if (auto* s = self.get()) s->clickTabBtn(tab);
                                           },
                                       .PressClick = true});
  };
  bind(layout->TabBtn2.lock(), RankTab::Endless);
  bind(layout->TabBtn3.lock(), RankTab::Coins);
  // The board opens before the guide, which points at a diamond in the list's first row.
  clickTabBtn(RankTab::Endless);
  GuidLogic();
}

void RankLayer::ClickBack() {
  if (IsGuid) return;
  app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1});
}

void RankLayer::clickTabBtn(RankTab tab) {
  // Pressing the shown tab keeps the list as it is. SelectInd changes only in Reflush, so this
  // still compares with the former board.
  if (SelectInd == tab) return;
  const bool endless = tab == RankTab::Endless;
  layout->TabBtn2->setNormalPicture(endless ? RankChildLayer::kTabShown : RankChildLayer::kTabOther);
  layout->TabBtn3->setNormalPicture(endless ? RankChildLayer::kTabOther : RankChildLayer::kTabShown);
  layout->removerPlayerUI();
  layout->initPlayerUI(tab);
  Reflush(tab);
}

void RankLayer::Reflush(RankTab tab) {
  SelectInd = tab;
  if (auto* old = ListLayer.get()) old->removeFromParent();
  auto list = CreateList(tab);
  list->SetListBoxOff({0, 0});
  // The list takes the touches that begin on its node's box, so the node itself goes to the corner.
  list->setPosition(RankChildLayer::kListCorner);
  layout->ItemBg->addChild(list, 1);
  ListLayer = list;
}

std::shared_ptr<CommonListLayer> RankLayer::CreateList(RankTab tab) {
  rows.clear();
  const int64_t place = tab == RankTab::Endless ? PlayerInfoLogic::getInstance().getRank()
                                                : PlayerInfoLogic::getInstance().getCoinsRank();
  CommonListLayer::Items items;
  const auto holds = [tab](int64_t k) { return boardRow(tab, k) != nullptr; };
  // `holds` admits just places that have a row, which CreateListItem relies on when it reads the
  // rival.
  for (int64_t k : rankWindow(place, boardLength(tab), holds)) {
    auto row = CreateListItem(tab, k);
    rows.push_back(row);
    items.push_back(std::move(row));
  }
  // One column and three rows in 860 by 340 give cells 113.3 high, the height of kCellSize.
  return CommonListLayer::createWithNodes(std::move(items), CommonListLayer_listType::CommonList_Move_TYPE_V, {0, 0},
                                          RankChildLayer::kListWindow, ListGrid{1, 3}, true);
}

std::shared_ptr<RankListRow> RankLayer::CreateListItem(RankTab tab, int64_t place) {
  RankListItem item;
  if (place == 0) {
    PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
    const bool endless = tab == RankTab::Endless;
    // No avatar is named, so the default 1 stands, the same as in the player's bar.
    item = {.name = player.getName(),
            .rankVal = endless ? player.getRank() : player.getCoinsRank(),
            .rankScore = endless ? player.getEndlessMaxPoints() : player.getCoins(),
            .lv = "Lv." + std::to_string(player.getLv()),
            .rankPass = static_cast<int64_t>(CopyMapLogic::getInstance().getCopyPointList().size())};
  } else {
    const RankRow* rival = boardRow(tab, place);
    item = {.name = rival->M,
            .rankVal = rival->P,
            .rankScore = rival->F,
            .lv = "Lv." + std::to_string(rival->L),
            .rankPass = rival->N,
            .rankIcon = rival->T};
  }
  auto row = RankChildLayer::createList(item, tab);
  row->isPlayer = place == 0;
  // Changes the size of the row's node only; its parts keep the places createList gave them.
  row->setContentSize({1116, 105});
  return row;
}

// Two views follow each other under one mask: the first at the diamond, whose callback opens the
// second at the back button, whose callback ends the guide. The callbacks hold a handle and do
// nothing once the layer is gone.
void RankLayer::GuidLogic() {
  if (PlayerInfoLogic::getInstance().getNewGuidStep() != kGuideStep) return;
  IsGuid = true;
  auto mask = eng::Node::create<CMMask>();
  addChild(mask, 10);
  guideMask_ = mask;
  auto self = handle<RankLayer>();
  addGuidView({.spot = kFirstRowDiamond,
               .kind = 2,
               .callback =
                   [self] {
                     auto* s = self.get();
                     if (!s) return;
                     addGuidView({.spot = kBackButton,
                                  .kind = 2,
                                  .callback =
                                      [self] {
                                        if (auto* s = self.get()) s->finishGuide();
                                      },
                                  .screen = s});
                   },
               .screen = this});
}

void RankLayer::finishGuide() {
  // Must be cleared before ClickBack below, which returns at once while the guide runs. The step
  // is set to -1 and flushed before leaving, so the next visit does not start the guide again.
  IsGuid = false;
  if (auto* mask = guideMask_.get()) mask->removeFromParent();
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  player.setNewGuidStep(-1);
  player.flushData();
  ClickBack();
}

}  // namespace game
