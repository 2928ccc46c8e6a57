/*
 * Runs the help screen: it wires the layout's buttons, switches tabs and rebuilds the icon strip.
 * A tab press goes through clickTabBtn to Reflush, which replaces the strip and shows the tab's
 * first entry. Presses on single icons are handled inside HelpChildLayer, so this class keeps only
 * the current tab and strip.
 */
#include "screens/help/help_layer.h"

#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "ui/touch_helpers.h"

namespace game {

HelpLayer::HelpLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  auto layout = eng::Node::create<HelpChildLayer>();
  layout->initUI();
  addChild(layout);
  childLayer = layout;

  // The buttons are the layout's children and die with this screen, so `this` outlives them.
  addButtonTouch(layout->btnBack.lock(), {.listener = [this](int) { ClickBack(); }});
  for (int i = 1; i <= 3; ++i)
    addButtonTouch(layout->btnTab[size_t(i - 1)].lock(),
                   {.listener = [this](int tab) { clickTabBtn(tab); }, .para = i, .PressClick = true});
  // Needs the layout and its handles in place. SelectInd is still None here, so the first tab also
  // gets its selected picture.
  clickTabBtn(1);
  if (auto* scene = dynamic_cast<MainScene*>(app().getRunningScene())) scene->ShowHeroType(3);
}

void HelpLayer::onEnter() {
  Screen::onEnter();
  // Each group registers once per process, however often the screen is entered.
  for (int group : {2, 3, 4}) app().loadFightData(group);
}

void HelpLayer::ClickBack() { app().gotoLayer("MainLayer"); }

void HelpLayer::clickTabBtn(int i) {
  const auto tab = static_cast<HelpTab>(i);
  // Pressing the tab already shown skips the pictures but still reaches Reflush, which rebuilds
  // the strip and returns to entry 1.
  if (tab != SelectInd) {
    if (tab == HelpTab::Teaching) {
      // This screen is gone once the call returns: nothing of it may be touched afterwards.
      app().gotoLayer("FightLayer", FightArgs{.selectPoint = 0, .GameType = 0});
      return;
    }
    if (tab != HelpTab::Enemies && tab != HelpTab::Traps) return;
    for (int n = 1; n <= 3; ++n)
      if (auto* b = childLayer->btnTab[size_t(n - 1)].get())
        b->setNormalPicture(n == i ? HelpChildLayer::kTabShown : HelpChildLayer::kTabOther);
  }
  Reflush(tab);
}

void HelpLayer::Reflush(HelpTab tab) {
  SelectInd = tab;
  HelpChildLayer& ui = *childLayer.get();
  if (auto* old = ListLayer.get()) old->removeFromParent();
  ListLayer = {};
  // Must come before CreateList, which files the new cells in the same maps.
  ui.clearCells();
  auto list = CreateList(tab);
  list->SetListBoxOff({0, 0});
  list->setPosition(kStripCorner);
  ui.addChild(list, 1);
  ListLayer = list;
  if (tab == HelpTab::Enemies) {
    // ClickEnemy replaces only its own kind of preview, so the other tab's is dropped here.
    ui.removeTrapPreview();
    ui.ClickEnemy(1);
    ui.Hp->setVisible(true);
    ui.PrsHp->setVisible(true);
  } else {
    ui.removeEnemyPreview();
    ui.ClickPitfall(1);
    ui.Hp->setVisible(false);
    ui.PrsHp->setVisible(false);
  }
}

std::shared_ptr<CommonListLayer> HelpLayer::CreateList(HelpTab tab) {
  HelpChildLayer& ui = *childLayer.get();
  const int count = tab == HelpTab::Enemies ? HelpChildLayer::kEnemyCount : HelpChildLayer::kTrapCount;
  CommonListLayer::Items cells;
  for (int i = 1; i <= count; ++i) {
    auto cell = ui.CreateList(tab, i);
    addListLayerBtn(cell.get(), ui.btnIcon[i].get());
    cells.push_back(std::move(cell));
  }
  // Six cells of 760 / 6 fill the window exactly, so the 24 enemies span four windows.
  return CommonListLayer::createWithNodes(std::move(cells), CommonListLayer_listType::CommonList_Move_TYPE_H, {0, 0},
                                          kStripWindow, ListGrid{6, 1}, true);
}

}  // namespace game
