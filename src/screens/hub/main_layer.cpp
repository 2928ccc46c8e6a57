/*
 * Drives the hub: it picks the shown hero, slides the carousel, sells locked heroes and opens the
 * other screens. Setup runs in three stages: the constructor builds the layout and binds the
 * chains, arrows and swipe area, the first entry shows the hero and the badges, and a deferred
 * step starts the tutorial and binds the entry buttons. selectHeroInd is the state the parts
 * share; a change of hero sets it first, then runs slide for the figures and selectClick for the
 * details. IsGuid is raised by the tutorial and makes several click handlers do nothing.
 */
#include "screens/hub/main_layer.h"

#include <cmath>
#include <string>

#include "engine/action/actions.h"
#include "engine/render/color_layer.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/rank_logic.h"
#include "progress/task_logic.h"
#include "progress/team_logic.h"
#include "screens/hub/main_child_layer.h"
#include "screens/hub/main_task_dialog.h"
#include "screens/hub/public_main_sprite.h"
#include "screens/shared/stage_map_page.h"
#include "shell/main_scene.h"
#include "shell/my_app.h"
#include "stage/fight_data.h"
#include "ui/animation_manager.h"
#include "ui/dialog_child_layer.h"
#include "ui/guid_view.h"
#include "ui/screen_binding.h"
#include "ui/sound_manager.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

// Marks the carousel's moves, so that slide can find and stop its own without touching a hero's
// other actions.
constexpr int kSlideTag = 0x51de;
constexpr int kPanelTag = 0x9a7e;

// The main scene when it runs; nothing while the game is being taken down.
MainScene* hubScene() {
  // The cast also gives null when another kind of scene is running, so every caller tests the
  // result.
  auto* a = MyApp::current();
  return a ? dynamic_cast<MainScene*>(a->getRunningScene()) : nullptr;
}

// The background comes first here, the reverse of the struct's order: effect(3, 1) means bgInd 3
// and efInd 1.
ChangeEffect effect(int bgInd, int efInd) { return {.efInd = efInd, .bgInd = bgInd}; }

void leaveEditMode() {
  if (auto* fight = FightData::current()) fight->Fight_IsEditMode = false;
}

void playSound(std::string_view key) {
  if (auto* sound = SoundManager::current()) sound->PlayEfSound(key);
}

// The glow that loops on the stage and endless buttons; drawn additively.
void addButtonGlow(eng::Node* button, std::string_view name) {
  auto* effects = AnimationManager::current();
  if (!button || !effects) return;
  auto glow = effects->playAnimationForever(name);
  if (auto* sprite = dynamic_cast<eng::Sprite*>(glow.get()))
    sprite->setBlendFunc({eng::BlendFactor::One, eng::BlendFactor::One});
  const eng::Size s = button->contentSize();
  // The position is in the button's own coordinates, so half its size is the centre: a 200 by 80
  // button puts the glow at (100, 40).
  glow->setPosition(s.width / 2, s.height / 2);
  button->addChild(glow, 100);
}

}  // namespace

MainLayer::MainLayer(const ScreenArg&) {
  setContentSize({1280, 720});
  stageMapPage_ = readStageMapPageAhead();
  childLayer = eng::Node::create<MainChild_Layer>();
  childLayer->initUI();
  addChild(childLayer, 1);
  MainChild_Layer& ui = *childLayer;

  // Hero 1's chain gets no listener. The listeners carry no index: the purchase is always for
  // selectHeroInd, the hero on show.
  for (int64_t i = 2; i <= 5; ++i) {
    if (auto chain = ui.hero(i).LkEf.lock()) addImageTouch(chain, {.listener = [this](int) { clickBuyHero(); }});
  }
  if (Progress::instance().tasks().getMainTaskCount() >= kLastMainTask) {
    if (auto* b = ui.MainTaskBtn.get()) b->setVisible(false);
  }
  if (auto other = ui.OtherBtn.lock()) addImageTouch(other, {.listener = [this](int) { ClickOther(); }});
  if (auto* scene = hubScene()) scene->SetPublicViewState(1);
  // The arrows cross: the left one shows the next hero, as a leftward swipe does.
  addButtonTouch(ui.HeroLeftBtn.lock(), {.listener = [this](int) { ClickHeroRight(); }});
  addButtonTouch(ui.HeroRightBtn.lock(), {.listener = [this](int) { ClickHeroLeft(); }});
  addButtonTouch(ui.HeroLvBtn.lock(), {.listener = [this](int) { ClickHeroLv(); }});

  const int64_t selected = Progress::instance().team().getSelectRolesInd();
  // hero() subtracts 1 and indexes an array of five without a check, so a stored value outside 1
  // to 5 is replaced by 1 here.
  selectHeroInd = selected >= 1 && selected <= 5 ? selected : 1;

  // A transparent area over the hero, under the layout, that hears every phase of a swipe.
  auto area = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, 0}, kSwipeArea.size);
  area->setPosition(kSwipeArea.origin);
  addImageTouch(area, {.callBackType = CallBackType::Raw, .raw = [this](const ImageTouchEvent& e) {
                         // Only the first and last points of a touch count; what the finger does
                         // in between has no effect on the direction.
                         if (e.phase == ImageTouchPhase::Began) TouchBegin = e.point;
                         if (e.phase == ImageTouchPhase::Ended) onSwipe(TouchBegin, e.point);
                         return true;
                       }});
  addChild(area, 0);
}

void MainLayer::onEnter() {
  Screen::onEnter();
  // The rest is done once; a repeat would, for one thing, stack a second glow on the stage and
  // endless buttons.
  if (entered_) return;
  entered_ = true;
  MainChild_Layer& ui = *childLayer;
  if (auto* scene = hubScene()) {
    scene->setBackBtnVisible(false);
    scene->ShowHeroType(1);
    placeTopBarBoxes(scene->topBar(), kHubSpots);
  }
  // The layout creates all five figures hidden, and selectClick changes only the details. Without
  // this line no figure would show until the first slide.
  if (auto* arm = ui.hero(selectHeroInd).HeroBg.get()) arm->setVisible(true);
  selectClick(selectHeroInd);
  addButtonGlow(ui.EndlessBtn.get(), "FireBtnEf");
  addButtonGlow(ui.CopyBtn.get(), "LightBtnEf");
  Progress::instance().rank().flushCoinsRank(0);
  // Counted here, not while the hub is built: the announcements must land on the scene that shows
  // the hub, not on the one being left.
  ui.addTaskTips();
  // Until this deferred step has run, the entry buttons have no listeners, while the arrows and
  // the hero upgrade button, bound in the constructor, already have theirs.
  eng::performWithDelay(this, 0, [this] {
    GuidLogic();
    bindEntryButtons();
  });
  reflushLayer();
}

void MainLayer::bindEntryButtons() {
  MainChild_Layer& ui = *childLayer;
  auto image = [](const eng::Handle<eng::Button>& b, std::function<void()> fn) {
    // The listener keeps its own copy of fn, because the lambdas passed in below are gone once
    // this method returns.
    if (auto node = b.lock()) addImageTouch(std::shared_ptr<eng::Node>(node), {.listener = [fn](int) { fn(); }});
  };
  auto button = [](const eng::Handle<eng::Button>& b, std::function<void()> fn) {
    addButtonTouch(b.lock(), {.listener = [fn](int) { fn(); }});
  };
  image(ui.TaskBtn, [this] { ClickTask(); });
  image(ui.ActiveBtn, [this] { ClickActive(); });
  image(ui.ShopBtn, [this] { clickShop(); });
  image(ui.RankBtn, [this] { ClickRank(); });
  image(ui.MainTaskBtn, [this] { ClickMainTask(); });
  image(ui.PetBtn, [this] { ClickPet(); });
  button(ui.EndlessBtn, [this] { clickEndLess(); });
  button(ui.CopyBtn, [this] { ClickCopy(); });
  button(ui.GameSetBtn, [this] { ClickGameSet(); });
  button(ui.HelpBtn, [this] { ClickHelp(); });
  // The feedback button answers with its click and nothing more.
  button(ui.FeedbackBtn, [] {});
}

// The back button and the top bar belong to the scene, not to the hub, so the changes made in
// onEnter are undone here for the screen that follows.
void MainLayer::onExit() {
  Screen::onExit();
  if (auto* scene = hubScene()) {
    scene->setBackBtnVisible(true);
    placeTopBarBoxes(scene->topBar(), kTitledScreens);
  }
}

void MainLayer::ClickBack() {
  // IsGuid is set when a tutorial callback runs; from then on the handlers that test it return at
  // once.
  if (IsGuid) return;
  app().SDK_Logout();
}

// ---- entry buttons ----

void MainLayer::ClickTask() { app().gotoLayer("TaskLayer", {}, effect(3, 1)); }
void MainLayer::ClickRank() { app().gotoLayer("RankLayer", {}, effect(3, 1)); }

void MainLayer::ClickActive() {
  if (IsGuid) return;
  app().gotoLayer("ActiveLayer", {}, effect(2, 1));
}

void MainLayer::clickShop() {
  app().gotoLayer("RechargeLayer", {}, effect(3, 1));
  // The tab is chosen on the screen that is now running. If that is still the hub, or there is
  // none, the call is skipped.
  if (auto* shop = app().getRunningLayer().get(); shop && shop != this) shop->clickTools();
}

void MainLayer::ClickPet() {
  if (IsGuid) return;
  app().gotoLayer("PetLayer", {}, effect(2, 1));
}

void MainLayer::ClickMainTask() {
  const MainTaskDialogFactory& make = mainTaskDialogFactory();
  auto view = Progress::instance().tasks().getMainTaskData();
  // No dialog opens when the factory is not set, when there is no main task data, or when the
  // factory returns nothing.
  if (!make || !view) return;
  auto dialog = make(*view);
  if (!dialog) return;
  bindToScreen(*dialog, *this);
  // Kept so that the tutorial can take the dialog down before it opens the stage map.
  MainTaskChildLayer = dialog;
  app().addDialogLayer(dialog, 0);
}

void MainLayer::ClickHeroLv() {
  if (IsGuid) return;
  app().gotoLayer("RolesUpLvLayer", HeroUpArgs{.isGift = false, .ind = selectHeroInd},
                  ChangeEffect{.efInd = 1, .bgInd = 4, .publicShow = false});
}

// The runs start from these screens, so the editor's preview mode ends here.
void MainLayer::openCopyMap() {
  leaveEditMode();
  app().gotoLayer("CopyMapLayer", {}, effect(2, 1));
}

void MainLayer::openEndlessStart() {
  leaveEditMode();
  app().gotoLayer("StartCopyLayer", int64_t{100001}, effect(2, 2));
}

void MainLayer::ClickCopy() {
  if (Progress::instance().team().IsBuyHero(selectHeroInd)) {
    openCopyMap();
  } else {
    // The dialog is told where the player was heading, so that onBought can carry on to the same
    // screen.
    openBuyDialog(BuyFrom::Copy);
  }
}

void MainLayer::clickEndLess() {
  if (Progress::instance().team().IsBuyHero(selectHeroInd)) {
    openEndlessStart();
  } else {
    openBuyDialog(BuyFrom::Endless);
  }
}

void MainLayer::ClickGameSet() {
  if (IsGuid) return;
  app().gotoLayer("GameSetLayer");
}

void MainLayer::ClickHelp() {
  if (IsGuid) return;
  app().gotoLayer("HelpLayer");
}

void MainLayer::clickBuyHero() { openBuyDialog(BuyFrom::Chain); }

// ---- buying the shown hero ----

void MainLayer::openBuyDialog(BuyFrom from) {
  // The price is read once and copied into the listener, so the amount asked for is the amount
  // charged. A price of 300 diamonds shows "是否花费300钻石购买角色？" and then adds -300 diamonds.
  const Price price = Progress::instance().team().getHeroCost(selectHeroInd);
  auto dialog = eng::Node::create<DialogChildLayer>();
  dialog->initUI();
  if (auto* mid = dialog->MidBtn.get()) mid->setVisible(false);
  const char* tail = price.currency == Currency::Diamonds ? "钻石购买角色？" : "金币购买角色？";
  if (auto* text = dialog->ShowText.get()) text->setText("是否花费" + std::to_string(price.amount) + tail);
  // A handle, because the listeners that use it belong to the dialog's own buttons; a shared
  // pointer there could keep the dialog alive through itself.
  eng::Handle<DialogChildLayer> dh = dialog;
  auto close = [dh] {
    if (auto* d = dh.get()) d->clickClose();
  };
  addButtonTouch(dialog->LeftBtn.lock(), {.listener = [this, close, from, price](int) {
                   close();
                   Progress& p = Progress::instance();
                   // Paying is adding a negative amount; the result says whether it went through,
                   // and the hero is bought only if it did.
                   const bool paid = price.currency == Currency::Diamonds ? p.player().addDiamonds(-price.amount)
                                                                          : p.player().addCoins(-price.amount);
                   if (paid) p.team().BuyHero(selectHeroInd);
                   // Comes after BuyHero, so that a refresh in onBought already finds the hero
                   // owned and drops the chain.
                   onBought(from, true, paid);
                 }});
  addButtonTouch(dialog->RightBtn.lock(), {.listener = [this, close, from](int) {
                   close();
                   onBought(from, false, false);
                 }});
  bindToScreen(*dialog, *this);
  app().addDialogLayer(dialog, 100);
}

// From the chain, confirming redraws the hero in place, paid or not, and declining changes
// nothing. From the stage or endless button, a paid purchase goes on to the chosen screen, a
// failed payment stays on the hub, and declining goes on with another hero.
void MainLayer::onBought(BuyFrom from, bool confirmed, bool paid) {
  if (from == BuyFrom::Chain) {
    if (confirmed) selectClick(selectHeroInd);
    return;
  }
  if (confirmed && !paid) return;
  if (!confirmed) {
    // Declining leads on with the best owned hero.
    TeamLogic& team = Progress::instance().team();
    // Changes only the team; selectHeroInd still names the hero that was on show.
    team.upTeam(team.GetEnableHeroInd());
  }
  if (from == BuyFrom::Copy) {
    openCopyMap();
  } else {
    openEndlessStart();
  }
}

// ---- the carousel ----

void MainLayer::selectClick(int64_t hero) {
  playSound("ChangeRole");
  if (hero < 1 || hero > 5) return;
  MainChild_Layer& ui = *childLayer;
  upTeamClick();
  // All chains are cleared first, so that at most the shown hero has one afterwards, and only when
  // it is not owned.
  for (auto& h : ui.heroes)
    if (auto* chain = h.LkEf.get()) chain->setVisible(false);

  TeamLogic& team = Progress::instance().team();
  const bool owned = team.IsBuyHero(hero);
  if (auto* lk = ui.HeroLk.get()) lk->setVisible(!owned);
  if (auto* label = ui.hero(hero).isRoleLock.get())
    label->setSprite(owned ? MainChild_Layer::kOwned : MainChild_Layer::kLocked);
  if (auto* chain = ui.hero(hero).LkEf.get(); chain && !owned) chain->setVisible(true);

  const RoleRow* row = team.getHeroInfo(hero);
  if (auto* text = ui.HeroLabel.get()) {
    // An empty or missing description is replaced for hero 1 alone; for the others the label stays
    // empty.
    const bool fallback = hero == 1 && (!row || row->role_describe.empty());
    text->setText(fallback ? kHeroOneDescription : row ? row->role_describe : "");
  }
  if (auto* pz = ui.HeroHeadPz.get()) pz->setSprite(heroQualityBadge(hero), 1);
  if (auto* name = ui.HeroName.get()) name->setText(row ? row->role_name : "");
  if (auto* lv = ui.HeroLv.get()) lv->setText("LV." + std::to_string(row ? row->role_level : 0));
  if (auto* panel = ui.HeroInfoBg.get()) fillHeroInfoPanel(*panel, row, team.getMaxLvInfo(hero));

  for (eng::Node* n : {static_cast<eng::Node*>(ui.HeroLabel.get()), static_cast<eng::Node*>(ui.HeroName.get()),
                       static_cast<eng::Node*>(ui.HeroLv.get())}) {
    if (!n) continue;
    // Set to 0 first, so that the fade starts from nothing even if the last one was cut short.
    n->setOpacity(0);
    n->runAction(eng::FadeIn::create(0.5));
  }
}

// The team is given the entry from selectIndArray, not the carousel position itself. Positions
// count from 1 and the array from 0, so hero 3 reads slot 2.
void MainLayer::upTeamClick() { Progress::instance().team().upTeam(selectIndArray[size_t(selectHeroInd - 1)]); }

void MainLayer::ClickHeroLeft(int64_t steps) {
  const int64_t old = selectHeroInd;
  // Stepping below the first hero lands on the last: from 1 one step gives 0, so 5 is shown, while
  // from 4 it gives 3.
  selectHeroInd = old - steps < 1 ? 5 : old - steps;
  slide(old, selectHeroInd, kSlide);
  selectClick(selectHeroInd);
}

void MainLayer::ClickHeroRight(int64_t steps) {
  const int64_t old = selectHeroInd;
  // The mirror case: from 5 one step gives 6, so hero 1 is shown. The slide's offset has the
  // opposite sign.
  selectHeroInd = old + steps > 5 ? 1 : old + steps;
  slide(old, selectHeroInd, -kSlide);
  selectClick(selectHeroInd);
}

void MainLayer::slide(int64_t from, int64_t to, double dx) {
  // Both heroes are captured by value, because selectHeroInd may have moved on by the time this
  // runs.
  eng::performWithDelay(this, 0, [this, from, to, dx] {
    MainChild_Layer& ui = *childLayer;
    if (auto* out = ui.hero(from).HeroBg.get()) {
      out->setVisible(true);
      // The outgoing hero is hidden by fading to 0, not by its visible flag; the fade to 255 below
      // is what brings it back on a later turn.
      auto move = eng::Spawn::create({eng::MoveBy::create(kSlideTime, {dx, 0}), eng::FadeTo::create(kSlideTime, 0)});
      move->setTag(kSlideTag);
      out->runAction(move);
    }
    if (auto* in = ui.hero(to).HeroBg.get()) {
      // A slide still running on the incoming hero would add its move to the new one.
      while (in->getActionByTag(kSlideTag)) in->stopActionByTag(kSlideTag);
      in->setVisible(true);
      // Starts one offset before the spot, so that the relative move ends exactly on it: with dx
      // 400 the hero goes from x 240 to 640.
      in->setPosition(MainChild_Layer::kHeroSpot - eng::Vec2{dx, 0});
      auto move = eng::Spawn::create({eng::MoveBy::create(kSlideTime, {dx, 0}), eng::FadeTo::create(kSlideTime, 255)});
      move->setTag(kSlideTag);
      in->runAction(move);
    }
  });
}

// Travel of 10 or less counts as no swipe, and a mostly vertical one is ignored. From (600, 300)
// to (500, 320) the difference is (-100, 20), long enough and mostly sideways, so ClickHeroRight
// runs. An exact diagonal still counts as sideways.
void MainLayer::onSwipe(eng::Vec2 from, eng::Vec2 to) {
  const eng::Vec2 d = to - from;
  if (std::hypot(d.x, d.y) <= 10) return;
  if (std::abs(d.x) < std::abs(d.y)) return;
  if (d.x > 0) {
    ClickHeroLeft();
  } else {
    ClickHeroRight();
  }
}

void MainLayer::ClickOther() {
  MainChild_Layer& ui = *childLayer;
  auto* panel = ui.OtherBtnBg.get();
  auto* toggle = ui.OtherBtn.get();
  if (!panel) return;
  // Lets the buttons on the panel fade together with it.
  panel->setCascadeOpacityEnabled(true);
  // A click during a slide drops that slide. The new one heads for absolute values, so it ends in
  // the right place from wherever the panel was.
  panel->stopAllActions();
  // MoreBtnType is 1 while the panel is out and 0 while it is away. It flips at the click, not at
  // the end of the slide.
  const bool hide = MoreBtnType == 1;
  MoreBtnType = hide ? 0 : 1;
  if (toggle) toggle->setScaleX(hide ? -1 : 1);
  const eng::Vec2 target = hide ? eng::Vec2{44, -200} : MainChild_Layer::kSidePanelShown;
  auto move = eng::Spawn::create({eng::FadeTo::create(0.3, hide ? 0 : 255), eng::MoveTo::create(0.3, target)});
  move->setTag(kPanelTag);
  panel->runAction(move);
}

// ---- badges and the tutorial ----

void MainLayer::reflushLayer() { childLayer->reflushActiveTips(); }

// Each tutorial step places a spot over one of the hub's buttons. The positions are written out
// here, not read from the buttons, so moving a button in the layout means moving its spot as well.
void MainLayer::GuidLogic() {
  const int64_t step = Progress::instance().player().getNewGuidStep();
  auto spot = [this](eng::Vec2 at, int kind, bool delayed, std::function<void()> action) {
    addGuidView({.spot = at,
                 .kind = kind,
                 .callback =
                     [this, action] {
                       // Set before the action runs, so an action must not go through a handler
                       // that tests IsGuid. That is why step 4 opens the upgrade screen directly:
                       // ClickHeroLv would return at once.
                       IsGuid = true;
                       action();
                     },
                 .delayMode = delayed ? 1 : 0,
                 .screen = this});
  };
  switch (step) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
      // These steps share a path in two parts: the first spot opens the main task dialog, the
      // second closes it and opens the stage map without the ownership check that ClickCopy makes.
      spot({1196, 690}, 2, false, [this] {
        ClickMainTask();
        addGuidView({.spot = {855, 178},
                     .kind = 1,
                     .callback =
                         [this] {
                           // The dialog may not have opened or may already be gone, so the handle
                           // is tested.
                           if (auto* dialog = MainTaskChildLayer.get()) dialog->removeFromParent();
                           openCopyMap();
                         },
                     .screen = this});
      });
      break;
    case 4:
      spot({560, 180}, 2, true, [] {
        // Names hero 1 outright, whichever hero the carousel shows.
        app().gotoLayer("RolesUpLvLayer", HeroUpArgs{.isGift = false, .ind = 1},
                        ChangeEffect{.efInd = 1, .bgInd = 4, .publicShow = false});
      });
      break;
    case 5:
      spot({760, 52}, 2, true, [this] {
        app().gotoLayer("RechargeLayer", {}, effect(3, 1));
        if (auto* shop = app().getRunningLayer().get(); shop && shop != this) shop->clickCoin();
      });
      break;
    case 8:
      // Skips clickEndLess and its ownership check, so no purchase dialog comes up in the middle
      // of the tutorial.
      spot({995, 228}, 1, true, [this] { openEndlessStart(); });
      break;
    case 9:
      spot({520, 52}, 2, true, [] { app().gotoLayer("RankLayer", {}, effect(3, 1)); });
      break;
    default:
      break;
  }
}

}  // namespace game
