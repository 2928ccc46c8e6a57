/*
 * Ties one hero's progress to the upgrade widgets and carries out the payments. The constructor
 * builds the layout, attaches the listeners and picks the hero; the first onEnter creates the stat
 * rows, fills the screen and may start the tutorial. After a successful payment FlushHero reads
 * the hero again and redraws everything from it. It sets the row pointers and IsMaxLv first,
 * because flushStats, flushGains and flushButtons work from those fields. The tutorial goes
 * through the same click handlers as the buttons.
 */
#include "screens/heroes/roles_up_lv_layer.h"

#include <algorithm>
#include <string>

#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/task_events.h"
#include "progress/team_logic.h"
#include "screens/heroes/hero_numbers.h"
#include "shell/my_app.h"
#include "ui/animation_manager.h"
#include "ui/cm_mask.h"
#include "ui/dialog_child_layer.h"
#include "ui/guid_view.h"
#include "ui/screen_binding.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr eng::Vec2 kLevelEffectSpot{250, 250};

// One function reads the stat from any row, so the shown value and the top value of a bar come
// from the same field. percent changes only the text.
struct StatLine {
  const char* label;
  const char* icon;
  bool percent;
  double (*value)(const RoleRow&);
};

// The order here is the order of the rows on screen, and the index also ties an entry to its
// SkillItem, so both arrays need the same length. Health and attack are optional in the data and
// count as 0 when absent.
constexpr std::array<StatLine, 5> kStats = {{
    {"积分加成：", "Icon/props/Props_012.png", true, [](const RoleRow& r) { return r.role_Yq; }},
    {"暴走加成：", "Icon/props/Props_013.png", true, [](const RoleRow& r) { return r.super_add; }},
    {"生命加成：", "Icon/props/Props_014.png", false, [](const RoleRow& r) { return r.rloe_HP.value_or(0); }},
    {"攻击加成：", "Icon/props/Props_015.png", false, [](const RoleRow& r) { return r.role_atk.value_or(0); }},
    {"能量加成：", "Icon/props/Props_016.png", true, [](const RoleRow& r) { return r.energy_add; }},
}};

// Anything other than diamonds gets the coin icon.
const char* currencyIcon(Currency c) {
  return c == Currency::Diamonds ? RolesUpLvChildLayer::kDiamondIcon : RolesUpLvChildLayer::kCoinIcon;
}

void setShown(eng::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

RolesUpLvLayer::RolesUpLvLayer(const ScreenArg& arg) {
  setContentSize({1280, 720});
  layout_ = eng::Node::create<RolesUpLvChildLayer>();
  // Has to run before the listeners are attached, since the button handles are empty until then.
  layout_->initUI();
  addChild(layout_);
  RolesUpLvChildLayer& ui = *layout_;
  setShown(ui.BuyBtn.get(), false);
  addButtonTouch(ui.CloseBtn.lock(), {.listener = [this](int) { ClickBack(); }});
  addButtonTouch(ui.lvBtn.lock(), {.listener = [this](int) { ClickUpLv(); }});
  addButtonTouch(ui.SuperBtn.lock(), {.listener = [this](int) { ClickSuperUpLv(); }});
  addButtonTouch(ui.BuyBtn.lock(), {.listener = [this](int) { ClickBuyHero(); }});
  // Without HeroUpArgs the screen stays on hero 1. An index of 0 becomes 1, and one above the
  // number of heroes becomes the last hero.
  if (const auto* args = std::get_if<HeroUpArgs>(&arg))
    SelectHeroInd = std::clamp<int64_t>(args->ind, 1, TeamLogic::kHeroes);
}

void RolesUpLvLayer::onEnter() {
  Screen::onEnter();
  // A second entry would rebuild the list and could lay another tutorial mask over the first.
  if (entered_) return;
  entered_ = true;
  // The rows must exist before FlushHero writes their values. The tutorial comes last, over a
  // screen that is already filled.
  CreateList();
  FlushHero();
  GuidLogic();
}

void RolesUpLvLayer::onExit() { Screen::onExit(); }

void RolesUpLvLayer::ClickBack() { app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1}); }

// ---- paying ----

void RolesUpLvLayer::ClickUpLv() {
  Progress& p = Progress::instance();
  // upLv both decides on the level and applies it. On false the method ends with no message,
  // sound, refresh or task event.
  if (!p.team().upLv(SelectHeroInd)) return;
  app().addTextDialog(std::string("升级成功"));
  app().sound().PlayEfSound("GetGift");
  // The glow is optional: without it the refresh and the task event still follow.
  if (auto glow = app().animations().getParticleEffect("HeroLvEf2")) {
    glow->setPosition(kLevelEffectSpot);
    glow->setScale(1.5);
    addChild(glow, 100);
  }
  FlushHero();
  sendHeroLevelUp(p.tasks(), p.team());
}

void RolesUpLvLayer::ClickSuperUpLv() {
  Progress& p = Progress::instance();
  // The second argument asks for the super upgrade. The rest runs as for a single level, but
  // without the glow and with its own task event.
  if (!p.team().upLv(SelectHeroInd, true)) return;
  app().addTextDialog(std::string("升级成功"));
  app().sound().PlayEfSound("GetGift");
  FlushHero();
  sendHeroSuperLevelUp(p.tasks());
}

void RolesUpLvLayer::ClickBuyHero() {
  // Taken once and captured by the listener below, so the amount in the question is the amount
  // charged.
  const Price price = Progress::instance().team().getHeroCost(SelectHeroInd);
  if (price.currency != Currency::Coins && price.currency != Currency::Diamonds) return;
  auto dialog = eng::Node::create<DialogChildLayer>();
  dialog->initUI();
  // The question needs two answers only: the left button pays and the right one closes.
  setShown(dialog->MidBtn.get(), false);
  const char* tail = price.currency == Currency::Diamonds ? "钻石购买角色？" : "金币购买角色？";
  if (auto* text = dialog->ShowText.get()) text->setText("是否花费" + std::to_string(price.amount) + tail);
  // The listeners are stored on the dialog's own buttons. Capturing the shared pointer there would
  // make the dialog keep itself alive, so they capture handles and test them on each tap.
  eng::Handle<DialogChildLayer> dh = dialog;
  eng::Handle<RolesUpLvLayer> self = handle<RolesUpLvLayer>();
  addButtonTouch(dialog->LeftBtn.lock(), {.listener = [dh, self, price](int) {
                   auto* d = dh.get();
                   auto* s = self.get();
                   if (!d || !s) return;
                   // Closed before paying, so the dialog goes away whether or not the payment
                   // succeeds.
                   d->clickClose();
                   Progress& p = Progress::instance();
                   // Read before the payment. Afterwards the screen is looked up again through
                   // self and not used through s, in case it has gone meanwhile.
                   const int64_t hero = s->SelectHeroInd;
                   if (!p.pay(price)) return;
                   if (p.team().BuyHero(hero))
                     if (auto* still = self.get()) still->FlushHero();
                 }});
  addButtonTouch(dialog->RightBtn.lock(), {.listener = [dh](int) {
                   if (auto* d = dh.get()) d->clickClose();
                 }});
  // The dialog pays for this screen's hero: it goes when the screen goes.
  bindToScreen(*dialog, *this);
  buyDialog = dialog;
  app().addDialogLayer(dialog, 100);
}

// ---- what is shown ----

void RolesUpLvLayer::CreateList() {
  // Calling this again replaces the list, and the SkillItem handles then point to the new rows.
  if (auto* old = ListLayer.get()) old->removeFromParent();
  CommonListLayer::Items items;
  for (size_t k = 0; k < kStats.size(); ++k) {
    auto row = RolesUpLvChildLayer::createListItem();
    if (auto* name = row->nameLab.get()) name->setText(kStats[k].label);
    if (auto* icon = row->icon.get()) icon->setSprite(kStats[k].icon);
    // The handle has to be taken before the move on the next line, which leaves row empty.
    SkillItem[k] = row;
    items.push_back(std::move(row));
  }
  // Five rows of 90 fill the 450 high window exactly, so there is nothing to scroll and touch is
  // switched off below.
  auto list = CommonListLayer::createWithNodes(std::move(items), CommonListLayer_listType::CommonList_Move_TYPE_V,
                                               {0, 0}, RolesUpLvChildLayer::kStatWindow, ListGrid{1, 5}, false);
  list->SetListBoxOff({0, 0});
  list->setListTouchEnabled(false);
  list->setPosition(RolesUpLvChildLayer::kStatCorner);
  if (auto* bg = layout_->ViewBg.get()) bg->addChild(list, 1);
  ListLayer = list;
}

void RolesUpLvLayer::createPlayerAct() {
  auto act = eng::Node::create<HeroPreview>(SelectHeroInd);
  act->setPosition(RolesUpLvChildLayer::kPreviewSpot);
  layout_->addChild(act, RolesUpLvChildLayer::kPreviewZ);
  preview = act;
  IsCreateAct = true;
}

void RolesUpLvLayer::FlushHero() {
  TeamLogic& team = Progress::instance().team();
  // A null answer keeps the earlier pointer. If no next row is found, for example, the star panel
  // goes on using the last one that was.
  if (const RoleRow* r = team.getHeroInfo(SelectHeroInd)) SelectHeroInfos = r;
  if (const RoleRow* r = team.getMaxLvInfo(SelectHeroInd)) SelectHeroMaxInfos = r;
  if (const RoleRow* r = team.getHeroNaxtInfo(SelectHeroInd)) SelectHeroNextInfos = r;
  IsMaxLv = team.isMaxLv(SelectHeroInd);
  // Created on the first flush only, so a level gained later does not restart the preview's show.
  if (!IsCreateAct) createPlayerAct();
  flushStats();

  RolesUpLvChildLayer& ui = *layout_;
  if (auto* panel = ui.HeroInfoBg.get()) {
    // Stars from the next level's row, talents from the top row; the locks follow the level shown.
    fillHeroInfoPanel(*panel, SelectHeroNextInfos, SelectHeroMaxInfos);
    // A hero without a row counts as level 0. A talent opens on its level exactly: with a
    // threshold of 10, level 9 is still locked and level 10 is open.
    const int64_t level = SelectHeroInfos ? SelectHeroInfos->role_level : 0;
    for (size_t i = 0; i < panel->HeroSkillInfo.size(); ++i) {
      const bool open = level >= HeroInfoPanel::kTalentLevels[i];
      setShown(panel->HeroSkillInfo[i].mk.get(), !open);
      setShown(panel->HeroSkillInfo[i].lk.get(), !open);
    }
  }
  flushGains();
  if (SelectHeroInfos) {
    if (auto* name = ui.HeroNameLabel.get()) name->setText(SelectHeroInfos->role_name);
    if (auto* lv = ui.HeroLvLabel.get()) lv->setText("Lv " + std::to_string(SelectHeroInfos->role_level));
  }
  flushButtons();
}

void RolesUpLvLayer::flushStats() {
  // Both rows are needed, as a bar shows the current value against the top one.
  if (!SelectHeroInfos || !SelectHeroMaxInfos) return;
  for (size_t k = 0; k < kStats.size(); ++k) {
    auto* row = SkillItem[k].get();
    if (!row) continue;
    const double value = kStats[k].value(*SelectHeroInfos);
    const double top = kStats[k].value(*SelectHeroMaxInfos);
    if (auto* dsp = row->dspLab.get()) dsp->setText(kStats[k].percent ? percentText(value) : formatCount(value));
    if (auto* bar = row->process.get()) bar->setProgress(statFraction(value, top));
  }
}

void RolesUpLvLayer::flushGains() {
  RolesUpLvChildLayer& ui = *layout_;
  // Writes the first two lines; the third is built hidden and keeps its sample text. Without a row
  // the old texts stay.
  auto fill = [](const std::array<GainLine, 3>& lines, const RoleRow* row) {
    if (!row) return;
    if (auto* coins = lines[0].dsp.get()) coins->setText(gainText(row->role_scoMul, true));
    if (auto* kills = lines[1].dsp.get()) kills->setText(gainText(row->role_killMul, false));
  };
  // At the top level the current block shows the top row and the next block goes.
  fill(ui.LvInfo, IsMaxLv ? SelectHeroMaxInfos : SelectHeroInfos);
  if (!IsMaxLv) fill(ui.NextLvInfo, SelectHeroNextInfos);
  setShown(ui.NextLvTitle.get(), !IsMaxLv);
  // Stops at 2 on purpose: going on to the third line would make it visible below the top level.
  for (size_t i = 0; i < 2; ++i) {
    setShown(ui.NextLvInfo[i].name.get(), !IsMaxLv);
    setShown(ui.NextLvInfo[i].dsp.get(), !IsMaxLv);
  }
  // The prices keep their old values at the top level, which does not show because flushButtons
  // hides both upgrade buttons there.
  if (IsMaxLv) return;

  const Price price = Progress::instance().team().getUpLvCost(SelectHeroInd);
  if (auto* icon = ui.UpCostTypePic.get()) icon->setSprite(currencyIcon(price.currency));
  if (auto* cost = ui.UpCostValLabel.get()) cost->setString(shortPrice(price.amount));
  // The super price is read from the next level's row and not added up here; a missing row or cost
  // shows 0.
  const int64_t all = SelectHeroNextInfos ? SelectHeroNextInfos->role_allcost.value_or(0) : 0;
  if (auto* super = ui.SuperCostLabel.get()) super->setString(std::to_string(all));
}

// A hero not owned shows only the unlock button, an owned one below the top level shows both
// upgrade buttons, and one at the top level shows none. It relies on IsMaxLv being current.
void RolesUpLvLayer::flushButtons() {
  RolesUpLvChildLayer& ui = *layout_;
  TeamLogic& team = Progress::instance().team();
  const bool owned = team.IsBuyHero(SelectHeroInd);
  setShown(ui.BuyBtn.get(), !owned);
  setShown(ui.lvBtn.get(), owned && !IsMaxLv);
  setShown(ui.SuperBtn.get(), owned && !IsMaxLv);
  // The unlock price is needed only while its button is visible.
  if (owned) return;
  const Price price = team.getHeroCost(SelectHeroInd);
  if (auto* cost = ui.BuyCostValLabel.get()) cost->setString(shortPrice(price.amount));
  if (auto* icon = ui.BuyCostValType.get()) icon->setSprite(currencyIcon(price.currency));
}

// ---- the tutorial ----

void RolesUpLvLayer::GuidLogic() {
  PlayerInfoLogic& player = Progress::instance().player();
  if (player.getNewGuidStep() != kGuideStep) return;
  // At z 50 the mask lies over the layout, while the level-up glow, added at 100, still plays
  // above it.
  auto cover = eng::Node::create<CMMask>();
  addChild(cover, 50);
  mask = cover;
  eng::Handle<RolesUpLvLayer> self = handle<RolesUpLvLayer>();
  addGuidView({.spot = RolesUpLvChildLayer::kLvBtnSpot,
               .kind = 1,
               .callback =
                   [self] {
                     auto* s = self.get();
                     if (!s) return;
                     // Tried and charged like a tap on the button; a refusal still goes on.
                     s->ClickUpLv();
                     // Looked up again after the upgrade, before the second hint is tied to the
                     // screen.
                     if (!(s = self.get())) return;
                     addGuidView({.spot = RolesUpLvChildLayer::kCloseBtnSpot,
                                  .kind = 2,
                                  .callback =
                                      [self] {
                                        auto* s = self.get();
                                        if (!s) return;
                                        PlayerInfoLogic& player = Progress::instance().player();
                                        // The step becomes 5 only on this second tap. Until then
                                        // it is left at 4, for which GuidLogic starts the hints
                                        // from the beginning. It is saved before ClickBack leaves
                                        // the screen.
                                        player.setNewGuidStep(kGuideStep + 1);
                                        player.flushData();
                                        s->ClickBack();
                                      },
                                  .screen = s});
                   },
               .screen = this});
}

}  // namespace game
