#include "run/tutorial_guide.h"

#include <string>
#include <variant>
#include <vector>

#include "engine/action/actions.h"
#include "engine/action/perform_with_delay.h"
#include "engine/armature/armature.h"
#include "engine/render/color_layer.h"
#include "fight/entities/actor_tables.h"
#include "fight/entities/player_roles.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/run.h"
#include "shell/my_app.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

using namespace guid_kind;

constexpr int kTutorialHero = 4;    // both tutorial runs play hero 4
constexpr double kArmatureY = -10;  // where an actor's armature stands without a row offset
constexpr const char* kMaskPicture = "pic/Ui/GuidLayer/GuidLayer_Dialog_02.png";
constexpr eng::Vec2 kMaskCentre{640, 320};
constexpr double kMaskScale = 2;  // the picture is drawn at half the size it is shown at
constexpr eng::Size kFrame{1280, 720};

// z-orders under the screen's tutorial node
constexpr int kZDemo = 0, kZDim = 1, kZDimPicture = 1, kZOverlay = 2;

bool isLesson(int kind) { return kind >= kJump && kind <= kFightToo; }

const ActorRow* tutorialHeroRow() {
  const ActorTable& rows = PlayerRoles_AmtInfo();
  auto it = rows.find(kTutorialHero);
  return it == rows.end() ? nullptr : &it->second;
}

std::string firstOf(const std::optional<MovementNames>& names) {
  if (!names) return {};
  if (const auto* one = std::get_if<std::string>(&*names)) return *one;
  const auto& steps = std::get<std::vector<std::string>>(*names);
  return steps.empty() ? std::string() : steps.front();
}

// The movements the demo plays for the hero's state-machine events.
struct DemoMoves {
  std::string waite, run, jump, sjump, down, attack;
};

DemoMoves demoMoves() {
  const ActorRow* row = tutorialHeroRow();
  if (!row) return {};
  return DemoMoves{.waite = row->waiteAmtName.value_or(""),
                   .run = row->runAmtName.value_or(""),
                   .jump = row->jumpAmtName.value_or(""),
                   .sjump = row->sjumpAmtName.value_or(""),
                   .down = row->downAmtName.value_or(""),
                   .attack = firstOf(row->attackAmtName)};
}

}  // namespace

void playLessonDemo(eng::Armature& puppet, int demo, eng::Vec2 start) {
  const DemoMoves m = demoMoves();
  eng::Armature* p = &puppet;  // the actions live on the puppet and die with it
  auto play = [p](const std::string& name) {
    return eng::CallFunc::create([p, name] {
      if (!name.empty() && p->hasMovement(name)) p->play(name);
    });
  };
  auto jump = [](eng::Vec2 by, double height) { return eng::JumpBy::create(0.3, by, height, 1); };
  auto move = [](double t, eng::Vec2 by) { return eng::MoveBy::create(t, by); };
  auto wait = [](double t) { return eng::DelayTime::create(t); };

  std::vector<std::shared_ptr<eng::FiniteTimeAction>> cycle{
      eng::CallFunc::create([p, start] { p->setPosition(start); })};
  auto add = [&cycle](std::initializer_list<std::shared_ptr<eng::FiniteTimeAction>> steps) {
    cycle.insert(cycle.end(), steps.begin(), steps.end());
  };
  switch (demo) {
    case 1:  // jump over
      add({play(m.jump), jump({180, 220}, 30), play(m.down), jump({200, -220}, 0), play(m.waite), play(m.run),
           move(0.5, {250, 20})});
      break;
    case 2:  // jump up
      add({play(m.jump), jump({180, 220}, 30), wait(0.5)});
      break;
    case 3:  // low jump
      add({play(m.jump), jump({180, 180}, 30), wait(0.5)});
      break;
    case 4:  // run and strike
      add({play(m.run), move(0.1, {30, 0}), play(m.attack), move(0.2, {60, 0}), play(m.run), move(1.5, {700, 0})});
      break;
    case 5:  // air jump over
      add({play(m.sjump), jump({240, 270}, 30), play(m.down), jump({230, -420}, 0), play(m.waite), play(m.run),
           move(0.5, {250, 20})});
      break;
    case 6:  // air jump up
      add({play(m.sjump), jump({180, 180}, 30), wait(0.5)});
      break;
    case 7:  // strike in place
      add({play(m.run), move(0.1, {30, 0}), play(m.attack), wait(0.5)});
      break;
    case 8:  // strike on the run
      add({play(m.run), move(0.1, {30, 0}), play(m.attack), move(1.5, {700, 0})});
      break;
    default:
      return;
  }
  puppet.runAction(eng::RepeatForever::create(eng::Sequence::create(std::move(cycle))));
}

TutorialGuide::TutorialGuide(FightLayer& host) : f_(host) {}

void TutorialGuide::InitGuid() {
  f_.isGuid = true;
  f_.state().isControlLock = true;
}

void TutorialGuide::showGuid(int kind, int step) {
  const Run* run = f_.runState();
  if (!run || !f_.isGuid || f_.gameIsOver) return;
  if (kind == kLock) {
    f_.state().isControlLock = true;
    return;
  }
  // With free controls only the speaking bubbles speak.
  if (!run->isControlLock && kind != kSpeak) return;
  if (kind <= 0) kind = kJump;  // a trigger without a kind
  if (step <= 0) step = 1;
  if (kind == kUnlock) {
    f_.state().isControlLock = false;
    return;
  }
  // A kind without a view would hold the run with nothing to tap: it does nothing.
  if (!isLesson(kind) && kind != kSpeak) return;
  if (kind != kSpeak) f_.GamePause();
  if (eng::Node* shown = guidChildLayer.get()) shown->removeFromParent();
  if (kind == kSpeak)
    showBubble(step);
  else
    showLesson(kind, step);
}

void TutorialGuide::showBubble(int step) {
  eng::Node* root = f_.GuidBg.get();
  const auto& make = app().speakingBubbleFactory();
  if (!root || !make) return;
  if (auto bubble = make(step)) {
    root->addChild(bubble, kZOverlay);
    guidChildLayer = bubble;
  }
}

void TutorialGuide::showLesson(int kind, int step) {
  eng::Node* root = f_.GuidBg.get();
  if (!root) return;
  clearOverlays();
  auto dim = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, kDimOpacity}, kFrame);
  root->addChild(dim, kZDim);
  dim_ = dim;
  armed_ = false;
  dim->setTouchListener({.onBegan =
                             [this, kind](const eng::Touch&) {
                               if (armed_) clickGuid(kind);
                               return true;
                             },
                         .swallow = true});

  MyApp::LessonView view;
  if (const auto& make = app().lessonOverlayFactory()) view = make(kind, step);
  if (view.node) {
    root->addChild(view.node, kZOverlay);
    guidChildLayer = view.node;
  }
  if (Controls* controls = f_.state().controls.get()) {
    if (view.revealsJump)
      if (eng::Node* b = controls->JumpBtn.get()) b->setVisible(true);
    if (view.revealsAttack)
      if (eng::Node* b = controls->FightBtn.get()) b->setVisible(true);
  }
  if (view.demo) addDemo(*view.demo);

  // Both delays are bound to the dim layer, so clearing the overlay cancels them.
  eng::performWithDelay(dim.get(), kTapDelay, [this] { armed_ = true; });
}

void TutorialGuide::addDemo(int demo) {
  eng::Node* root = f_.GuidBg.get();
  eng::Node* dim = dim_.get();
  if (!root || !dim) return;
  // The dim kept only where the window picture is opaque: the picture itself, darkened to the
  // dim's shade. Above the picture's rectangle the dim stays.
  auto shade = ZKcreateSprite(kMaskPicture);
  shade->setColor({0, 0, 0});
  shade->setOpacity(kDimOpacity);
  shade->setPosition(kMaskCentre);
  shade->setScale(kMaskScale);
  root->addChild(shade, kZDimPicture);
  const double top = kMaskCentre.y + shade->contentSize().height * kMaskScale / 2;
  if (top < kFrame.height) {
    auto strip = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, kDimOpacity},
                                                    eng::Size{kFrame.width, kFrame.height - top});
    strip->setPosition(0, top);
    root->addChild(strip, kZDimPicture);
  }

  // The demo hero: hero 4's figure alone, without body, state machine or host, from where the
  // running hero stands.
  const ActorRow* row = tutorialHeroRow();
  auto puppet = eng::Armature::create(row ? row->amtConfigName : std::string());
  puppet->setAnchorPoint({0.5, 0.5});
  puppet->setScale(row && row->Scale ? *row->Scale : 1);
  eng::Vec2 start{300, 230};
  if (PlayerRoles* h = f_.hero(); h && h->parent())
    start = root->convertToNodeSpace(h->parent()->convertToWorldSpace(h->position()));
  start.y += row && row->offset ? row->offset->y : kArmatureY;
  // A ghost of the hero, pale and see-through, so that the screen shows one hero and his lesson
  // rather than two heroes.
  puppet->setOpacity(kDemoOpacity);
  puppet->setColor(kDemoTint);
  root->addChild(puppet, kZDemo);
  demoHero = puppet;
  playLessonDemo(*puppet, demo, start);

  // The plain dim goes, and comes back fully transparent as the touch catcher.
  dim->setVisible(false);
  eng::performWithDelay(dim, kCatcherDelay, [d = dim_] {
    if (eng::Node* n = d.get()) {
      n->setOpacity(0);
      n->setVisible(true);
    }
  });
}

void TutorialGuide::clearOverlays() {
  if (eng::Node* root = f_.GuidBg.get()) root->removeAllChildren();
  dim_.reset();
  demoHero.reset();
  guidChildLayer.reset();
  armed_ = false;
}

void TutorialGuide::clickGuid(int kind) {
  clearOverlays();
  if (kind == kJump || kind == kJumpToo)
    f_.ClickJump(true);
  else
    f_.ClickFight(true, std::nullopt);
  f_.GameResume(0);
}

}  // namespace game
