/*
 * Ends a run or hands it to a new hero. GameOver sorts the end into won, missed or died, gathers
 * the facts of a death and acts on the one chance nextChance picks: a dash with a new hero, a
 * revive, the paid offer or the loss. Much of the work runs later through the host's timers, so
 * callbacks hold handles and check them again before use. Two flags keep the ends apart:
 * gameIsOver stops further calls to GameOver, and resultSent lets one result screen open.
 */
#include "run/death_chain.h"

#include <cmath>

#include "data/data_manager.h"
#include "data/rows_stages.h"
#include "engine/action/actions.h"
#include "engine/physics/physics_body.h"
#include "engine/render/color_layer.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "fight/entities/boss_roles.h"
#include "fight/entities/pet_roles.h"
#include "fight/entities/player_roles.h"
#include "fight/logic/fight_logic.h"
#include "fight/rules/physics_manager.h"
#include "progress/player_info_logic.h"
#include "progress/task_events.h"
#include "progress/task_logic.h"
#include "run/camera_node.h"
#include "run/camera_rig.h"
#include "run/controls.h"
#include "run/fight_layer.h"
#include "run/map_streamer.h"
#include "run/plot_player.h"
#include "run/start_sequence.h"
#include "run/tutorial_guide.h"
#include "shell/my_app.h"
#include "stage/tuning.h"
#include "ui/cm_image_font.h"
#include "ui/cm_mask.h"
#include "ui/dialog_child_layer.h"
#include "ui/sprite_factory.h"
#include "ui/touch_helpers.h"

namespace game {

// Only chooses; the caller spends what was chosen. In an endless run with pet skill 1, no free
// revives and the item carried, the first death gives PetDeathDash, the second DeathDashItem and
// the third ReviveOffer.
SecondChance nextChance(const DeathFacts& f) {
  if (f.petPresent && !f.petSkillUsed) {
    // The hero of a death dash may not dash again on the pet's skill.
    if (f.petSkill == 1 && !f.heroInDeathDash) return SecondChance::PetDeathDash;
    if (f.petSkill == 4) return SecondChance::PetRevive;
  }
  if (f.kind != RunKind::Endless) return SecondChance::StageLost;
  if (f.freeRevives > 0) return SecondChance::TalentRevive;
  // Carried once a run, the item serves the hero of the pet's death dash too: with the default pet
  // every death goes through that dash first.
  if (f.toolsApply && f.deathDashItem == 1) return SecondChance::DeathDashItem;
  return SecondChance::ReviveOffer;
}

namespace {

void shown(const eng::Handle<eng::Node>& h, bool on) {
  if (eng::Node* n = h.get()) n->setVisible(on);
}

template <class T>
void shown(const eng::Handle<T>& h, bool on) {
  if (T* n = h.get()) n->setVisible(on);
}

}  // namespace

DeathChain::DeathChain(FightLayer& host) : f_(host) {}

// Gives the camera back at once, zoom included, while the hero it followed still exists: the
// hand-back needs him, and the hero after him must start on the default camera.
void DeathChain::cameraHomeNow() {
  // A zoom can be on while the default marker follows, so that marker alone does not mean there is
  // nothing to give back.
  if (f_.Carmer_Default.Carmer_Follow && (!f_.run_ || !f_.run_->camera->IsCarmerScale)) return;
  PlayerRoles* h = f_.hero();
  if (h) h->CanStopCarmer = true;
  f_.StopPlayerCamera(false);
  if (!f_.Carmer_Default.Carmer_Follow) {
    CameraNode* cam = f_.camera();
    if (cam && f_.mapRunRes) {
      // The camera's x is moved into the map before it is zeroed, so their sum, and with it the
      // picture, stays put: camera -150 and map -1000 become 0 and -1150.
      f_.mapRunRes->setPositionX(f_.mapRunRes->position().x + cam->position().x);
      cam->setPositionX(0);
    }
    if (h) h->IsCarmerFollow = false;
    f_.StopCarmer(f_.Carmer_Main);
  }
  if (f_.run_ && f_.run_->camera->IsCarmerScale && f_.run_->camera->CarmerScaleTp == 1) f_.CarmerScale(2);
}

void DeathChain::GameOver(std::optional<bool> won) {
  // Hidden before the checks below, so it goes even when they end the call. savePlayer shows it
  // again outside the tutorial.
  if (f_.run_ && f_.run_->controls) shown(f_.run_->controls->FightPause, false);
  PlayerRoles* h = f_.hero();
  if (!f_.run_ || f_.gameIsOver || !h) return;
  f_.saveBerserk();
  const RunEnd end = runEndOf(won);
  if (end == RunEnd::Won) {
    shown(f_.run_->controls->JumpBtn, false);
    shown(f_.run_->controls->FightBtn, false);
    f_.later(2, [] {
      app().sound().Pause();
      app().sound().PlayEfSound("WinEf");
    });
  } else {
    app().sound().PlayEfSound("FaildEf");
  }

  // The tutorial leaves before any second chance is looked at, so a death there spends no pet
  // skill, revive or item.
  if (f_.run_->GameType == RunKind::Tutorial) {
    tutorialEnd(won);
    return;
  }
  if (end == RunEnd::Won) {
    f_.run_->hud->setMetresLeft(0);
    ExitFight(true);
    return;
  }

  FightLogic& rules = *f_.run_->logic;
  // Has to come before the choice is acted on, since the branches below kill, remove or replace
  // the hero.
  if (end == RunEnd::Death) cameraHomeNow();
  SecondChances& chances = f_.run_->chances;
  // A missed finish goes straight to the loss; not even an unused pet skill can save it.
  const SecondChance chance = end == RunEnd::FinishMissed
                                  ? SecondChance::StageLost
                                  : nextChance(DeathFacts{.kind = f_.run_->GameType,
                                                          .petPresent = static_cast<bool>(f_.run_->pet),
                                                          .petSkill = rules.PetSkillInfos.type,
                                                          .petSkillUsed = rules.PetSkillInfos.done,
                                                          .heroInDeathDash = h->IsFlyDie,
                                                          .freeRevives = chances.freeSavePlayerNum,
                                                          .toolsApply = f_.IsCanUseTools(),
                                                          .deathDashItem = rules.propsInfo[5]});
  const bool petSkill = rules.PetSkillInfos.type == 1 || rules.PetSkillInfos.type == 4;
  switch (chance) {
    case SecondChance::PetDeathDash:
      // For this skill val is the length of the dash, 1 when it is not set.
      rules.PetSkillInfos.done = true;
      f_.toast("宠物技能：死亡冲刺！");
      deathDash(rules.PetSkillInfos.val.value_or(1));
      return;
    case SecondChance::PetRevive:
      f_.toast("宠物技能，免费复活一次！");
      // For this skill val is the share of full health the new hero starts with: 0.5 of 200 gives
      // 100, and no value gives all of it.
      savePlayer(rules.PetSkillInfos.val.value_or(1));
      rules.PetSkillInfos.done = true;
      return;
    case SecondChance::StageLost:
      h->doEvent(RoleEvent::stop);
      h->doEvent(RoleEvent::beKilled);
      ExitFight(false);
      return;
    // The chances left over belong to the endless run and are handled below, after the pet has
    // been removed.
    default:
      break;
  }
  // The endless run: the pet goes.
  if (f_.run_->pet) f_.run_->pet->removeFromParent();
  switch (chance) {
    case SecondChance::TalentRevive:
      f_.toast("天赋技能，免费复活一次！");
      chances.freeSavePlayerNum -= 1;
      savePlayer();
      // savePlayer places a pet again; marking its skill as done keeps nextChance from choosing it
      // at the next death.
      if (petSkill) rules.PetSkillInfos.done = true;
      return;
    case SecondChance::DeathDashItem:
      // Zero spends the item, so the death that follows this dash cannot choose it again.
      rules.propsInfo[5] = 0;
      f_.toast("死后冲刺3秒！");
      deathDash(h->ParkourTimes);
      return;
    default:
      reviveOffer();
      return;
  }
}

// An empty won compares unequal to true, so it takes the same way as false: down to the last two
// lines, where the hero is simply replaced.
void DeathChain::tutorialEnd(std::optional<bool> won) {
  PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
  if (won == true) {
    // Won, or skipped at any moment: a countdown still running and a lesson still waiting end too.
    f_.run_->start->cancel();
    if (f_.run_->guide) f_.run_->guide->endLessons();
  }
  if (won == true && f_.run_->GuidType == 1) {
    if (player.getDoTiyan()) {
      f_.gameIsOver = true;
      f_.GamePause();
      f_.StopAllMap();
      auto dialog = eng::Node::create<DialogChildLayer>();
      dialog->initUI();
      shown(dialog->LeftBtn, false);
      shown(dialog->RightBtn, false);
      if (auto* t = dialog->ShowText.get()) t->setText("引导结束，谢谢使用!");
      // The button belongs to the dialog, so its listener holds a handle; a shared pointer would
      // keep the dialog alive through its own child.
      eng::Handle<DialogChildLayer> weak = dialog;
      addButtonTouch(dialog->MidBtn.lock(), {.listener = [weak](int) {
                       if (auto* d = weak.get()) d->removeFromParent();
                       app().gotoLayer("MainLayer");
                     }});
      app().addDialogLayer(dialog, 100);
    } else if (!f_.run_->resultSent) {
      // gameIsOver is not set on this way, so a second win or skip can come here again; resultSent
      // makes it do nothing.
      f_.run_->resultSent = true;
      app().layers().gotoLayer("TitleLoadingLayer", TitleArgs{.SkipType = 1});
    }
    return;
  }
  if (won == true) {
    f_.gameIsOver = true;
    f_.GamePause();
    f_.StopAllMap();
    player.setDoTiyan(true);
    player.flushData();
    player.setNewGuidStep(-1);
    player.flushData();
    auto dim = eng::Node::create<CMMask>(MaskOptions{.opacity = 188, .haveBg = true});
    f_.GuidBg->addChild(dim, 0);
    // Both the factory and the dialog it returns may be empty; then only the dimmed background is
    // added.
    if (const auto& make = app().nicknameDialogFactory())
      if (auto dialog = make()) f_.GuidBg->addChild(dialog, 3);
    return;
  }
  cameraHomeNow();
  // No counter is touched, so a tutorial hero can be replaced any number of times. keepPlace makes
  // the new one run on instead of starting with a dash.
  savePlayer(std::nullopt, std::nullopt, true);
}

// Kills the present hero and, after a delay, puts in a new one who dashes for the given time at
// three times the normal map speed.
void DeathChain::deathDash(double seconds) {
  PlayerRoles* h = f_.hero();
  if (!h) return;
  f_.StopAllMap();
  h->IsFlyDie = true;
  h->doEvent(RoleEvent::stop);
  h->doEvent(RoleEvent::beKilled);
  // The handle is copied before playerInfo is reset, or the callback could no longer find the old
  // hero to remove him.
  eng::Handle<PlayerRoles> old = f_.playerInfo;
  f_.playerInfo.reset();
  f_.later(FightLayer::kDeathDashRespawn, [this, old, seconds] {
    // The old hero goes first, even if the run has ended during the delay; only the new hero
    // depends on the check below.
    if (PlayerRoles* o = old.get()) o->removeFromParent();
    if (!f_.run_ || f_.gameIsOver) return;
    auto made = f_.makeHero(false);
    PlayerRoles* n = made.get();
    if (!n) return;
    n->setAnchorPoint({0.5, 0});
    n->setPosition(GuanKaBaseSet::m_PlayerStartPos.x, 100 + f_.ShowPlantY);
    f_.mapMainRes->addChild(made, 10);
    // Cancels the ShowPlantY added to the hero's height: with 50 he stands at 150 and the camera
    // at -50, which leaves 100.
    if (CameraNode* cam = f_.camera()) cam->setPositionY(-f_.ShowPlantY);
    n->doEvent(RoleEvent::beRun);
    f_.heroEntered(*n);
    // GameOver passes this on as heroInDeathDash, which rules out another dash by the pet's skill.
    n->IsFlyDie = true;
    n->BeginParkour(seconds);
    f_.setMapSpeed(3 * GuanKaBaseSet::FightPlayerVelocity);
    f_.LogicFt = 0.03;
  });
}

// Builds the board hidden, lets the hero die in the paused run, and after a delay shows the board
// or, with no revives left, opens the result.
void DeathChain::reviveOffer() {
  SecondChances& chances = f_.run_->chances;
  // One offer at a time: the flag stays up until savePlayer clears it.
  if (chances.isSelectSave) return;
  chances.isSelectSave = true;
  // Tests for a missing value, not for zero. The first offer sets 3, paid revives take it to 2, 1
  // and 0, and 0 stays 0 instead of being filled up again.
  if (!chances.EndLessSaveNum) chances.EndLessSaveNum = 3;
  const int left = *chances.EndLessSaveNum;
  const int price = revivePrice(left);

  auto mask = eng::Node::create<CMMask>(MaskOptions{.haveBg = true});
  mask->setVisible(false);
  f_.addChild(mask, 12);
  f_.run_->reviveMask = mask;
  // The revive board: a glowing heart over the count of revives left.
  auto panel = ZKcreateSprite("pic/Ui/Public/Dialog/Public_Dialog_014d.png");
  panel->setPosition(640, 360);
  mask->addChild(panel, 1);
  const eng::Size ps = panel->contentSize();
  auto count = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_015.png", "0,1,2,3,4,5,6,7,8,9,x");
  count->setString(std::to_string(left));
  count->setAnchorPoint({0.5, 0.5});
  count->setPosition(ps.width / 2 + 60, ps.height / 2 + 30);
  auto leftLabel = eng::Node::create<eng::Label>("剩余复活次数", eng::LabelStyle{.size = 30});
  leftLabel->setTextColor(eng::Color3B{90, 40, 10});
  leftLabel->setAnchorPoint({1, 0.5});
  leftLabel->setPosition(ps.width / 2 + 30, ps.height / 2 + 30);
  panel->addChild(leftLabel, 2);
  auto title = eng::Node::create<eng::Label>("复活", eng::LabelStyle{.size = 34, .outline = eng::TextOutline{}});
  title->setAnchorPoint({0.5, 0.5});
  title->setPosition(ps.width / 2, ps.height - 40);
  panel->addChild(title, 2);
  panel->addChild(count, 2);
  auto giveUp =
      addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_014a.png", .p = "Ui/Public/Btn/Public_Btn_014b.png"},
                     {.listener = [this](int) { openEndlessResult(); }});
  giveUp->setTitleText("放弃");
  giveUp->setTitleFontSize(32);
  giveUp->setPosition(ps.width / 2 - 140, 100);
  panel->addChild(giveUp, 2);
  auto revive =
      addButtonTouch(ButtonImages{.n = "Ui/Public/Btn/Public_Btn_011a.png", .p = "Ui/Public/Btn/Public_Btn_011b.png"},
                     {.listener = [this, price](int) {
                       PlayerInfoLogic& player = PlayerInfoLogic::getInstance();
                       // Too few diamonds changes nothing: the message opens, and the board stays
                       // for another try or for giving up.
                       if (!canPayRevive(player.getDiamonds(), price)) {
                         app().addTextDialog(std::string("钻石不足，土豪请充值！"), {.z = 101});
                         return;
                       }
                       player.addDiamonds(-price);
                       SecondChances& c = f_.run_->chances;
                       // The count can be read without a check, because reviveOffer filled it
                       // before this button existed.
                       c.EndLessSaveNum = *c.EndLessSaveNum - 1;
                       if (eng::Node* m = f_.run_->reviveMask.get()) m->removeFromParent();
                       savePlayer();
                       f_.GameResume(0);
                       sendEndlessRevive(TaskLogic::getInstance());
                     }});
  revive->setPosition(ps.width / 2 + 140, 100);
  auto diamond = ZKcreateSprite("Icon/public/Public_icon_zuanshi.png");
  diamond->setPosition(-40, 0);
  revive->addChild(diamond, 1);
  auto priceLabel = eng::Node::create<CMImageFont>("Ui/Public/Label/Public_Label_073.png", "0,1,2,3,4,5,6,7,8,9,.");
  priceLabel->setString(std::to_string(price));
  priceLabel->setAnchorPoint({0, 0.5});
  priceLabel->setPosition(20, 0);
  revive->addChild(priceLabel, 2);
  panel->addChild(revive, 2);

  f_.GamePause();
  PlayerRoles* h = f_.hero();
  if (h) {
    // GamePause has just stopped the run; the hero is woken alone so that his death can still
    // play.
    h->resumeRecursive();
    h->doEvent(RoleEvent::stop);
    h->doEvent(RoleEvent::beKilled);
  }
  f_.PlayCartoonByType(7);
  eng::Handle<PlayerRoles> old = f_.playerInfo;
  f_.playerInfo.reset();
  f_.later(1, [old] {
    if (PlayerRoles* o = old.get()) o->removeFromParent();
  });
  eng::Handle<eng::Node> weakMask = mask;
  // The delay runs on the mask itself, so removing the mask ends it too. The callback takes a
  // handle because the mask owns the action.
  mask->runAction(eng::Sequence::create(
      {eng::DelayTime::create(FightLayer::kReviveOfferDelay), eng::CallFunc::create([this, weakMask] {
         if (!f_.run_) return;
         if (f_.run_->chances.EndLessSaveNum.value_or(0) > 0) {
           if (eng::Node* m = weakMask.get()) m->setVisible(true);
         } else {
           openEndlessResult();
         }
       })}));
}

void DeathChain::openEndlessResult() {
  // Reached from the give-up button and from the delay above; the first to arrive opens the
  // screen.
  if (!f_.run_ || f_.run_->resultSent) return;
  f_.run_->resultSent = true;
  app().gotoLayer("GameResultLayer2", f_.GetResuleInfos(false));
}

// Replaces hero and pet for every kind of revive. The new hero normally starts with a dash of
// dashTime; with keepPlace he only runs.
void DeathChain::savePlayer(std::optional<double> hpFactor, std::optional<double> dashTime, bool keepPlace) {
  if (!f_.run_) return;
  const bool tutorial = f_.run_->GameType == RunKind::Tutorial;
  if (!tutorial) shown(f_.run_->controls->FightPause, true);
  // Allows the next death to make an offer again.
  f_.run_->chances.isSelectSave = false;
  // After a revive offer the hero's handle is already reset, so there may be nobody to remove
  // here.
  if (PlayerRoles* old = f_.hero()) old->removeFromParent();
  if (f_.run_->pet) f_.run_->pet->removeFromParent();
  auto made = f_.makeHero(true);
  PlayerRoles* h = made.get();
  if (!h) return;
  h->setPosition(GuanKaBaseSet::m_PlayerStartPos);
  f_.mapMainRes->addChild(made, 10);
  if (CameraNode* cam = f_.camera()) cam->setPositionY(f_.ShowPlantY - 100);
  h->HpVal = h->HpMaxVal * hpFactor.value_or(1);
  f_.heroEntered(*h);
  // Dash, run and map speed are set here only on the main map; in a side map the stop calls
  // further down lead back to it.
  if (f_.MapPlayType == MapPlay::Main) {
    if (!keepPlace) {
      h->BeginParkour(dashTime);
    } else {
      h->doEvent(RoleEvent::beRun);
      // Overrides the start position given above with a height that follows ShowPlantY.
      h->setPosition(GuanKaBaseSet::m_PlayerStartPos.x, 200 + f_.ShowPlantY);
    }
    f_.setMapSpeed(GuanKaBaseSet::FightPlayerVelocity);
    f_.LogicFt = 0.03;
  }
  f_.placePet(true);
  // A revive in a side map takes the new hero back to the main map.
  if (f_.MapPlayType == MapPlay::Treasure) f_.StopPreMap();
  if (f_.MapPlayType == MapPlay::Nightmare) f_.StopNMareMap();
  for (auto& tool : f_.flyTools)
    if (eng::Node* n = tool.get()) {
      // Tools still in flight outlive the old hero, so they are pointed at the layer again, and
      // magnetic ones start their pull anew. Dead handles are skipped.
      if (auto* f = dynamic_cast<FightObject*>(n)) f->_delegate = &f_;
      if (auto* m = as<Magnetic>(n)) {
        m->IsMagnet = true;
        m->BeMagnet();
      }
    }
  f_.flyTools.clear();
}

void DeathChain::ExitFight(bool win) {
  // Set before anything is scheduled, so a further GameOver during the delays returns at once.
  f_.gameIsOver = true;
  if (!win) {
    // A delay of 0 moves the clearing out of the current call, so the bodies do not vanish while
    // the caller is still working with them.
    f_.later(0, [this] {
      if (f_.world)
        if (eng::PhysicsWorld* w = f_.world->world()) w->removeAllBodies();
      f_.StopAllMap();
    });
    f_.later(1, [this] {
      if (!f_.run_ || f_.run_->resultSent) return;
      f_.run_->resultSent = true;
      app().gotoLayer("GameResultLayer", f_.GetResuleInfos(false));
    });
    return;
  }
  stageWin();
}

// Plays the won stage as a timed chain: run on, stop at 0.6, move the camera at 1, drop the
// physics at 2, then the closing plot or the walk-off, and last the result.
void DeathChain::stageWin() {
  PlayerRoles* h = f_.hero();
  if (!h) return;
  h->StopParkour(true);
  h->StopMagnet();
  h->StopShield();
  h->stopAllActions();
  h->doEvent(RoleEvent::stop);
  h->doEvent(RoleEvent::beRun);
  // Clears what a jump or dash left behind, so the hero does not carry that motion into the
  // ending.
  if (eng::PhysicsBody* body = h->physicsBody()) {
    body->resetForces();
    body->setVelocity({0, 0});
  }
  f_.setMapSpeed(GuanKaBaseSet::FightPlayerVelocity * (h->RoleType == RoleForm::Berserk ? 1.3 : 1));
  h->IsEndDropTrue = true;
  eng::Handle<PlayerRoles> who = f_.playerInfo;
  f_.later(0.6, [this, who] {
    if (PlayerRoles* p = who.get()) p->doEvent(RoleEvent::stop);
    f_.StopAllMap();
  });
  f_.later(1, [this, who] {
    const double baseY = f_.run_ && f_.run_->streamer->EndUnitPosY ? *f_.run_->streamer->EndUnitPosY : 250;
    if (CameraNode* cam = f_.camera()) {
      // Adds the offsets of camera and map to get the end unit's height on screen, then moves the
      // camera so that it lands at 140. Camera -20, map 0 and unit 250 give 230, so the move is
      // -90.
      const double screenY = cam->position().y + (f_.mapRunRes ? f_.mapRunRes->position().y : 0) + baseY;
      cam->runAction(eng::MoveBy::create(0.7, {-400, 140 - screenY}));
    }
    if (PlayerRoles* p = who.get()) p->IsEndDropTrue = false;
  });
  f_.later(2, [this, who] {
    if (f_.world)
      if (eng::PhysicsWorld* w = f_.world->world()) w->removeAllBodies();
    // Cleared only after its bodies are gone. From here on the hero is placed by hand and by
    // actions.
    f_.world = nullptr;
    if (PlayerRoles* p = who.get()) p->setPositionY(230);
    // Taken once, now, so the plot or walk-off that follows cannot change the result; the shared
    // pointer lets each copy of open use the same record.
    auto record = std::make_shared<RunResult>(f_.GetResuleInfos(true));
    auto open = [this, record] {
      if (!f_.run_ || f_.run_->resultSent) return;
      f_.run_->resultSent = true;
      app().gotoLayer("GameResultLayer", *record);
    };
    const CopyPointRow* row = getData<CopyPointRow>(f_.InputInfo.selectPoint);
    if (row && row->levels_plotend && f_.run_ && f_.run_->plot) {
      if (PlayerRoles* p = who.get()) p->setVisible(false);
      // The plot player gets open as its callback, so the walk-off and its timer are skipped on
      // this way.
      f_.run_->plot->InitPlot(PlotKind::Closing, open);
      return;
    }
    // Both delays count from this callback. The bars of walkOff begin their last move 3.3 after
    // they start, and 1.5 + 3.3 = 4.8 is when the result opens.
    f_.later(1.5, [this, who] { walkOff(who); });
    f_.later(4.8, open);
  });
}

void DeathChain::walkOff(eng::Handle<PlayerRoles> who) {
  // Without the plot layer there is neither letterbox nor walk.
  eng::Node* plot = f_.PlotBg.get();
  if (!plot) return;
  // Two black bars, just below and just above the frame, close in like a letterbox.
  for (int side : {-1, 1}) {
    auto bar = eng::Node::create<eng::ColorLayer>(eng::Color4B{0, 0, 0, 255}, eng::Size{1280, 720});
    bar->setPosition(0, side * 720.0);
    plot->addChild(bar, 20);
    const double in = -side;
    // Each bar first shows 130 px, then 390; together that is 780 of the 720 px height, so the
    // frame is fully black. The last move draws them back to 30 px each.
    bar->runAction(eng::Sequence::create({
        eng::MoveBy::create(0.5, {0, 130 * in}),
        eng::DelayTime::create(1.8),
        eng::MoveBy::create(0.5, {0, 260 * in}),
        eng::DelayTime::create(0.5),
        eng::MoveBy::create(0.5, {0, -360 * in}),
    }));
  }
  PlayerRoles* p = who.get();
  if (!p) return;
  if (eng::Node* parent = p->parent()) {
    const eng::Vec2 at = p->position();
    const eng::Vec2 screen = f_.gameBg->convertToNodeSpace(parent->convertToWorldSpace(at));
    // Shifts the hero by the gap between his height on gameBg and 240: at 230 in his parent but
    // 180 on screen, he is moved to 290.
    p->setPositionY(at.y + 240 - screen.y);
  }
  p->doEvent(RoleEvent::stop);
  p->doEvent(RoleEvent::beRun);
  p->runAction(eng::Sequence::create({eng::MoveBy::create(1.5, {700, 0}), eng::CallFunc::create([who] {
                                        if (PlayerRoles* q = who.get()) {
                                          // The negated absolute value turns him to the mirrored
                                          // side whatever sign his scale had, where a plain sign
                                          // flip would depend on it.
                                          q->setScaleX(-std::abs(q->scaleX()));
                                          q->doEvent(RoleEvent::stop);
                                          q->doEvent(RoleEvent::beWin);
                                        }
                                      })}));
}

}  // namespace game
