/*
 * Turns fingers and two keys into jump and attack calls. Touches on one full-screen surface are
 * mapped to a half by their x, and each half keeps the set of fingers now on it; that set decides
 * which ring is drawn and whether a sliding finger may fire. Key presses skip the surface and
 * enter the same sets under ids of their own. fingers_ remembers the half of each touch, so a lift
 * needs no position.
 */
#include "run/controls.h"

#include "engine/render/sprite.h"
#include "shell/my_app.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {

namespace {

constexpr const char* kRing = "Ui/FightLayer/FightLayer_Btn_01a.png";
constexpr const char* kRingPressed = "Ui/FightLayer/FightLayer_Btn_01b.png";
constexpr const char* kJumpIcon = "Ui/FightLayer/FightLayer_icon_04.png";
constexpr const char* kFightIcon = "Ui/FightLayer/FightLayer_icon_03.png";
constexpr const char* kBaozIcon = "Ui/FightLayer/FightLayer_icon_09.png";

void clickSound() {
  if (auto* a = MyApp::current()) a->sound().PlayEfSound("ClickBtn");
}

}  // namespace

Controls::Controls(eng::Node& root, int controlType, bool tutorial, ControlHandlers handlers, int z)
    : handlers_(std::move(handlers)), attackLeft_(controlType == 1) {
  jump_.fire = handlers_.jump;
  fight_.fire = handlers_.fight;
  // attackLeft_ picks the sides here and again in sideAt; the two must agree, or an icon would sit
  // over the other action's half.
  auto left = makeHalf(attackLeft_ ? fight_ : jump_, true, attackLeft_ ? kFightIcon : kJumpIcon);
  auto right = makeHalf(attackLeft_ ? jump_ : fight_, false, attackLeft_ ? kJumpIcon : kFightIcon);
  root.addChild(left, z);
  root.addChild(right, z);
  JumpBtn = jump_.node;
  FightBtn = fight_.node;

  // One surface over both halves takes every finger and hands it to the half it is on.
  auto surface = eng::Node::create();
  surface->setContentSize({1280, 720});
  eng::Node* raw = surface.get();
  // The raw pointer is captured because the lambda ends up in the surface's own listener, where a
  // shared pointer would keep the surface alive.
  auto design = [raw](const eng::Touch& t) { return raw->convertToNodeSpace(t.location); };
  surface->setTouchListener({
      .onBegan =
          [this, design](const eng::Touch& t) {
            began(t.id, design(t));
            return true;
          },
      .onMoved = [this, design](const eng::Touch& t) { moved(t.id, design(t)); },
      .onEnded = [this](const eng::Touch& t) { ended(t.id); },
      .onCancelled = [this](const eng::Touch& t) { ended(t.id); },
      .swallow = true,
      .multiTouch = true,
  });
  root.addChild(surface, z + 1);
  tLayer = surface;

  auto baoz = addButtonTouch(ButtonImages{.n = kRing, .p = kRingPressed},
                             {.listener = [this](int) { handlers_.baoz(); }, .PressClick = true});
  baoz->addChild(ZKcreateSprite(kBaozIcon), 1);
  baoz->setPosition(kBaozPlace);
  baoz->setVisible(false);
  root.addChild(baoz, z + 2);
  BaoZBtn = baoz;

  auto pause =
      addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_09a.png", .p = "Ui/Public/Btn/Public_Btn_09b.png"},
                     {.listener = [this](int) { handlers_.pause(); }});
  pause->setPosition(kPausePlace);
  pause->setVisible(!tutorial);
  root.addChild(pause, z + 4);
  FightPause = pause;

  if (tutorial) {
    auto skip = addButtonTouch(
        ButtonImages{.n = "pic/Ui/GuidLayer/GuidLayer_icon_03a.png", .p = "pic/Ui/GuidLayer/GuidLayer_icon_03b.png"},
        {.listener = [this](int) {
          // The skip handler may be empty, and calling an empty std::function throws.
          if (handlers_.skip) handlers_.skip();
        }});
    skip->setPosition(kSkipPlace);
    root.addChild(skip, z + 4);
    SkipBtn = skip;
  }
}

std::shared_ptr<eng::Node> Controls::makeHalf(Half& h, bool left, const char* icon) {
  auto node = eng::Node::create();
  node->setContentSize({kHalf, 720});
  node->setPosition(left ? 0 : kHalf, 0);
  auto ring = ZKcreateSprite(kRing);
  // The right half's node starts at x 640, so the icon place 1155 becomes 515 inside it.
  const eng::Vec2 at = left ? kLeftIcon : eng::Vec2{kRightIcon.x - kHalf, kRightIcon.y};
  ring->setPosition(at);
  node->addChild(ring, 0);
  auto pressed = ZKcreateSprite(kRingPressed);
  pressed->setPosition(at);
  pressed->setVisible(false);
  node->addChild(pressed, 0);
  h.ringPressed = pressed;
  auto pic = ZKcreateSprite(icon);
  pic->setPosition(at);
  node->addChild(pic, 1);
  h.node = node;
  h.ring = ring;
  return node;
}

// With the attack on the left, x 200 gives true == true, so Fight, while x 640 already counts as
// right and gives Jump. The other scheme swaps both answers.
ControlSide Controls::sideAt(double x) const {
  const bool leftHalf = x < kHalf;
  return leftHalf == attackLeft_ ? ControlSide::Fight : ControlSide::Jump;
}

void Controls::hold(ControlSide s, int finger) {
  Half& h = half(s);
  h.holders.insert(finger);
  showHeld(h);
}

void Controls::letGo(ControlSide s, int finger) {
  Half& h = half(s);
  h.holders.erase(finger);
  showHeld(h);
}

void Controls::showHeld(Half& h) {
  if (eng::Sprite* ring = h.ring.get()) ring->setVisible(h.holders.empty());
  if (eng::Sprite* ring = h.ringPressed.get()) ring->setVisible(!h.holders.empty());
}

// Fires even when another finger or the key already holds the half, so two fingers can tap the
// same action in turn.
void Controls::began(int finger, eng::Vec2 at) {
  const ControlSide s = sideAt(at.x);
  fingers_[finger] = s;
  hold(s, finger);
  clickSound();
  // The handler runs last, when the hold is already recorded, so isHeld is true for this half
  // inside it.
  if (auto fire = half(s).fire) fire();
}

void Controls::moved(int finger, eng::Vec2 at) {
  const ControlSide s = sideAt(at.x);
  auto it = fingers_.find(finger);
  if (it != fingers_.end() && it->second == s) return;
  if (it != fingers_.end()) letGo(it->second, finger);
  fingers_[finger] = s;
  // Read before hold adds this finger, or the half would never look free. If finger 1 holds jump,
  // finger 2 sliding over joins it without a second jump.
  const bool free = half(s).holders.empty();
  hold(s, finger);
  if (free) {
    clickSound();
    if (auto fire = half(s).fire) fire();
  }
}

void Controls::ended(int finger) {
  auto it = fingers_.find(finger);
  if (it == fingers_.end()) return;
  letGo(it->second, finger);
  fingers_.erase(it);
}

void Controls::keyDown(ControlSide side) {
  const int finger = kKeyFinger[side == ControlSide::Jump ? 1 : 0];
  // A repeated key-down without a release stops here. Only the key's own hold counts, so the key
  // still fires under a resting finger.
  if (half(side).holders.contains(finger)) return;
  hold(side, finger);
  clickSound();
  if (auto fire = half(side).fire) fire();
}

void Controls::keyUp(ControlSide side) { letGo(side, kKeyFinger[side == ControlSide::Jump ? 1 : 0]); }

}  // namespace game
