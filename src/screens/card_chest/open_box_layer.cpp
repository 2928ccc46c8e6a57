/*
 * Runs the card-flip chest: one card is free, and the others may then be bought. The first card
 * tapped goes to turnCard(), which draws the picks, credits the free one and starts the turns.
 * After that clickGetBtn() buys single cards and takeAll() the remaining ones, both through
 * canBuy() and buy(). `ind` is 0 until a card is chosen, then its number, then kTakeAll, while
 * `cards` holds what each card offers and whether it is taken.
 */
#include "screens/card_chest/open_box_layer.h"

#include "data/data_manager.h"
#include "engine/action/actions.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "progress/team_logic.h"
#include "shell/my_app.h"
#include "shell/reward_views.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

constexpr const char* kFallbackFree = "7-1";
constexpr const char* kFallbackPriced = "20-1|21-1|22-1";
constexpr eng::Vec2 kEffectOverCard{0, 20};
constexpr int kFrontZ = 5;

// The grade letters by the number the result screen passes.
std::optional<std::string> gradeOf(const ScreenArg& arg) {
  static const char* const kLetters[] = {"C", "B", "A", "S", "SS", "SSS"};
  const auto* n = std::get_if<int64_t>(&arg);
  // 1 gives C and 6 gives SSS; another number or argument type gives no grade, and so the fallback
  // lists.
  if (!n || *n < 1 || *n > 6) return std::nullopt;
  return kLetters[*n - 1];
}

const char* currencyIcon(int64_t priceType) {
  if (priceType == 2) return "pic/Icon/public/Public_icon_zuanshi.png";
  if (priceType == 4) return "pic/Icon/public/Public_icon_suipian.png";
  return "pic/Icon/public/Public_icon_jinbi.png";
}

// onFace runs 2 x kTurnHalf after the delay, while the card stands edge-on at 90 degrees, so its
// picture changes unseen. The turn ends one kTurnHalf later.
std::shared_ptr<eng::Sequence> turn(double delay, std::function<void()> onFace) {
  return eng::Sequence::create({eng::DelayTime::create(delay), eng::TurnY::create(OpenBoxLayer::kTurnHalf, 0, 90),
                                eng::Hide::create(), eng::DelayTime::create(OpenBoxLayer::kTurnHalf),
                                eng::Show::create(), eng::CallFunc::create(std::move(onFace)),
                                eng::TurnY::create(OpenBoxLayer::kTurnHalf, 90, 0)});
}

}  // namespace

ChestDropLists chestDropLists(const std::optional<std::string>& grade) {
  if (grade) {
    const auto& boxes = getData<BoxRow>();
    // Positions count from 1 and may hold no row. The first row with the grade wins; without a
    // match the fallback lists serve.
    for (int64_t p = 1; p <= static_cast<int64_t>(boxes.runLength()); ++p) {
      const BoxRow* row = boxes.at(p);
      if (row && row->Score_type == *grade) return {.free = row->Box_drop.text, .priced = row->box_drops.text};
    }
  }
  return {.free = kFallbackFree, .priced = kFallbackPriced};
}

// Priced picks go by card position, so the one at the free card's place is not dealt. The last
// pick is doubled to reach one card further: {A, B, C} becomes {A, B, C, C}, and with k = 2 the
// cards hold A, free, C, C.
std::array<std::optional<RewardItem>, OpenBoxLayer::kCards> dealCards(int k, std::optional<RewardItem> free,
                                                                      std::vector<RewardItem> priced) {
  if (!priced.empty()) priced.push_back(priced.back());
  std::array<std::optional<RewardItem>, OpenBoxLayer::kCards> dealt;
  for (int i = 1; i <= OpenBoxLayer::kCards; ++i) {
    auto& card = dealt[static_cast<size_t>(i - 1)];
    if (i == k)
      card = free;
    else if (static_cast<size_t>(i) <= priced.size())
      card = priced[static_cast<size_t>(i - 1)];
  }
  return dealt;
}

OpenBoxLayer::OpenBoxLayer(const ScreenArg& arg) : Grade(gradeOf(arg)) {
  setContentSize({1280, 720});
  auto child = eng::Node::create<OpenBoxChildLayer>();
  child->initUI();
  addChild(child);
  childLayer = child;
}

void OpenBoxLayer::onEnter() {
  Screen::onEnter();
  // Entering again must not bind the listeners a second time.
  if (entered_) return;
  entered_ = true;
  OpenBoxChildLayer& view = *childLayer.get();
  // The buttons are the screen's own children: their handlers cannot outlive it.
  addButtonTouch(view.btnBack.lock(), {.listener = [this](int) { ClickBack(); }, .PressClick = true});
  for (int k = 1; k <= kCards; ++k) {
    // Bound as a tap target, so that a press shows no face, only the dimming.
    addImageTouch(std::shared_ptr<eng::Node>(view.TabBtn[static_cast<size_t>(k - 1)].lock()),
                  {.listener = [this](int n) { clickTabBtn(n); }, .para = k});
    addButtonTouch(view.GetBtn[static_cast<size_t>(k - 1)].lock(),
                   {.listener = [this](int n) { clickGetBtn(n); }, .para = k});
  }
  addImageTouch(std::shared_ptr<eng::Node>(view.takeAllBtn.lock()),
                {.listener = [this](int) { clickTabBtn(kTakeAll); }, .para = kTakeAll});
}

void OpenBoxLayer::ClickBack() { app().gotoLayer("MainLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 1}); }

void OpenBoxLayer::clickTabBtn(int k) {
  if (k == kTakeAll) {
    takeAll();
  } else if (k >= 1 && k <= kCards) {
    turnCard(k);
  }
}

void OpenBoxLayer::turnCard(int k) {
  // One free card: a second finger on another card finds it taken.
  if (ind != 0) return;
  OpenBoxChildLayer& view = *childLayer.get();
  // Offered before the cards have turned: takeAll() goes by `cards`, filled later in this call,
  // not by what is in sight.
  view.takeAllBtn->setVisible(true);
  ind = k;
  // Kept apart from `ind`, which takeAll() overwrites, so that canBuy() still knows the free card.
  freeCard_ = k;

  eng::Button& card = *view.TabBtn[static_cast<size_t>(k - 1)].get();
  for (const char* name : {"OpenPoker1Ef", "OpenPoker2Ef"}) {
    auto effect = app().animations().playAnimationOnce(name, false);
    effect->setPosition(card.position() + kEffectOverCard);
    view.ItemBg->addChild(effect, kFrontZ);
  }

  Progress& progress = app().progress();
  PlayerInfoLogic& player = progress.player();
  const ChestDropLists lists = chestDropLists(Grade);
  std::vector<RewardItem> freePicks = player.getDropInfosByIds(lists.free);
  std::optional<RewardItem> free;
  if (!freePicks.empty()) free = freePicks.front();
  const auto dealt = dealCards(k, free, player.getDropInfosByIds(lists.priced));

  for (int i = 1; i <= kCards; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    cards[at] = Card{.pick = dealt[at]};
    // A card without a pick still turns, but gets no icon or buy button and is refused by
    // canBuy().
    if (!dealt[at]) continue;
    auto icon = getRewardIconByData(*dealt[at]);
    eng::Button& shown = *view.TabBtn[at].get();
    if (i == k) {
      icon->setScale(1);
      icon->setPosition(0, 10);
    } else {
      icon->setPosition(OpenBoxChildLayer::kIconOnCard);
      view.ImgType[at]->setSprite(currencyIcon(dealt[at]->priceType));
      view.PriceLab[at]->setText(std::to_string(dealt[at]->price));
    }
    // Hidden while the card's back shows; showFace() finds the icon by its name.
    icon->setVisible(false);
    icon->setName("item");
    shown.addChild(icon, 1);
  }
  // The free card is the player's at the tap.
  if (free) {
    cards[static_cast<size_t>(k - 1)].bought = true;
    progress.getProps(*free);
  }

  // The cards take no more touches; their buy buttons are buttons of their own.
  for (auto& c : view.TabBtn) c->clearTouchListener();
  playTurns(k);
}

void OpenBoxLayer::showFace(int i, double scale) {
  OpenBoxChildLayer* view = childLayer.get();
  if (!view) return;
  eng::Button& card = *view->TabBtn[static_cast<size_t>(i - 1)].get();
  card.setNormalPicture(OpenBoxChildLayer::kCardFace);
  // Edge-on now: the turn back takes the new size from scale y.
  card.setScaleY(scale);
  if (eng::Node* icon = card.getChildByName("item")) icon->setVisible(true);
  if (i != freeCard_ && cards[static_cast<size_t>(i - 1)].pick)
    view->GetBtn[static_cast<size_t>(i - 1)]->setVisible(true);
}

// The chosen card turns at once, the others together after kOthersAt. The glow lies at z 0, behind
// the cards at z 1.
void OpenBoxLayer::playTurns(int k) {
  OpenBoxChildLayer& view = *childLayer.get();
  view.TabBtn[static_cast<size_t>(k - 1)]->runAction(turn(0, [this, k] {
    showFace(k, 1.2);
    OpenBoxChildLayer* v = childLayer.get();
    auto glow = app().animations().getParticleEffect("OpenPoker3Ef");
    if (!v || !glow) return;
    glow->setPosition(v->TabBtn[static_cast<size_t>(k - 1)]->position() + kEffectOverCard);
    glow->setScale(3);
    v->ItemBg->addChild(glow, 0);
  }));
  for (int i = 1; i <= kCards; ++i) {
    if (i == k) continue;
    view.TabBtn[static_cast<size_t>(i - 1)]->runAction(turn(kOthersAt, [this, i] { showFace(i, 1); }));
  }
}

// A hero reward's id is 1000 above the number the team uses: id 1004 asks IsBuyHero(4), and true
// refuses the card. takeAll() asks afresh for each card, so the effects of an earlier purchase
// count.
bool OpenBoxLayer::canBuy(int i) const {
  if (i < 1 || i > kCards || i == freeCard_ || ind == 0) return false;
  const Card& card = cards[static_cast<size_t>(i - 1)];
  if (!card.pick || card.bought || !currencyOfPriceType(card.pick->priceType)) return false;
  if (card.pick->type == RewardType::Hero) return !app().progress().team().IsBuyHero(card.pick->id - 1000);
  return true;
}

// Needs canBuy(i) to have held, as the pick and its currency are read unchecked. A failed payment
// leaves the card unchanged.
bool OpenBoxLayer::buy(int i) {
  Card& card = cards[static_cast<size_t>(i - 1)];
  const Price price{.currency = *currencyOfPriceType(card.pick->priceType), .amount = card.pick->price};
  if (!app().progress().pay(price)) return false;
  // Marked before the credit, which may run task events and pop-ups of its own.
  card.bought = true;
  const RewardItem item = *card.pick;
  app().progress().getProps(item);
  return true;
}

void OpenBoxLayer::clickGetBtn(int i) {
  if (buysLocked_ || !canBuy(i)) return;
  if (!buy(i)) return;
  if (OpenBoxChildLayer* view = childLayer.get()) view->GetBtn[static_cast<size_t>(i - 1)]->setVisible(false);
}

// Each card is paid for separately, so the result may be partial: with 120 in hand and three cards
// at 50 in that currency, two are bought and the third brings the message. The first success locks
// further buying, yet the loop goes on, as buysLocked_ is tested at the start alone. If no payment
// succeeds, the button stays for another try.
void OpenBoxLayer::takeAll() {
  if (ind == 0 || buysLocked_) return;
  ind = kTakeAll;
  for (int i = 1; i <= kCards; ++i) {
    if (!canBuy(i)) continue;
    if (buy(i)) {
      OpenBoxChildLayer* view = childLayer.get();
      if (!view) return;
      view->takeAllBtn->setVisible(false);
      view->Label->setVisible(false);
      buysLocked_ = true;
      // They stay in sight but take no touch, now or when they show.
      for (auto& b : view->GetBtn) b->setTouchEnabled(false);
    } else {
      app().addTextDialog(std::string("获取失败"));
    }
  }
}

}  // namespace game
