/*
 * Builds the hub scene and keeps its top bar in step with the player's progress. The constructor
 * assembles the nodes and wires the touches; the first onEnter starts the music and a one-second
 * tick that re-arms itself and rewrites the counters through the Flush methods. A screen change
 * comes in through LayerSkipEf and is played by startEffect, which hides the real frame, animates
 * two temporary sprites in its place, runs the caller's callback halfway and then restores the
 * real nodes. Top-bar parts are reached through handles that are tested before use, so a bar
 * lacking some of them still works.
 */
#include "shell/main_scene.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "progress/player_info_logic.h"
#include "progress/progress.h"
#include "shell/my_app.h"
#include "ui/effects.h"
#include "ui/sound_manager.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {
namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

// The order matters: frameImage picks entry bgInd - 1, so moving a row changes the frame of the
// screens that ask for that number.
constexpr const char* kFrames[] = {
    "Ui/Public/Dialog/Public_Dialog_04a.png",  "Ui/Public/Dialog/Public_Dialog_04b.png",
    "Ui/Public/Dialog/Public_Dialog_04c.png",  "Ui/Public/Dialog/Public_Dialog_014.png",
    "Ui/Public/Dialog/Public_Dialog_014a.png",
};

template <class T>
void setShown(const eng::Handle<T>& h, bool shown) {
  if (auto* n = h.get()) n->setVisible(shown);
}

}  // namespace

// The range test comes before the subtraction, which keeps the index within 0 to 4: bgInd 3 reads
// entry 2, while 0 or 9 becomes 1 and reads entry 0. The 5 has to follow the length of kFrames.
const char* MainScene::frameImage(int bgInd) { return kFrames[(bgInd >= 1 && bgInd <= 5 ? bgInd : 1) - 1]; }

// Integer division cuts the remainder off instead of rounding: 100000 is still written in full,
// 100001 gives "10w" and 129999 gives "12w".
std::string MainScene::counterText(int64_t n) {
  return n > 100000 ? std::to_string(n / 10000) + "w" : std::to_string(n);
}

MainScene::MainScene(eng::PlatformName platform, int frame) : GameScene(SceneKind::MainScene), platform_(platform) {
  if (auto* p = Progress::current()) p->setShowSceneInd(ShowSceneInd::Main);
  addBackdrop(kBackground);
  bgBoxView_ = addCentred(frameImage(frame));
  addLayerRoot();

  // The factory may be unset or may return parts without a root; the scene then stands without a
  // top bar.
  if (const TopBarFactory& make = app().topBarFactory()) {
    publicBg_ = make();
    if (publicBg_.root) {
      publicBg_.root->setAnchorPoint({0, 0});
      publicBg_.root->setPosition(layerRoot().position());
      addChild(publicBg_.root);
    }
  }
  FlushCoin();
  // The stamina count shows at once; points that fell due while away are credited on entry, when
  // their toast has a running scene to stand on.
  if (auto* p = Progress::current(); p && publicBg_.TiliLabel)
    publicBg_.TiliLabel->setString(std::to_string(p->player().getPower()));
  if (auto back = publicBg_.BackBtn.lock()) addButtonTouch(back, {.listener = [this](int) { ClickBack(); }});
  if (auto coin = publicBg_.AddCoinBtn.lock()) addImageTouch(coin, {.listener = [this](int) { ClickAddCoin(); }});
  if (auto power = publicBg_.AddPowerBtn.lock()) addImageTouch(power, {.listener = [this](int) { ClickAddPower(); }});

  // The ripple sees the start of every touch without taking it from the screens below.
  auto ripples = eng::Node::create();
  ripples->setContentSize(eng::Director::current()->fit().design);
  ripples->setPosition(layerRoot().position());
  ripples->setTouchListener({.onBegan =
                                 [this](const eng::Touch& t) {
                                   ripple(t.location);
                                   return false;
                                 },
                             .observer = true});
  addChild(ripples, 999);
}

void MainScene::onEnter() {
  GameScene::onEnter();
  // The scene can be entered more than once. Since tick re-arms itself, a second pass through here
  // would start a second chain beside the first and refresh twice a second.
  if (entered_) return;
  entered_ = true;
  FlushPower();
  if (auto* sound = SoundManager::current()) sound->PlayBgSound("MBg");
  if (platform_ == eng::PlatformName::Android) {
    // Back is listened for from half a second after the entry, so a key released before that does
    // not reach ClickBack through this listener.
    eng::performWithDelay(this, 0.5, [this] {
      setKeyListener({.onReleased = [this](eng::Key k) {
        if (k == eng::Key::Back) ClickBack();
      }});
    });
  }
  eng::performWithDelay(this, 1, [this] { tick(); });
}

void MainScene::tick() {
  FlushTask();
  FlushCoin();
  FlushPower();
  eng::performWithDelay(this, 1, [this] { tick(); });
}

// States other than 1 and 2 leave the panels as they are. The handles are walked by pointer, and
// setShown skips an empty one.
void MainScene::SetPublicViewState(int state) {
  if (state != 1 && state != 2) return;
  for (auto* h : {&publicBg_.AddPowerBg, &publicBg_.AddCoinBg, &publicBg_.AddDiamondBg}) setShown(*h, state == 1);
}

// Kinds other than 1 and 3 change nothing, 2 included. The layer root is not touched, so the open
// screen stays visible while the bar and frame are hidden.
void MainScene::ShowHeroType(int kind) {
  if (kind != 1 && kind != 3) return;
  if (publicBg_.root) publicBg_.root->setVisible(kind == 1);
  setShown(bgBoxView_, kind == 1);
}

void MainScene::setBackBtnVisible(bool visible) { setShown(publicBg_.BackBtn, visible); }

void MainScene::FlushCoin() {
  auto* p = Progress::current();
  if (!p) return;
  if (auto* coins = publicBg_.CoinLabel.get()) coins->setString(counterText(p->player().getCoins()));
  if (auto* diamonds = publicBg_.DiamondLabel.get()) diamonds->setString(counterText(p->player().getDiamonds()));
}

// More than a display refresh: PowerResumeLogic is called from here on the entry and on every
// tick. Without progress or a stamina label the method returns before that call.
void MainScene::FlushPower() {
  auto* p = Progress::current();
  auto* label = publicBg_.TiliLabel.get();
  if (!p || !label) return;
  label->setString(std::to_string(p->player().getPower()));
  // "MAX" stands after the count however many digits it has (three at the most).
  if (auto* max = publicBg_.TiliMaxLabel.get()) {
    // The x is remembered once because the next line moves the label; reading it afresh would let
    // "MAX" drift right and stay there. Laid out at 100, with a count ending at 105, it goes to
    // 107; when the count shrinks to end at 90, max(100, 92) brings it back to 100.
    if (!maxLabelX_) maxLabelX_ = max->position().x;
    max->setPosition(std::max(*maxLabelX_, label->boundingBox().maxX() + 2), max->position().y);
  }
  StaminaView view = p->player().PowerResumeLogic();
  // Both fields of the view are optional, and an absent one means that its label keeps its present
  // state.
  if (view.countdown) {
    if (auto* countdown = publicBg_.TiliResumeLabel.get()) countdown->setString(*view.countdown);
  }
  if (view.showMax) setShown(publicBg_.TiliMaxLabel, *view.showMax);
}

void MainScene::ClickAddCoin() {
  if (platform_ == eng::PlatformName::Windows) {
    app().gotoLayer("EditMapLayer");
    return;
  }
  app().gotoLayer("RechargeLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
  // The switch comes first because clickCoin has to reach the screen just opened, which is by then
  // the running layer.
  if (auto* shop = app().getRunningLayer().get()) shop->clickCoin();
}

void MainScene::ClickAddPower() {
  if (platform_ == eng::PlatformName::Windows) {
    app().gotoLayer("TestLayer");
    return;
  }
  app().gotoLayer("RechargeLayer", {}, ChangeEffect{.efInd = 1, .bgInd = 3});
  if (auto* shop = app().getRunningLayer().get()) shop->clickPower();
}

void MainScene::ripple(eng::Vec2 scenePoint) {
  auto wave = ZKcreateSprite("pic/Particle/ui_chuping/ui_chuping_02.png");
  auto ring = ZKcreateSprite("pic/Particle/ui_chuping/ui_chuping_01.png");
  for (auto* s : {wave.get(), ring.get()}) {
    s->setBlendFunc(eng::BlendFunc::additive());
    s->setPosition(scenePoint);
  }
  addChild(wave, 999);
  addChild(ring, 999);
  playScaleOutEffect(wave.get(), 3, 0.5);
  ring->runAction(Sequence::create({eng::ScaleTo::create(0.5, 2), eng::RemoveSelf::create()}));
}

// The effect is copied into the queued action, since the caller's reference need not live until
// the scene enters.
void MainScene::LayerSkipEf(const ChangeEffect& effect) {
  // The hiding must come after the new screen has been entered (it shows the top bar there):
  // within a running scene that has happened already; a new scene waits for its entrance.
  if (isRunning()) {
    startEffect(effect);
  } else {
    runAction(CallFunc::create([this, effect] { startEffect(effect); }));
  }
}

// With a step of 0.2 s the old picture leaves from 0 to 0.2, the callback runs at 0.2 as the next
// picture starts to come in, and at 0.4 the real frame returns with the new picture and both
// temporary sprites go.
void MainScene::startEffect(const ChangeEffect& effect) {
  constexpr double t = kEffectStep;
  auto* frameNow = bgBoxView_.get();
  setShown(bgBoxView_, false);
  layerRoot().setVisible(false);
  if (publicBg_.root) publicBg_.root->setVisible(false);

  const std::string nextImage = frameImage(effect.bgInd);
  auto next = addCentred(nextImage);
  next->setVisible(false);
  auto old = frameNow && frameNow->spriteFrame() ? eng::Sprite::createWithFrame(*frameNow->spriteFrame())
                                                 : ZKcreateSprite(frameImage(1));
  placeCentred(old);

  const eng::Vec2 centre = next->position();
  switch (effect.efInd) {
    case 1:
      // At 90 and at 270 degrees a picture is edge-on, so the swap between the two halves does not
      // show.
      old->runAction(Sequence::create({eng::TurnY::create(t, 0, 90), eng::Hide::create()}));
      next->runAction(Sequence::create({DelayTime::create(t), eng::Show::create(), eng::TurnY::create(t, 270, 360)}));
      break;
    case 2:
    case 3: {
      // For efInd 2, dir is -1: the next picture waits 1000 to the right of the centre and both
      // move left by 1000, which lands it exactly on the centre. efInd 3 mirrors this.
      const double dir = effect.efInd == 2 ? -1 : 1;
      next->setPosition(centre + eng::Vec2{-dir * 1000, 0});
      old->runAction(Sequence::create({eng::MoveBy::create(t, {dir * 1000, 0}), eng::Hide::create()}));
      next->runAction(
          Sequence::create({DelayTime::create(t), eng::Show::create(), eng::MoveBy::create(t, {dir * 1000, 0})}));
      break;
    }
    // Any other efInd has no motion: the old picture stands still and the next one stays hidden
    // until the final step swaps in the real frame.
    default:
      break;
  }

  eng::Handle<eng::Sprite> nextH = next, oldH = old;
  runAction(Sequence::create({DelayTime::create(t), CallFunc::create([cb = effect.callBack] {
                                if (cb) cb();
                              }),
                              DelayTime::create(t), CallFunc::create([this, nextH, oldH, nextImage, effect] {
                                // The picture is changed while the frame is still hidden, so the
                                // former one does not flash up. The top bar comes back only if the
                                // effect's publicShow says so.
                                if (auto* f = bgBoxView_.get()) f->setPicture(nextImage);
                                layerRoot().setVisible(true);
                                setShown(bgBoxView_, true);
                                if (publicBg_.root) publicBg_.root->setVisible(effect.publicShow);
                                if (auto* n = nextH.get()) n->removeFromParent();
                                if (auto* o = oldH.get()) o->removeFromParent();
                              })}));
}

}  // namespace game
