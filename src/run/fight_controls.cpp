// The fight screen's controls: jump, attack, berserk, pause and resume, restart and leave, and the
// endless run's start-dash offer.

#include <cmath>

#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_debug_node.h"
#include "engine/render/progress_timer.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "fight/rules/physics_manager.h"
#include "progress/player_info_logic.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/parallax.h"
#include "shell/my_app.h"
#include "stage/tuning.h"
#include "ui/cm_mask.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {

namespace {

// A rope's slope (its rise over its run) above sin 7 degrees throws the hero off it harder.
constexpr double kRopeSlope = 0.12187;
constexpr int kResumeTag = 0x7E5;

void setShown(const eng::Handle<eng::Node>& h, bool on) {
  if (eng::Node* n = h.get()) n->setVisible(on);
}

}  // namespace

AirJumpKick airJumpKick(std::optional<double> ropeSlope, int jumpAttackNum, int jumpAttackNumMax) {
  if (ropeSlope) {
    if (*ropeSlope > kRopeSlope) return {.vy = 190 * 1.1, .force = {0, -60}};
    return {.vy = 190, .force = {0, -65}};
  }
  if (jumpAttackNum < jumpAttackNumMax) return {.vy = 195, .force = {0, -60}};
  return {.vy = 205, .force = {0, -60}};
}

bool FightLayer::controlsRefused() const {
  return !run_ || !run_->GameStar || gameIsOver || run_->isControlLock || run_->IsPause;
}

void FightLayer::ClickJump(bool forced) {
  PlayerRoles* h = hero();
  if (!forced) {
    if (controlsRefused() || !h) return;
    const std::string& s = h->getState();
    if (s == "chattack" || s == "fly" || h->IsControl) return;
  }
  if (!h) return;
  eng::PhysicsBody* body = h->physicsBody();
  if (JumpDelay >= h->JumpNumMax || !body || h->IsControl) return;
  body->resetForces();
  h->IsJump = true;
  h->IsOnPlat = false;
  if (JumpDelay == 0) {
    body->applyForce({0, -60});
    body->setVelocity({0, 210});
    h->doEvent(RoleEvent::beJump);
  } else {
    body->setVelocity({0, -10});
    // Bound to the hero who jumped: a hero replaced meanwhile takes nothing of it.
    eng::Handle<PlayerRoles> who = playerInfo;
    eng::performWithDelay(h, 0.02 - 1e-6, [this, who] { airJump(who); });
  }
  JumpDelay += 1;
}

void FightLayer::airJump(eng::Handle<PlayerRoles> who) {
  PlayerRoles* h = who.get();
  if (!h) return;
  eng::PhysicsBody* body = h->physicsBody();
  if (!body) return;
  body->setVelocity({0, 0});
  eng::Node* rope = h->catchObj.get();
  std::optional<double> slope;
  if (rope) slope = as<Hangable>(rope) ? as<Hangable>(rope)->LineRot : 0;
  const AirJumpKick kick = airJumpKick(slope, h->JumpAttackNum, h->JumpAttackNumMax);
  if (rope) {
    h->IsUnCatch = true;
    eng::performWithDelay(h, 0.06 - 1e-6, [who] {
      if (PlayerRoles* p = who.get()) p->IsUnCatch = false;
    });
    if (auto* f = dynamic_cast<FightObject*>(rope)) f->IsCatchPlayer = false;
    h->catchObj.reset();
    h->JumpAttackNum = 0;
  }
  body->applyForce(kick.force);
  body->setVelocity({0, kick.vy});
  h->doEvent(RoleEvent::beSjump);
  if (FightLogic* l = logic()) l->SJumpNums += 1;
}

void FightLayer::ClickFight(bool forced, std::optional<int>) {
  PlayerRoles* h = hero();
  if (!forced && (controlsRefused() || !h || h->IsControl)) return;
  if (!h) return;
  if (h->isCanFight() != true) return;
  h->isMulFight();
  if (h->doEvent(RoleEvent::ptFight)) return;
  if (h->getState() == "catch" && h->doEvent(RoleEvent::beChFight)) return;
  if (h->JumpAttackNum > 0 && h->doEvent(RoleEvent::ptJpFight)) h->JumpAttackNum -= 1;
}

void FightLayer::ClickBaoz(bool forced) {
  PlayerRoles* h = hero();
  if (!forced && (controlsRefused() || !h || h->IsControl)) return;
  if (!h) return;
  app().sound().PlayEfSound("vortex");
  h->ChangeArmature();
}

// ---- pause ----

void FightLayer::buildPausePanel() {
  eng::Node* root = mapUIRes.get();
  if (!root) return;
  auto mask = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  mask->setVisible(false);
  root->addChild(mask, 13);
  run_->ResumeBg = mask;
  auto frame = ZKcreateSprite("pic/Ui/Public/Dialog/Public_Dialog_014a.png");
  frame->setPosition(640, 360);
  mask->addChild(frame, 1);
  const eng::Size fs = frame->contentSize();
  // The frame's banner carries the title; the buttons stand below it, top to bottom. Title and
  // captions are lettered pictures.
  auto title = ZKcreateSprite("Ui/Public/Label/Public_Label_200.png");
  title->setPosition(fs.width / 2, fs.height - 40);
  frame->addChild(title, 1);
  struct Entry {
    const char* caption;
    const char* normal;
    const char* pressed;
    std::function<void()> act;
  };
  const Entry entries[] = {
      {kPauseCaptions[0], "Ui/Public/Btn/Public_Btn_014a.png", "Ui/Public/Btn/Public_Btn_014b.png",
       [this] { ClickBack(true); }},
      {kPauseCaptions[1], "Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png",
       [this] { ClickRestart(); }},
      {kPauseCaptions[2], "Ui/Public/Btn/Public_Btn_011a.png", "Ui/Public/Btn/Public_Btn_011b.png",
       [this] { ClickResume(); }},
  };
  double y = fs.height / 2 + 110;
  for (const Entry& e : entries) {
    auto button =
        addButtonTouch(ButtonImages{.n = e.normal, .p = e.pressed}, {.listener = [act = e.act](int) { act(); }});
    button->addChild(ZKcreateSprite(e.caption), 1);
    button->setPosition(fs.width / 2, y);
    frame->addChild(button, 2);
    y -= 125;
  }
}

bool FightLayer::isPausePanelShown() const { return run_ && run_->ResumeBg && run_->ResumeBg->isVisible(); }

void FightLayer::ClickPause() {
  if (!run_ || run_->IsPause || !run_->GameStar || run_->StartTimesLabel || run_->chances.isSelectSave ||
      run_->isControlLock || gameIsOver)
    return;
  app().sound().Pause();
  run_->IsPause = true;
  setShown(run_->ResumeBg, true);
  GamePause();
}

void FightLayer::GamePause() {
  StopAllMap();
  // A resume not yet due is called off, and the countdown it shows with it.
  if (eng::Node* p = pauseBg.get(); p && p->getActionByTag(kResumeTag)) {
    p->stopAllActions();
    if (eng::Node* digit = run_ ? run_->StartTimesLabel.get() : nullptr) digit->removeFromParent();
    if (run_) run_->BeginRunTime = 0;
  }
  if (eng::Node* g = gameBg.get()) g->pauseRecursive();
  if (world) world->Pause();
  // A slow motion (a boss's death) is held with the playfield: the pause and the countdown of its
  // resume go at normal speed, and what is left of it plays out when the playfield goes on.
  if (auto* d = eng::Director::current(); d && run_ && !run_->heldTimeScale) {
    run_->heldTimeScale = d->timeScale();
    d->setTimeScale(1);
  }
}

void FightLayer::ClickResume() {
  if (!run_ || !isPausePanelShown()) return;
  // The music and the held effects go on, each only while its own switch is on.
  app().sound().Resume();
  setShown(run_->ResumeBg, false);
  GameResume();
}

void FightLayer::showCountdownDigit(int digit) {
  static constexpr const char* kDigits[] = {"Ui/Public/Label/Public_Label_060.png",
                                            "Ui/Public/Label/Public_Label_059.png",
                                            "Ui/Public/Label/Public_Label_058.png"};
  const int at = std::clamp(digit, 1, 3);
  auto pic = ZKcreateSprite(kDigits[at - 1]);
  pic->setPosition(640, 360);
  pauseBg->addChild(pic, 100);
  run_->StartTimesLabel = pic;
  pic->setCascadeOpacityEnabled(true);
  pic->runAction(eng::Sequence::create(
      {eng::Spawn::create({eng::FadeOut::create(0.8), eng::ScaleTo::create(0.8, 3)}), eng::RemoveSelf::create()}));
}

void FightLayer::GameResume(std::optional<int> digits, std::function<void()> callback) {
  if (!run_) return;
  const int n = digits.value_or(3);
  run_->BeginRunTime = n;
  // The digits count down on the pause layer, as the start's countdown does, without its start.
  if (n > 0) ReadyCartoon([] {});
  const double wait = digits ? static_cast<double>(n) : 2.8;
  eng::performWithDelay(
      pauseBg.get(), std::max(0.0, wait - 1e-6),
      [this, callback = std::move(callback)] {
        if (!run_) return;
        PlayerRoles* h = hero();
        if (Carmer_Default.Carmer_Follow && h) setMapSpeed(GuanKaBaseSet::FightPlayerVelocity * (h->IsParkour ? 3 : 1));
        run_->IsPause = false;
        if (eng::Node* g = gameBg.get()) g->resumeRecursive();
        if (world) world->Resume();
        if (auto* d = eng::Director::current(); d && run_->heldTimeScale) d->setTimeScale(*run_->heldTimeScale);
        run_->heldTimeScale.reset();
        if (callback) callback();
      },
      kResumeTag);
}

// ---- restart and leave ----

void FightLayer::dropRun() {
  if (!run_) return;
  // Detach now, free next frame: the button being clicked belongs to what is dropped.
  if (eng::Node* g = gameBg.get()) {
    g->stopAllActions();
    g->removeAllChildren();
  }
  if (eng::Node* p = pauseBg.get()) p->removeAllChildren();
  if (eng::Node* u = UIBg.get()) {
    u->stopAllActions();
    u->removeAllChildren();
  }
  if (eng::Node* t = TaskBg.get()) t->removeAllChildren();
  if (eng::Node* m = run_->reviveMask.get()) m->removeFromParent();
  if (eng::Node* p = PlotBg.get()) p->removeAllChildren();
  if (eng::Node* g = GuidBg.get()) g->removeAllChildren();
  if (world)
    if (eng::PhysicsWorld* w = world->world()) {
      w->removeAllBodies();
      w->setContactBeginHandler({});
    }
  PhysicsManager::purgeInstance();
  world = nullptr;
  // The rules model goes now: the next one registers as the current model, and one that outlived
  // it would leave a stale entry behind when it went.
  run_->logic.reset();
  fightLogic = nullptr;
  playerInfo.reset();
  killWalls.clear();
  if (eng::Node* n = run_->timers.get()) n->stopAllActions();
  retired_.push_back(std::move(run_));
}

bool FightLayer::ClickRestart() {
  if (!run_) return false;
  if (!PlayerInfoLogic::getInstance().addPower(-1)) {
    // addPower has told the player and opened the shop: this screen is on its way out, and one
    // toast is enough.
    return false;
  }
  toast("体力扣除1点！");
  app().sound().Resume();
  if (auto* d = eng::Director::current()) d->setTimeScale(1);
  dropRun();
  init();
  // The old run's tick went with its timers: the new run ticks on its own.
  scheduleLogic();
  run_->BeginRunTime = 0;
  later(1, [this] { initWorld(); });
  later(1.2, [this] {
    InitTask(true);
    if (PlayerRoles* h = hero()) {
      h->setPosition(GuanKaBaseSet::m_PlayerStartPos);
      h->setVisible(true);
    }
  });
  return true;
}

void FightLayer::saveBerserk() {
  if (PlayerRoles* h = hero()) {
    PlayerInfoLogic& p = PlayerInfoLogic::getInstance();
    p.setBaozVal(h->MpPoint, h->MpVal);
    p.flushData();
  }
}

void FightLayer::ClickBack(std::optional<bool> leave) {
  saveBerserk();
  if (leave == true) {
    if (world)
      if (eng::PhysicsWorld* w = world->world()) w->removeAllBodies();
    StopAllMap();
    if (auto* d = eng::Director::current()) d->setTimeScale(1);
    app().gotoLayer("MainLayer");
    return;
  }
  if (run_ && run_->controls && run_->controls->FightPause && run_->controls->FightPause->isVisible()) ClickPause();
}

// ---- the desktop's debug panel ----

void FightLayer::Test() {
  auto clock = eng::Node::create<eng::Label>("", eng::LabelStyle{.size = 24, .color = eng::Color3B{255, 0, 0}});
  clock->setPosition(400, 600);
  addChild(clock, 1000);
  eng::Handle<eng::Label> label = clock;
  auto seconds = std::make_shared<int>(0);
  auto tick = [label, seconds] {
    *seconds += 1;
    if (eng::Label* l = label.get())
      l->setText("时间" + std::to_string(*seconds / 60) + ":" + std::to_string(*seconds % 60));
  };
  tick();
  clock->runAction(
      eng::RepeatForever::create(eng::Sequence::create({eng::DelayTime::create(1), eng::CallFunc::create(tick)})));

  auto outlines = addButtonTouch(ButtonImages{}, {.listener = [this](int) {
                                   if (eng::Node* n = debugDraw_.get()) {
                                     n->removeFromParent();
                                     return;
                                   }
                                   auto draw = eng::Node::create<eng::PhysicsDebugNode>();
                                   addChild(draw, 999);
                                   debugDraw_ = draw;
                                 }});
  outlines->setTitleText("显示物理框");
  outlines->setTitleFontSize(32);
  outlines->setPosition(100, 660);
  addChild(outlines, 1000);
  auto boss = addButtonTouch(ButtonImages{}, {.listener = [this](int) { createBoss(); }});
  boss->setTitleText("Boss");
  boss->setTitleFontSize(32);
  // Its title grows while the button is held.
  boss->addEventListener([](eng::Button& b, eng::ButtonEvent e) {
    if (e == eng::ButtonEvent::Began || e == eng::ButtonEvent::SlidOn) b.setTitleFontSize(48);
    if (e == eng::ButtonEvent::SlidOff || e == eng::ButtonEvent::Ended || e == eng::ButtonEvent::Cancelled)
      b.setTitleFontSize(32);
  });
  boss->setPosition(300, 660);
  addChild(boss, 1000);
}

// ---- the start-dash offer ----

void FightLayer::ShowGameTools(RunKind kind) {
  if (kind != RunKind::Endless || !run_) return;
  std::vector<int64_t>& tools = PlayerInfoLogic::getInstance().getFightToolInfos();
  if (tools.size() < 4 || tools[3] < 1) return;
  auto offer = ZKcreateSprite(SpriteSpec::List{"Ui/Public/Dialog/Public_Dialog_08a.png", "Icon/props/Props_03.png"});
  offer->setPosition(340, 510);
  mapUIRes->addChild(offer, 30);
  run_->toolsOffer = offer;
  // A radial countdown over the plate, mirrored, from full to empty in steps of 0.05 s.
  auto face = ZKcreateSprite("Ui/Public/Dialog/Public_Dialog_08b.png");
  face->setFlippedX(true);
  auto timer = eng::Node::create<eng::ProgressTimer>(face, eng::ProgressType::Radial);
  timer->setPercentage(100);
  timer->setPosition(offer->contentSize().width / 2, offer->contentSize().height / 2);
  offer->addChild(timer, 2);
  addImageTouch(offer, {.listener = [this](int) { ClickGameTools(1); }, .touchEffect = false});
  // Counted on the HUD, not on the playfield, so that a pause does not hold it. The dial shows the
  // whole percent of the time left, as it stood at the last 0.05 s step.
  constexpr double kOfferTime = 5, kOfferStep = 0.05;
  auto left = std::make_shared<double>(kOfferTime);
  eng::Handle<eng::ProgressTimer> dial = timer;
  eng::Node* raw = offer.get();
  offer->scheduleUpdate([left, dial, raw](double dt) {
    *left -= dt;
    const double stepped = std::ceil(std::max(0.0, *left) / kOfferStep - 1e-6) * kOfferStep;
    if (eng::ProgressTimer* t = dial.get()) t->setPercentage(std::trunc(stepped / kOfferTime * 100 + 1e-9));
    if (*left <= 1e-9) raw->removeFromParent();
  });
}

void FightLayer::ClickGameTools(int type) {
  if (!run_) return;
  eng::Handle<eng::Node> offer = run_->toolsOffer;
  PlayerRoles* h = hero();
  // The item is spent only on a dash that can begin: a hero who is not dashing, in a run that
  // plays unpaused and is not switching to or from a side map.
  const bool canDash = h && !h->IsParkour && run_->GameStar && !run_->IsPause && !gameIsOver && !run_->sideSwitch;
  if (!canDash) return;
  if (type == 1) {
    h->BeginParkour();
    setMapSpeed(GuanKaBaseSet::FightPlayerVelocity * 3);
    LogicFt = 0.03;
    PlayerInfoLogic& p = PlayerInfoLogic::getInstance();
    std::vector<int64_t> tools = p.getFightToolInfos();
    if (tools.size() >= 4) tools[3] = std::max<int64_t>(0, tools[3] - 1);
    p.setFightToolInfos(tools);
    p.flushData();
    if (FightLogic* l = logic()) l->UseToolsInfos[4] += 1;
  }
  if (eng::Node* n = offer.get()) n->removeFromParent();
}

}  // namespace game
