/*
 * Shows the short-lived cues of a run: dust, sparkles, flying keys, warnings and praise. Both
 * PlayCartoonByType overloads turn a code into one cue, the first for cues at an object or point
 * and the second for cues with a number, and both stay silent once the game is over or without a
 * hero. Each cue is hung on the layer it should move with, so positions are first converted into
 * that layer. Most cues leave nothing behind, but a key's arrival can arm the treasure mode, and
 * MpViewWarnPic remembers the power warning on show.
 */
#include "run/run_effects.h"

#include "engine/action/actions.h"
#include "fight/entities/entity_host.h"
#include "fight/entities/player_roles.h"
#include "run/hud.h"
#include "ui/animation_manager.h"
#include "ui/effects.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"

namespace game {
namespace {

constexpr int kCueZ = 12;
constexpr int kVignetteZ = 20;
constexpr int kFlyingKeyZ = 101;
constexpr int kWarningZ = 20;
constexpr eng::Vec2 kPraiseHome{640, 610};

// Goes through world space, because the two nodes may sit under parents that are moved or scaled
// differently.
eng::Vec2 convert(eng::Node& from, eng::Vec2 local, eng::Node& to) {
  return to.convertToNodeSpace(from.convertToWorldSpace(local));
}

void playSound(const char* key) {
  if (auto* sound = SoundManager::current()) sound->PlayEfSound(key);
}

// Without an animation manager an empty node comes back, so callers can place and add the result
// without a check.
std::shared_ptr<eng::Node> playOnce(const char* name) {
  if (auto* animations = AnimationManager::current()) return animations->playAnimationOnce(name);
  return eng::Node::create();
}

// A key that flew to slot `slotNumber` lights it, unless the keys were set back meanwhile (a
// landing opened or closed the treasure mode while it flew): the slots show the keys held. Keys
// caught close together fly at once; the one for the third slot arrives last and arms the mode.
void keyArrived(const eng::Handle<eng::Node>& slot, const ChestKeyRules& keys, int slotNumber) {
  // A missing callback counts as no keys held, so no slot lights. If key 2 is in flight when the
  // keys go back to 0, then 0 < 2 and its arrival is ignored.
  const int held = keys.GetChestsMaps ? keys.GetChestsMaps() : 0;
  if (held < slotNumber) return;
  if (auto* s = slot.get()) s->setVisible(true);
  if (slotNumber >= 3 && keys.isOpenChests && !keys.isOpenChests() && keys.armTreasure) keys.armTreasure();
}

}  // namespace

RunEffects::RunEffects(EntityHost& host, RunEffectNodes nodes, ChestKeyRules keys)
    : host_(host), nodes_(std::move(nodes)), keys_(std::move(keys)) {}

// Only forgets the frame and does not remove it; the next power warning then makes a new one.
void RunEffects::reset() { MpViewWarnPic = {}; }

// The hero supplied with the nodes goes before the host's own, and the result may be null.
eng::Node* RunEffects::hero() const {
  if (nodes_.hero) return nodes_.hero();
  return host_.playerInfo.get();
}

bool RunEffects::canShow() const { return !host_.gameIsOver && hero() != nullptr; }

eng::Node* RunEffects::sparkleLayer() const {
  // While a side map runs the main ground lies far away and hidden; its own ground takes the cue.
  if (host_.MapPlayType != MapPlay::Main)
    if (auto* side = host_.preciousMap.get()) return side;
  return host_.mapRunRes.get();
}

// The point counts only when there is no object; with an object the cue sits at a fixed offset in
// the object's own space. Codes that need a number fall to the default and show nothing here.
void RunEffects::PlayCartoonByType(int code, eng::Node* object, std::optional<eng::Vec2> point) {
  if (!canShow()) return;
  const eng::Vec2 at = point.value_or(eng::Vec2{0, 0});
  switch (static_cast<CartoonType>(code)) {
    case CartoonType::CoinSparkle:
      coinSparkle(object, at);
      return;
    case CartoonType::PickUpFlash:
      pickUpFlash();
      return;
    case CartoonType::LandingDust:
      playOnce("PlayerPlant", sparkleLayer(), object, {50, -90}, at);
      return;
    case CartoonType::JumpDust:
      // Only off the ground: over a hole, from a rope or while hidden the probe found none.
      if (host_.ShowYinzi) playOnce("PlayerJump", sparkleLayer(), object, {20, -80}, at);
      return;
    case CartoonType::ChestKey:
      chestKey(object);
      return;
    case CartoonType::HurtVignette:
      hurtVignette();
      return;
    case CartoonType::PowerWarning:
      powerWarning();
      return;
    default:
      return;
  }
}

void RunEffects::PlayCartoonByType(int code, int number) {
  if (!canShow()) return;
  switch (static_cast<CartoonType>(code)) {
    case CartoonType::BossWarning:
      bossWarning(number);
      return;
    case CartoonType::CoinComboPraise:
      comboPraise(number);
      return;
    default:
      // The kill combo and its reset show nothing.
      return;
  }
}

void RunEffects::playOnce(const char* animation, eng::Node* layer, eng::Node* object, eng::Vec2 offset,
                          eng::Vec2 point) {
  if (!layer) return;
  // The qualifier is needed: inside the class the plain name finds the member function, not the
  // helper above.
  auto cue = game::playOnce(animation);
  cue->setPosition(object ? convert(*object, offset, *layer) : point);
  layer->addChild(cue, kCueZ);
}

void RunEffects::coinSparkle(eng::Node* object, eng::Vec2 point) {
  playOnce("CatchCoinEf", sparkleLayer(), object, {20, 20}, point);
}

void RunEffects::pickUpFlash() {
  // The hero plays its own flash; a stand-in hero of the host gets the same effect directly.
  if (!nodes_.hero) {
    if (PlayerRoles* player = host_.playerInfo.get()) player->PlayCartoonByType(1);
    return;
  }
  // Not null here, since the caller has passed canShow. As a child of the hero the flash moves
  // along with it.
  hero()->addChild(game::playOnce("CatchToolsEf"), kCueZ);
}

std::string RunEffects::bossTitlePicture(int boss) {
  // Boss numbers may come with 100000 added: 100003 becomes 3 and gets the same title as plain 3.
  // Numbers without a case, such as 2, take the default title.
  if (boss > 100000) boss -= 100000;
  switch (boss) {
    case 1:
      return "Ui/Public/Label/Public_Label_092.png";
    case 3:
      return "Ui/Public/Label/Public_Label_086.png";
    case 4:
      return "Ui/Public/Label/Public_Label_087.png";
    case 5:
      return "Ui/Public/Label/Public_Label_091.png";
    case 6:
      return "Ui/Public/Label/Public_Label_089.png";
    default:
      return "Ui/Public/Label/Public_Label_085.png";
  }
}

void RunEffects::bossWarning(int boss) {
  playSound("Warning2");
  auto banner = ZKcreateSprite("Ui/FightLayer/FightLayer_icon_07a.png");
  const eng::Size size = banner->contentSize();
  banner->setPosition(1440, 360);
  // Over every layer of the screen: the host's own node may lie beneath the playfield.
  eng::Node* screen = nodes_.screen.get();
  (screen ? *screen : host_.hostNode()).addChild(banner, kCueZ);
  // Runs beside the closing sequence at the end of this method: the slide takes the first 0.5 of
  // the 2 seconds that the sequence waits.
  banner->runAction(eng::MoveTo::create(0.5, {640, 360}));

  auto sign = ZKcreateSprite("Ui/FightLayer/FightLayer_icon_07b.png");
  sign->setPosition(size.width / 2, 230);
  banner->addChild(sign, 2);
  auto pulse = ZKcreateSprite("Ui/FightLayer/FightLayer_icon_07b.png");
  pulse->setPosition(sign->contentSize().width / 2, sign->contentSize().height / 2);
  sign->addChild(pulse, 1);
  eng::Sprite* p = pulse.get();
  // Each round ends enlarged and faded out, so the next has to begin by setting opacity and scale
  // back.
  pulse->runAction(eng::RepeatForever::create(eng::Sequence::create(
      {eng::CallFunc::create([p] { p->setOpacity(255), p->setScale(1); }), eng::DelayTime::create(0.5),
       eng::Spawn::create({eng::ScaleTo::create(0.5, 1.5), eng::FadeOut::create(0.5)})})));

  auto streak = ZKcreateSprite(std::string("#Particle/bosslaixi/ui_bosslaixi_sg.png"));
  streak->setScale(2.5);
  banner->addChild(streak, 3);
  // Placed back at the left before each pass; without that the relative move would carry it
  // further right every time.
  streak->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::Place::create({0, 222}), eng::MoveBy::create(2, {840, 0})})));

  if (auto* animations = AnimationManager::current()) {
    auto glow = animations->playAnimationForever("BossWarning");
    glow->setScale(2);
    glow->setPosition(size.width / 2, size.height / 2);
    banner->addChild(glow, -1);
  }
  auto title = ZKcreateSprite(bossTitlePicture(boss));
  title->setPosition(size.width / 2, 120);
  banner->addChild(title, 4);

  // The banner is squashed to a thin wide line and removed after 2.6 seconds. Its children,
  // endless actions included, go with it.
  banner->runAction(eng::Sequence::create(
      {eng::DelayTime::create(2), eng::Ease::create(eng::ScaleTo::create(0.6, 1.8, 0.03), eng::easing::exponentialOut),
       eng::RemoveSelf::create()}));
}

// The limits belong to the higher plate: 19 still gives the first, 20 and 49 the second, 50 the
// third.
std::string RunEffects::praisePlate(int count) {
  if (count < 20) return "Ui/Public/Label/Public_Label_054.png";
  if (count < 50) return "Ui/Public/Label/Public_Label_053.png";
  return "Ui/Public/Label/Public_Label_052.png";
}

void RunEffects::comboPraise(int count) {
  eng::Node* layer = host_.mapEfRes.get();
  if (!layer) return;
  auto plate = ZKcreateSprite(praisePlate(count));
  plate->setPosition(650, 645);
  plate->setScale(4 * Hud::kComboPlateScale);
  layer->addChild(plate, kCueZ);
  // The plate drops from four times its size to the HUD plate's scale in 0.15 seconds, holds for
  // 0.3, then rises and fades in 0.25.
  plate->runAction(eng::Sequence::create(
      {eng::Spawn::create({eng::ScaleTo::create(0.15, Hud::kComboPlateScale), eng::MoveTo::create(0.15, kPraiseHome)}),
       eng::DelayTime::create(0.3),
       eng::Spawn::create({eng::FadeOut::create(0.25), eng::MoveBy::create(0.25, {0, 30})}),
       eng::RemoveSelf::create()}));
}

void RunEffects::chestKey(eng::Node* key) {
  const int count = keys_.GetChestsMaps ? keys_.GetChestsMaps() : 0;
  // A fourth key or later shows nothing at all, not even the sparkle. With no key counted or no
  // HUD the sparkle is all there is.
  if (count >= 4) return;
  coinSparkle(key, {0, 0});
  eng::Node* hud = nodes_.hudRoot.get();
  if (!hud || !key || count < 1) return;
  // The count already includes this key, so the first key, count 1, flies to slot 0.
  eng::Handle<eng::Node> slot = nodes_.chestKeys[static_cast<size_t>(count - 1)];
  eng::Node* slotNode = slot.get();
  if (!slotNode || !slotNode->parent()) return;

  auto flying = ZKcreateSprite("Ui/FightLayer/FightLayer_icon_02a.png");
  flying->setScale(1.4);
  flying->setPosition(convert(*key, {20, 20}, *hud));
  hud->addChild(flying, kFlyingKeyZ);
  // A node's position is given in its parent's space, so the conversion starts from the parent and
  // not from the slot.
  const eng::Vec2 target = convert(*slotNode->parent(), slotNode->position(), *hud);
  // Copied into the callback, which therefore needs nothing from this object when the key lands
  // 1.2 seconds later.
  ChestKeyRules keys = keys_;
  flying->runAction(eng::Sequence::create(
      {eng::MoveTo::create(0.5, target), eng::ScaleTo::create(0.7, 1),
       eng::CallFunc::create([slot, keys, count] { keyArrived(slot, keys, count); }), eng::RemoveSelf::create()}));
}

void RunEffects::hurtVignette() {
  eng::Node* layer = host_.mapEfRes.get();
  if (!layer) return;
  struct Edge {
    const char* picture;
    eng::Vec2 anchor;
    eng::Vec2 at;
  };
  // Each picture is anchored on the side that touches the screen's border, so it lies flush
  // whatever its size.
  static constexpr Edge kEdges[] = {
      {"Ui/FightLayer/FightLayer_Dialog_05a.png", {0, 0.5}, {0, 360}},
      {"Ui/FightLayer/FightLayer_Dialog_05b.png", {1, 0.5}, {1280, 360}},
      {"Ui/FightLayer/FightLayer_Dialog_05c.png", {0.5, 1}, {640, 720}},
      {"Ui/FightLayer/FightLayer_Dialog_05d.png", {0.5, 0}, {640, 0}},
  };
  for (const Edge& e : kEdges) {
    auto edge = ZKcreateSprite(e.picture);
    edge->setAnchorPoint(e.anchor);
    edge->setPosition(e.at);
    layer->addChild(edge, kVignetteZ);
    // No handle is kept, so hits in quick succession lay their edges over each other and each set
    // fades on its own.
    edge->runAction(eng::Sequence::create({eng::FadeOut::create(1.5), eng::RemoveSelf::create()}));
  }
}

void RunEffects::powerWarning() {
  // While a frame is still blinking, further warnings are ignored; the handle empties once the
  // frame has gone, and the next one can show.
  if (MpViewWarnPic) return;
  eng::Node* bar = host_.MpView.get();
  if (!bar) return;
  auto frame = ZKcreateSprite("Ui/FightLayer/FightLayer_Dialog_07f.png");
  frame->setAnchorPoint({0, 0});
  frame->setPosition(-7, -7);
  bar->addChild(frame, kWarningZ);
  MpViewWarnPic = frame;
  // The callback holds its own handle, so it does not depend on this object or on a reset made
  // during the blinking.
  eng::Handle<eng::Node> shown = frame;
  playBlinkEffect(frame.get(), false, 0.8, [shown] {
    if (auto* f = shown.get()) f->removeFromParent();
  });
}

}  // namespace game
