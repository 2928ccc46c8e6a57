/*
 * Turns an actor row into a node with an armature, a body and a state machine, and keeps the three
 * in step. After build, the actor is steered through doEvent; entering a state mostly just starts
 * its movement by playSlot. When the armature reports a movement complete, animationCallBack
 * chooses the follow-up from the current state and fires the next event, which closes the loop.
 * Attack combos run through the same loop: the end handler updates a step counter that the next
 * entry to the attack state reads.
 */
#include "fight/entities/basic_roles.h"

#include <algorithm>

#include "engine/action/delay_time.h"
#include "engine/action/fade.h"
#include "engine/action/perform_with_delay.h"
#include "engine/action/sequence.h"
#include "fight/rules/collision_masks.h"
#include "stage/fight_data.h"

namespace game {

namespace {

constexpr int kArmatureZ = 10;
constexpr double kBodyMass = 1.1;
constexpr eng::Size kDefaultBodySize{100, 100};
constexpr double kDefaultArmatureY = -10;
constexpr double kFadeDelay = 0.2;
constexpr double kFadeTime = 0.5;

std::optional<MovementNames> single(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  return MovementNames{*name};
}

// Null both for a missing name and for a single one, so a null result means there are no steps to
// count. The pointer looks into the slot and dies when initBasicInfo replaces slots_.
const std::vector<std::string>* steps(const std::optional<MovementNames>& name) {
  return name ? std::get_if<std::vector<std::string>>(&*name) : nullptr;
}

bool isStep(const std::vector<std::string>& list, const std::string& movement) {
  return std::ranges::find(list, movement) != list.end();
}

bool names(const std::optional<MovementNames>& slot, const std::string& movement) {
  if (!slot) return false;
  if (auto* one = std::get_if<std::string>(&*slot)) return *one == movement;
  return false;
}

// Without fight data the factor is 1, so movements play at their row's speed.
double animationFactor() {
  auto* data = FightData::current();
  return data ? data->FightCartoonTimeMul : 1;
}

}  // namespace

BasicRoles::BasicRoles() {
  setAnchorPoint({0.5, 0.5});
  setContentSize({1, 1});
}

// Replaces every slot. A missing name leaves a slot that playSlot ignores, and a missing speed
// counts as 1. Only the three attack slots can carry a list of steps.
void BasicRoles::initBasicInfo(const ActorRow& row) {
  auto slot = [](std::optional<MovementNames> name, std::optional<double> speed) {
    return Slot{.name = std::move(name), .speed = speed.value_or(1)};
  };
  slots_ = Slots{
      .waite = slot(single(row.waiteAmtName), row.waiteAmtSpeed),
      .run = slot(single(row.runAmtName), row.runAmtSpeed),
      .attack = slot(row.attackAmtName, row.attackAmtSpeed),
      .jattack = slot(row.jattackAmtName, row.jattackAmtSpeed),
      .chattack = slot(row.chattackAmtName, row.chattackAmtSpeed),
      .jump = slot(single(row.jumpAmtName), row.jumpAmtSpeed),
      .sjump = slot(single(row.sjumpAmtName), row.sjumpAmtSpeed),
      .down = slot(single(row.downAmtName), row.downAmtSpeed),
      .sdown = slot(single(row.sdownAmtName), row.sdownAmtSpeed),
      .plat = slot(single(row.platAmtName), row.platAmtSpeed),
      .splat = slot(single(row.splatAmtName), row.splatAmtSpeed),
      .fly = slot(single(row.flyAmtName), row.flyAmtSpeed),
      .catchRope = slot(single(row.catchAmtName), row.catchAmtSpeed),
      .skill = slot(single(row.skillAmtName), row.skillAmtSpeed),
      .hit = slot(single(row.hitAmtName), row.hitAmtSpeed),
      .dead = slot(single(row.deadAmtName), row.deadAmtSpeed),
      .win = slot(single(row.winAmtName), row.winAmtSpeed),
      .dieSave = slot(single(row.saveAmtName), std::nullopt),
      .ready = slot(single(row.readyAmtName), std::nullopt),
      .atkback = slot(single(row.atkbackAmtName), std::nullopt),
      .walk = slot(single(row.walkAmtName), row.walkAmtSpeed),
      .casting = slot(single(row.castingAmtName), row.castingAmtSpeed),
      .jumpRp = row.jumpRpAmtName,
  };
  Scale = row.Scale.value_or(1);
  moveType = 1;
  catchPos = row.catchPos.value_or(eng::Vec2{});
}

// Must run before any event, as doEvent refuses while Act is empty. onBuilt comes last, so an
// override finds the armature, body and state machine in place.
void BasicRoles::build(ActorRow row) {
  row_ = row;
  initBasicInfo(row);

  auto armature = eng::Armature::create(row.amtConfigName);
  listenTo(*armature);
  armature->setAnchorPoint({0.5, 0.5});
  armature->setPosition(0, row.offset ? row.offset->y : kDefaultArmatureY);
  armature->setScale(Scale);
  armature->setCascadeOpacityEnabled(true);
  Act = armature;
  addChild(armature, kArmatureZ);

  auto physics = std::make_shared<eng::PhysicsBody>(eng::BodyType::Dynamic);
  physics->setMass(kBodyMass);
  physics->addShape({
      .geometry =
          eng::BoxShape{.size = row.bodySize.value_or(kDefaultBodySize), .offset = row.bodyPos.value_or(eng::Vec2{})},
      .tag = tagOf(row.bodyTag.value_or(CollisionType::kCollisionTypePlayerBody)),
      .masks = profile(MaskKey::Roles),
      .friction = 0,
      .restitution = 0,
  });
  body = physics.get();
  addComponent(std::move(physics));

  DelayFight = false;
  addStateMachine();
  onBuilt();
}

// Clears body before the component goes, so code reached during the removal sees null and not a
// dying body. A second call does nothing.
void BasicRoles::removeBody() {
  eng::PhysicsBody* gone = body;
  if (!gone) return;
  gone->removeAllShapes();
  body = nullptr;
  removeComponent(gone);
}

// The callback holds a handle instead of this, so a report arriving after the actor has gone finds
// null and is dropped.
void BasicRoles::listenTo(eng::Armature& armature) {
  armature.setMovementEventCallback(
      [self = handle<BasicRoles>()](eng::Armature& a, eng::MovementEvent kind, const std::string& movement) {
        if (auto* actor = self.get()) actor->animationCallBack(a, kind, movement);
      });
}

// Binds each state's entry to its method. control and dead need lambdas of their own because they
// take a parameter, which the member pointer accepted by the helper cannot express.
void BasicRoles::addStateMachine() {
  auto on = [this](void (BasicRoles::*op)()) {
    return [this, op](const eng::StateMachine::Transition&) { (this->*op)(); };
  };
  eng::StateMachine::Setup setup{.initial = std::string(RoleState::waite), .events = roleEvents(), .onEnter = {}};
  auto& enter = setup.onEnter;
  enter.emplace(RoleState::waite, on(&BasicRoles::waite));
  enter.emplace(RoleState::run, on(&BasicRoles::run));
  enter.emplace(RoleState::attack, on(&BasicRoles::attack));
  enter.emplace(RoleState::jattack, on(&BasicRoles::jattack));
  enter.emplace(RoleState::chattack, on(&BasicRoles::chattack));
  enter.emplace(RoleState::skill, on(&BasicRoles::skill));
  enter.emplace(RoleState::hit, on(&BasicRoles::hit));
  enter.emplace(RoleState::jump, on(&BasicRoles::jump));
  enter.emplace(RoleState::sjump, on(&BasicRoles::sjump));
  enter.emplace(RoleState::down, on(&BasicRoles::down));
  enter.emplace(RoleState::sdown, on(&BasicRoles::sdown));
  enter.emplace(RoleState::plat, on(&BasicRoles::plat));
  enter.emplace(RoleState::splat, on(&BasicRoles::splat));
  enter.emplace(RoleState::fly, on(&BasicRoles::fly));
  enter.emplace(RoleState::catchRope, on(&BasicRoles::catchRope));
  enter.emplace(RoleState::control, [this](const eng::StateMachine::Transition& t) { control(t); });
  enter.emplace(RoleState::dieSave, on(&BasicRoles::dieSave));
  enter.emplace(RoleState::dead, [this](const eng::StateMachine::Transition&) { dead(); });
  enter.emplace(RoleState::ready, on(&BasicRoles::ready));
  enter.emplace(RoleState::win, on(&BasicRoles::win));
  enter.emplace(RoleState::atkback, on(&BasicRoles::atkback));
  fsm_ = eng::StateMachine(std::move(setup));
}

// Returns false and fires nothing when the current state does not allow the event or the armature
// is gone, so callers can try an event without checking the state first.
bool BasicRoles::doEvent(RoleEvent event, std::any args) {
  const std::string_view name = eventName(event);
  if (!fsm_.canFire(name) || !Act) return false;
  fsm_.fire(name, std::move(args));
  return true;
}

std::optional<eng::Size> BasicRoles::getContentSize() const {
  if (auto* a = Act.get()) return a->contentSize();
  return std::nullopt;
}

// Steps count from 1 and matter only for lists. A missing name or a step out of range returns
// before the stop, leaving the current movement alone: in a list of three, step 3 plays index 2
// and step 4 plays nothing.
void BasicRoles::playSlot(const Slot& slot, int step) {
  if (!slot.name) return;
  std::string movement;
  if (auto* one = std::get_if<std::string>(&*slot.name)) {
    movement = *one;
  } else {
    const auto& list = std::get<std::vector<std::string>>(*slot.name);
    if (step < 1 || step > static_cast<int>(list.size())) return;
    movement = list[static_cast<size_t>(step - 1)];
  }
  if (auto* a = Act.get()) a->stop();
  // Never inside a transition or a completion report: the new movement starts next frame.
  const double speed = slot.speed * animationFactor();
  // The speed is fixed at the call, 1.5 in the row with a factor of 2 giving 3, but the armature
  // is looked up again later because it may be gone by then.
  eng::performWithDelay(this, 0, [this, movement = std::move(movement), speed] {
    if (auto* a = Act.get()) {
      a->setSpeedScale(speed);
      a->play(movement);
    }
  });
}

void BasicRoles::waite() { playSlot(slots_.waite); }
void BasicRoles::run() { playSlot(slots_.run); }
void BasicRoles::attack() {
  // Starting an attack uses up the request that a landing checks; left set, it would trigger
  // another attack at the next landing.
  if (slots_.attack.name) DelayFight = false;
  playSlot(slots_.attack, FightMulType);
}
void BasicRoles::jattack() { playSlot(slots_.jattack, JFightMulType); }
void BasicRoles::chattack() { playSlot(slots_.chattack, ChFightMulType); }
void BasicRoles::ready() { playSlot(slots_.ready); }
void BasicRoles::win() { playSlot(slots_.win); }
void BasicRoles::atkback() { playSlot(slots_.atkback); }
void BasicRoles::jump() { playSlot(slots_.jump); }
void BasicRoles::sjump() { playSlot(slots_.sjump); }
// Gravity comes back before the fall, or a hero whose gravity was off would hang in the air.
void BasicRoles::down() {
  gravityOnForHero();
  playSlot(slots_.down);
}
void BasicRoles::sdown() { playSlot(slots_.sdown); }
void BasicRoles::plat() { playSlot(slots_.plat); }
void BasicRoles::splat() { playSlot(slots_.splat); }
void BasicRoles::control(const eng::StateMachine::Transition&) {}
void BasicRoles::fly() { playSlot(slots_.fly); }
void BasicRoles::catchRope() { playSlot(slots_.catchRope); }
void BasicRoles::skill() { playSlot(slots_.skill); }
void BasicRoles::hit() { playSlot(slots_.hit); }
void BasicRoles::dieSave() { playSlot(slots_.dieSave); }

void BasicRoles::dead(std::optional<bool> noFade) {
  if (slots_.dead.name) {
    playSlot(slots_.dead);
    if (body) {
      body->setEnabled(false);
      eng::performWithDelay(this, 0, [this] {
        if (body) body->removeAllShapes();
      });
    }
  }
  if (!noFade)
    if (auto* a = Act.get())
      a->runAction(eng::Sequence::create({eng::DelayTime::create(kFadeDelay), eng::FadeOut::create(kFadeTime)}));
}

// Does nothing unless RoleInd is set, and skips a body that already has gravity, so repeated calls
// do no harm.
void BasicRoles::gravityOnForHero() {
  if (RoleInd && body && !body->isGravityEnabled()) body->setGravityEnabled(true);
}

void BasicRoles::leaveHang() {
  doEvent(catchObj ? RoleEvent::beCatch : RoleEvent::beDown);
  gravityOnForHero();
}

// Only completed movements count. The state is compared before any event is fired, because an
// event can change it.
void BasicRoles::animationCallBack(eng::Armature&, eng::MovementEvent kind, const std::string& movement) {
  if (kind != eng::MovementEvent::Complete) return;
  const std::string& state = fsm_.state();
  if (state == RoleState::dead && names(slots_.dead.name, movement)) {
    // The report may destroy the actor: nothing touches it after this.
    stopAllActions();
    removeFromParent();
  } else if (state == RoleState::attack) {
    endGroundAttack(movement);
  } else if (state == RoleState::chattack) {
    endHangingAttack(movement);
  } else if (state == RoleState::jattack) {
    endJumpAttack(movement);
  } else if ((state == RoleState::plat && names(slots_.plat.name, movement)) ||
             (state == RoleState::splat && names(slots_.splat.name, movement))) {
    doEvent(RoleEvent::beRun);
    if (DelayFight) doEvent(RoleEvent::ptFight);
  }
}

// IsFightMulType asks for one more step and is spent on it. With three steps, ending step 1 with
// it set gives 2 and attacks again if isCanFight agrees; no answer counts as no. Ending step 3
// gives 4, which resets to 1 and runs, or with IsContinueFight wraps to 1 and may attack on.
void BasicRoles::endGroundAttack(const std::string& movement) {
  if (const auto* list = steps(slots_.attack.name)) {
    if (IsContinueFight) IsFightMulType = true;
    if (!isStep(*list, movement)) return;
    const int last = static_cast<int>(list->size());
    if (!IsFightMulType) {
      FightMulType = 1;
      doEvent(RoleEvent::beRun);
      return;
    }
    ++FightMulType;
    if (IsContinueFight && FightMulType > last) FightMulType = 1;
    IsFightMulType = false;
    if (FightMulType > last) {
      FightMulType = 1;
      doEvent(RoleEvent::beRun);
    } else if (isCanFight().value_or(false)) {
      doEvent(RoleEvent::stop);
      doEvent(RoleEvent::ptFight);
    } else {
      FightMulType = 1;
      doEvent(RoleEvent::beRun);
    }
  } else if (names(slots_.attack.name, movement)) {
    doEvent(RoleEvent::beRun);
  }
}

// A single name or an unlisted movement just ends the attack. A listed one leads to another step
// only if IsChFightMulType was set, steps remain and catchObj still holds.
void BasicRoles::endHangingAttack(const std::string& movement) {
  const auto* list = steps(slots_.chattack.name);
  if (!list || !isStep(*list, movement)) {
    leaveHang();
    return;
  }
  if (!IsChFightMulType) {
    ChFightMulType = 1;
    leaveHang();
    return;
  }
  ++ChFightMulType;
  IsChFightMulType = false;
  if (ChFightMulType > static_cast<int>(list->size())) {
    ChFightMulType = 1;
    leaveHang();
    return;
  }
  if (catchObj) {
    // beCatch leaves the attack state first, so that beChFight can enter it anew and play the next
    // step.
    doEvent(RoleEvent::beCatch);
    doEvent(RoleEvent::beChFight);
  } else {
    doEvent(RoleEvent::beDown);
  }
  gravityOnForHero();
}

// Gravity returns before the movement is checked, so even an unlisted name cannot leave the actor
// floating. Unlike the ground combo, a set flag does not chain at once: ending step 1 of 2 stores
// 2, the actor falls, and the next jump attack plays step 2. Without the flag the count restarts
// at 1.
void BasicRoles::endJumpAttack(const std::string& movement) {
  if (body) body->setGravityEnabled(true);
  if (const auto* list = steps(slots_.jattack.name)) {
    if (!isStep(*list, movement)) return;
    if (IsJFightMulType) {
      ++JFightMulType;
      if (JFightMulType > static_cast<int>(list->size())) JFightMulType = 1;
    } else {
      JFightMulType = 1;
    }
    IsJFightMulType = false;
    doEvent(RoleEvent::beDown);
  } else if (names(slots_.jattack.name, movement)) {
    doEvent(RoleEvent::beDown);
  }
}

}  // namespace game
