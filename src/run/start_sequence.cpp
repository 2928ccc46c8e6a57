/*
 * Takes a run from its task card to moving play, one step handing on to the next by a timer or
 * callback. The card's tap leads, through the plot if there is one, to startGame(0), which puts
 * the count in the run's BeginRunTime, has the world set up and calls ReadyCartoon(). That repeats
 * itself until the count is used up and then calls startPlay(). A timer may fire after the run or
 * a node has gone, so the delayed steps test for them again. cancel() sets a flag that nothing
 * here clears, and later steps towards play check it.
 */
#include "run/start_sequence.h"

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/action/actions.h"
#include "engine/action/perform_with_delay.h"
#include "engine/physics/physics_body.h"
#include "engine/text/label.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/plot_player.h"
#include "shell/my_app.h"
#include "stage/tuning.h"
#include "ui/animation_manager.h"
#include "ui/cm_mask.h"
#include "ui/sprite_factory.h"

namespace game {

namespace {

void setShown(const eng::Handle<eng::Node>& h, bool on) {
  if (eng::Node* n = h.get()) n->setVisible(on);
}

constexpr double kFirstLineAbove = 150;  // the first goal line's height above the card's middle
constexpr double kLineStep = 100;
constexpr const char* kLinePlate = "Ui/ResultLayer/ResultLayer_Dialog_02.png";  // the goal rows' plate
constexpr double kLinePlateScale = 0.8;
constexpr eng::Color3B kLineColour{255, 236, 196};

// Keeps empty parts: "a||b" gives three entries and an empty text gives one empty entry, so the
// result has at least one line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find('|', start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

}  // namespace

StartSequence::StartSequence(FightLayer& host) : f_(host) {}

void StartSequence::InitTask(bool skipPlot) {
  if (!f_.run_) return;
  auto card = eng::Node::create();
  f_.TaskBg->addChild(card, 0);
  f_.run_->TaskRes = card;
  card->addChild(eng::Node::create<CMMask>(MaskOptions{.haveBg = true}), 0);
  // The task card: a parchment board with a faint compass under its goal lines.
  auto panel = ZKcreateSprite("pic/Ui/Public/Dialog/Public_Dialog_014c.png");
  panel->setPosition(640, 360);
  card->addChild(panel, 1);
  const eng::Size ps = panel->contentSize();
  const eng::Vec2 centre{ps.width / 2, ps.height / 2};

  // Without a row, or outside a stage run, the title falls back to a fixed text; goal lines and
  // TaskInfos are set for stage runs alone.
  const CopyPointRow* row = getData<CopyPointRow>(f_.InputInfo.selectPoint);
  const bool stage = f_.run_->GameType == RunKind::Stage;
  const std::string prompt = stage && row && row->TaskPrompt ? *row->TaskPrompt : "击杀守陵人";
  auto title = eng::Node::create<eng::Label>(prompt, eng::LabelStyle{.size = 34, .outline = eng::TextOutline{}});
  title->setAnchorPoint({0.5, 0.5});
  title->setPosition(centre.x, ps.height - 40);
  panel->addChild(title, 2);
  auto banner = eng::Node::create<eng::Label>("完成目标分数任务！", eng::LabelStyle{.size = 26});
  banner->setAnchorPoint({0.5, 0.5});
  // Under the goal lines (at most three), above the pulsing label.
  banner->setPosition(centre.x, centre.y - 125);
  banner->setTextColor(eng::Color3B{120, 60, 20});
  panel->addChild(banner, 2);
  auto pulse = ZKcreateSprite("Ui/Public/Label/Public_Label_019.png");
  pulse->setPosition(centre.x, 70);
  pulse->setScale(1.2);
  // The pulse starts at 1.2, where the sequence also ends, so it repeats each second without a
  // jump.
  pulse->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::ScaleTo::create(0.5, 1.1), eng::ScaleTo::create(0.5, 1.2)})));
  panel->addChild(pulse, 2);

  if (stage) {
    f_.run_->TaskInfos = row && row->describe ? splitLines(*row->describe) : std::vector<std::string>{"完成新手教学"};
    for (size_t i = 0; i < f_.run_->TaskInfos.size(); ++i) {
      // Line i from 1 sits on its plate 150 - 100 (i - 1) above the card's middle.
      const double y = centre.y + kFirstLineAbove - kLineStep * static_cast<double>(i);
      auto plate = ZKcreateSprite(kLinePlate);
      plate->setScale(kLinePlateScale);
      plate->setCascadeOpacityEnabled(true);
      plate->setOpacity(0);
      plate->setPosition(centre.x - 100, y);
      panel->addChild(plate, 2);
      const eng::Size plateSize = plate->contentSize();
      auto line = eng::Node::create<eng::Label>(f_.run_->TaskInfos[i], eng::LabelStyle{.size = 30});
      line->setTextColor(kLineColour);
      line->setAnchorPoint({0.5, 0.5});
      // Undoes the scale inherited from the plate: 0.8 x 1.25 = 1, so the text shows at its own
      // size.
      line->setScale(1 / kLinePlateScale);
      line->setPosition(plateSize.width / 2, plateSize.height / 2);
      plate->addChild(line, 1);
      // The rows start together but take 0.2, 0.4, 0.6 s and so on, so they settle one after
      // another from the top.
      const double t = 0.2 * static_cast<double>(i + 1);
      plate->runAction(eng::Spawn::create({eng::MoveTo::create(t, {centre.x, y}), eng::FadeIn::create(t)}));
    }
  }

  // After half a second the card takes one touch.
  eng::Handle<eng::Node> cardHandle = card;
  f_.later(0.5, [this, cardHandle, skipPlot] {
    eng::Node* c = cardHandle.get();
    if (!c) return;
    auto area = eng::Node::create();
    area->setContentSize({1280, 720});
    // Shared by pointer, since the listener captures by value and may not change a plain copy. A
    // second finger finds the mark set and is swallowed without starting the run again.
    auto used = std::make_shared<bool>(false);
    area->setTouchListener({.onBegan =
                                [this, cardHandle, skipPlot, used](const eng::Touch&) {
                                  if (*used) return true;
                                  *used = true;
                                  if (eng::Node* n = cardHandle.get()) n->removeFromParent();
                                  if (skipPlot || !f_.run_ || !f_.run_->plot) {
                                    startGame(0);
                                  } else {
                                    f_.run_->plot->InitPlot(PlotKind::Opening, [this] { startGame(0); });
                                  }
                                  return true;
                                },
                            .swallow = true});
    c->addChild(area, 10);
  });
}

// The countdown begins 0.4 s after this call (0.3 + 0.1). With 0 digits ReadyCartoon() then goes
// straight to startPlay().
void StartSequence::startGame(std::optional<int> digits) {
  if (!f_.run_) return;
  f_.run_->BeginRunTime = digits.value_or(3);
  // Hidden until the entry jump in startPlay() shows the hero again.
  if (PlayerRoles* h = f_.hero()) h->setVisible(false);
  setShown(f_.UIBg, true);
  FightLogic& rules = *f_.run_->logic;
  if (f_.run_->GameType == RunKind::Endless && rules.propsInfo[3] > 0) {
    f_.toast("使用无敌道具！");
    if (PlayerRoles* h = f_.hero()) h->BeginShield(14);
  }
  f_.later(0, [this] { f_.initWorld(); });
  f_.later(0.3, [this] {
    if (eng::Node* m = f_.TouchMask.get()) m->removeFromParent();
    f_.later(0.1, [this] {
      if (!cancelled_) ReadyCartoon({});
    });
  });
}

// A countdown step already waiting may still lower the count, but the ReadyCartoon() call that
// follows it returns at once on the flag.
void StartSequence::cancel() {
  cancelled_ = true;
  if (!f_.run_) return;
  f_.run_->BeginRunTime = 0;
  if (eng::Node* digit = f_.run_->StartTimesLabel.get()) digit->removeFromParent();
}

// Each step waits 0.8 s, lowers the count and calls itself 0.1 s later, so three digits take 3 x
// 0.9 = 2.7 s. The callback is not called here: its presence marks a resume, which cancel() does
// not stop.
void StartSequence::ReadyCartoon(std::function<void()> callback) {
  if (!f_.run_ || (cancelled_ && !callback)) return;
  if (f_.run_->BeginRunTime > 0) {
    f_.showCountdownDigit(f_.run_->BeginRunTime > 3 ? 1 : f_.run_->BeginRunTime);
    // A resume counts down on the pause layer, as its resume call waits there: a pause that calls
    // the resume off calls its digits off too. The start counts on the run's own timers.
    eng::Node* clock = callback ? f_.pauseBg.get() : &f_.hostNode();
    // With the pause layer gone, a resume's countdown ends here and BeginRunTime stays as it was.
    if (!clock) return;
    // Both delays belong to `clock`, so the raw pointer still holds when the outer one sets the
    // inner one.
    eng::performWithDelay(clock, 0.8, [this, clock, callback] {
      if (!f_.run_) return;
      f_.run_->StartTimesLabel.reset();
      f_.run_->BeginRunTime -= 1;
      eng::performWithDelay(clock, 0.1, [this, callback] { ReadyCartoon(callback); });
    });
    return;
  }
  if (callback) return;  // a resume's countdown ends here
  startPlay();
}

// Timed from this call: effect and sound at once, the hero's jump at about 0.2 s, normal map speed
// at 0.6 s, the tools at 1.4 s.
void StartSequence::startPlay() {
  auto effect = app().animations().playAnimationOnce("StarFightEf");
  effect->setScale(2);
  effect->setAnchorPoint({0, 0});
  effect->setPosition(0, -110);
  f_.gameBg->addChild(effect, 12);
  app().sound().PlayEfSound("Stage");
  f_.CarmerShake(30);

  f_.later(0.1, [this] {
    PlayerRoles* h = f_.hero();
    if (!h || cancelled_) return;
    eng::Handle<PlayerRoles> who = f_.playerInfo;
    h->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.1),
        eng::CallFunc::create([this, who] {
          PlayerRoles* p = who.get();
          if (!p || !f_.run_) return;
          f_.run_->GameStar = true;
          f_.placePet(true);
          p->setVisible(true);
          p->setPosition(50, 500);
          p->doEvent(RoleEvent::stop);
          p->doEvent(RoleEvent::beSjump);
          p->JumpAttackNum = 0;
          if (eng::PhysicsBody* body = p->physicsBody()) body->applyImpulse({80, 30});
          f_.setMapSpeed(2 * GuanKaBaseSet::FightPlayerVelocity);
        }),
        eng::DelayTime::create(0.4),
        eng::CallFunc::create([this] {
          // Skipped once the run is over, as it would give a finished run its map speed back.
          if (!f_.gameIsOver) f_.setMapSpeed(GuanKaBaseSet::FightPlayerVelocity);
        }),
    }));
  });
  f_.later(1.4, [this] {
    if (!f_.run_ || cancelled_) return;
    f_.run_->BeginRunTime = 0;
    // While the tutorial's InitGuid() lock holds, the tools are not shown here.
    if (!f_.run_->isControlLock) f_.ShowGameTools(f_.run_->GameType);
  });
}

}  // namespace game
