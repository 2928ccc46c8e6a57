// The actor base against a small armature: state entries play their movement a frame later, and the
// ends of movements make the transitions that follow them.

#include "fight/entities/basic_roles.h"

#include <gtest/gtest.h>

#include "engine/armature/armature_fixture.h"
#include "fight/rules/collision_masks.h"

namespace game {
namespace {

using eng::test::ArmatureWorld;

// Movements of 0.1 s (play-once) or looping 0.5 s; "die" lasts 1 s to watch the fade.
const char* kActor = R"({
  "atlas": "t/figure",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
  "parts": [{"slot": "body", "bone": "body", "frame": "t/body.png"}],
  "movements": {
    "idle": {"duration": 0.5, "loop": true, "tracks": {}},
    "run": {"duration": 0.5, "loop": true, "tracks": {}},
    "jump": {"duration": 0.5, "loop": true, "tracks": {}},
    "a1": {"duration": 0.1, "tracks": {}},
    "a2": {"duration": 0.1, "tracks": {}},
    "a3": {"duration": 0.1, "tracks": {}},
    "j1": {"duration": 0.1, "tracks": {}},
    "j2": {"duration": 0.1, "tracks": {}},
    "land": {"duration": 0.1, "tracks": {}},
    "die": {"duration": 1, "tracks": {}}
  }})";

// The combos have three ground steps and two air steps, each with its own movement name, so a test
// can tell the step from the movement being played. Jump and down share one movement, so those two
// states can be told apart only by getState().
ActorRow heroRow() {
  return ActorRow{
      .amtConfigName = "actor",
      .waiteAmtName = "idle",
      .runAmtName = "run",
      .attackAmtName = std::vector<std::string>{"a1", "a2", "a3"},
      .jattackAmtName = std::vector<std::string>{"j1", "j2"},
      .jumpAmtName = "jump",
      .downAmtName = "jump",
      .platAmtName = "land",
      .deadAmtName = "die",
  };
}

// An actor whose power answers as told.
class PoweredActor : public BasicRoles {
 public:
  // Tests change this between events to let a combo go on or to stop it after the current step.
  bool power = true;
  std::optional<bool> isCanFight() override { return power; }
};

struct ActorWorld : ArmatureWorld {
  ActorWorld() {
    // The file has to be written before it is registered. The row then refers to it as "actor",
    // without the folder.
    res.write("t/actor.arm", kActor);
    library->registerFile("t/actor");
  }
  template <class T = BasicRoles>
  std::shared_ptr<T> actor(ActorRow row = heroRow()) {
    auto a = BasicRoles::create<T>(std::move(row));
    scene->addChild(a);
    return a;
  }
  // Steps until the state changes or `limit` steps pass.
  void stepsUntilLeft(BasicRoles& a, const std::string& state, int limit = 60) {
    // The limit stops a stuck actor from hanging the test; the caller's check of the state then
    // fails instead. Sixty steps are one second.
    for (int i = 0; i < limit && a.getState() == state; ++i) steps(1);
  }
};

TEST(BasicRoles, StartsInWaiteAndPlaysIdleOneFrameLater) {
  ActorWorld w;
  auto a = w.actor();
  EXPECT_EQ(a->getState(), "waite");
  // The state changes at once but its movement is started a frame later, so nothing is playing
  // yet.
  EXPECT_FALSE(a->armature()->isPlaying());
  w.steps(1);
  EXPECT_EQ(a->armature()->currentMovement(), "idle");
}

TEST(BasicRoles, DefaultsOfAnEmptyRow) {
  ActorWorld w;
  // Only the figure is named, so the position, scale, body size, tag, masks and mass checked below
  // all come from the actor's defaults.
  auto a = w.actor(ActorRow{.amtConfigName = "actor"});
  EXPECT_DOUBLE_EQ(a->armature()->position().y, -10);
  EXPECT_DOUBLE_EQ(a->armature()->scale(), 1);
  const auto ids = a->physicsBody()->shapeIds();
  ASSERT_EQ(ids.size(), 1u);
  const eng::ShapeDef* shape = a->physicsBody()->shape(ids[0]);
  EXPECT_EQ(std::get<eng::BoxShape>(shape->geometry).size, (eng::Size{100, 100}));
  EXPECT_EQ(shape->tag, tagOf(CollisionType::kCollisionTypePlayerBody));
  EXPECT_EQ(shape->masks, profile(MaskKey::Roles));
  EXPECT_DOUBLE_EQ(a->physicsBody()->mass(), 1.1);
}

TEST(BasicRoles, StopIsRefusedInWaiteAndTheNextEventIsTaken) {
  ActorWorld w;
  auto a = w.actor();
  // A refused event must not block the next one, so beRun is sent straight after it.
  EXPECT_FALSE(a->doEvent(RoleEvent::stop));
  EXPECT_TRUE(a->doEvent(RoleEvent::beRun));
  EXPECT_EQ(a->getState(), "run");
}

TEST(BasicRoles, AnEventToTheCurrentStateIsTakenAndRunsNothing) {
  ActorWorld w;
  auto a = w.actor();
  a->doEvent(RoleEvent::beJump);
  w.steps(3);
  const double into = a->armature()->movementTime();
  ASSERT_GT(into, 0);
  EXPECT_TRUE(a->doEvent(RoleEvent::beJump));
  EXPECT_EQ(a->getState(), "jump");
  w.steps(1);
  EXPECT_GT(a->armature()->movementTime(), into);  // not restarted
  // stop then beRun from run re-enters run and restarts its movement.
  a->doEvent(RoleEvent::downOver);
  w.steps(3);
  // The stop is needed because beRun during run is an event to the current state and would restart
  // nothing.
  EXPECT_TRUE(a->doEvent(RoleEvent::stop));
  EXPECT_TRUE(a->doEvent(RoleEvent::beRun));
  w.steps(1);
  EXPECT_EQ(a->armature()->currentMovement(), "run");
  // A step is 1/60 s, so a movement that has just been restarted is still under 0.05 s, which is
  // three steps.
  EXPECT_LT(a->armature()->movementTime(), 0.05);
}

TEST(BasicRoles, RefusedEventChangesNothing) {
  ActorWorld w;
  auto a = w.actor();
  EXPECT_FALSE(a->doEvent(RoleEvent::bePlat));
  EXPECT_EQ(a->getState(), "waite");
}

TEST(BasicRoles, DestroyedArmatureRefusesEveryEvent) {
  ActorWorld w;
  auto a = w.actor();
  // This happens before the first step, while the idle movement is still waiting to be played.
  a->armature()->removeFromParent();
  EXPECT_FALSE(a->doEvent(RoleEvent::beRun));
  EXPECT_EQ(a->getState(), "waite");
  w.steps(2);  // the pending idle play finds no armature
}

TEST(BasicRoles, GroundComboPlaysEveryStepWhenPressedDuringEach) {
  ActorWorld w;
  auto a = w.actor<PoweredActor>();
  a->doEvent(RoleEvent::beRun);
  a->doEvent(RoleEvent::ptFight);
  std::vector<std::string> played;
  for (int i = 0; i < 60 && a->getState() == "attack"; ++i) {
    w.steps(1);
    // The flag is raised again after every step, so a press is standing whenever a movement ends.
    // The three movements of 0.1 s need about 18 steps plus the delayed starts, well within the
    // limit of 60.
    a->IsFightMulType = true;  // the button pressed during the step
    if (played.empty() || played.back() != a->armature()->currentMovement())
      played.push_back(a->armature()->currentMovement());
  }
  EXPECT_EQ(played, (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_EQ(a->getState(), "run");
  // The step counter is back at the first step, so the next attack starts with a1.
  EXPECT_EQ(a->FightMulType, 1);
}

TEST(BasicRoles, GroundComboEndsEarly) {
  struct Case {
    bool pressed;
    bool power;
  };
  // One case has power but no press, the other a press but no power. Either lack is enough to end
  // the combo after a1.
  for (Case c : {Case{false, true}, Case{true, false}}) {
    ActorWorld w;
    auto a = w.actor<PoweredActor>();
    a->power = c.power;
    a->doEvent(RoleEvent::ptFight);
    a->IsFightMulType = c.pressed;
    w.stepsUntilLeft(*a, "attack");
    EXPECT_EQ(a->getState(), "run");
    EXPECT_EQ(a->FightMulType, 1);
    // The stepping stops as soon as the state changes, and run starts its movement a frame later,
    // so a1 is still the current one.
    EXPECT_EQ(a->armature()->currentMovement(), "a1");
  }
}

TEST(BasicRoles, HeldAttackRunsTheComboOverAndOver) {
  ActorWorld w;
  auto a = w.actor<PoweredActor>();
  a->IsContinueFight = true;
  a->doEvent(RoleEvent::ptFight);
  std::vector<std::string> played;
  for (int i = 0; i < 80 && played.size() < 6; ++i) {
    w.steps(1);
    const std::string& m = a->armature()->currentMovement();
    // A movement that has ended stays current until the next one starts, so only playing ones are
    // counted. Six entries are two full rounds of the combo.
    if (a->armature()->isPlaying() && (played.empty() || played.back() != m)) played.push_back(m);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"a1", "a2", "a3", "a1", "a2", "a3"}));
  EXPECT_EQ(a->getState(), "attack");
}

TEST(BasicRoles, JumpAttackEndsInDownAndTheNextOnePlaysStepTwoAfterAPress) {
  ActorWorld w;
  auto a = w.actor();
  a->doEvent(RoleEvent::beJump);
  // The test turns gravity off itself, so the check below shows that the end of the air attack
  // turns it back on.
  a->physicsBody()->setGravityEnabled(false);  // the hero hangs still for an air attack
  a->doEvent(RoleEvent::ptJpFight);
  a->IsJFightMulType = true;
  w.stepsUntilLeft(*a, "jattack");
  // Unlike the ground combo, a press does not lead straight into the next step. It moves the
  // counter to 2, which lasts through the down state until the next air attack.
  EXPECT_EQ(a->getState(), "down");
  EXPECT_TRUE(a->physicsBody()->isGravityEnabled());
  EXPECT_EQ(a->JFightMulType, 2);
  a->doEvent(RoleEvent::ptJpFight);
  w.steps(1);
  EXPECT_EQ(a->armature()->currentMovement(), "j2");
  w.stepsUntilLeft(*a, "jattack");
  EXPECT_EQ(a->JFightMulType, 1);  // no press: back to the first step
}

TEST(BasicRoles, LandingEndsInAttackWithDelayFightElseInRun) {
  for (bool delay : {true, false}) {
    ActorWorld w;
    auto a = w.actor();
    a->doEvent(RoleEvent::beJump);
    a->doEvent(RoleEvent::bePlat);
    a->DelayFight = delay;
    w.stepsUntilLeft(*a, "plat");
    EXPECT_EQ(a->getState(), delay ? "attack" : "run");
    // The request is cleared by the landing, so it cannot set off another attack on a later one.
    EXPECT_FALSE(a->DelayFight);
  }
}

TEST(BasicRoles, KilledActorTakesNoContactsFadesAndIsRemovedAtTheMovementsEnd) {
  ActorWorld w;
  auto a = w.actor();
  eng::Handle<BasicRoles> handle = a;
  a->doEvent(RoleEvent::beKilled);
  // The body is switched off at once, so contacts stop before the death movement has even started.
  // The shapes are looked at only after a step.
  EXPECT_FALSE(a->physicsBody()->isEnabled());
  w.steps(1);
  EXPECT_TRUE(a->physicsBody()->shapeIds().empty());
  EXPECT_EQ(a->armature()->currentMovement(), "die");
  w.steps(6);  // 0.1 s
  EXPECT_EQ(a->armature()->opacity(), 255);
  w.steps(30);  // 0.6 s: fading
  EXPECT_LT(a->armature()->opacity(), 255);
  EXPECT_GT(a->armature()->opacity(), 0);
  // The test gives up its own reference, so the handle shows whether the actor was really
  // released. By then 67 steps have run in all, just past the one-second movement and its delayed
  // start.
  a.reset();
  w.steps(30);
  EXPECT_FALSE(handle);
}

TEST(BasicRoles, DeadWithFalseDoesNotFade) {
  ActorWorld w;
  auto a = w.actor();
  a->dead(false);
  // 45 steps are 0.75 s. In the test above the fade was already visible after 37 steps, so full
  // opacity here means there is no fade, not a late one.
  w.steps(45);
  EXPECT_EQ(a->armature()->opacity(), 255);
}

TEST(BasicRoles, WithoutADeadMovementTheActorOnlyFadesAndStays) {
  ActorWorld w;
  ActorRow row = heroRow();
  // The end of the death movement is what removes an actor. Without one, the body stays enabled
  // and the actor stays in the scene, fully faded after 90 steps, or 1.5 s.
  row.deadAmtName.reset();
  auto a = w.actor(row);
  a->doEvent(RoleEvent::beKilled);
  EXPECT_TRUE(a->physicsBody()->isEnabled());
  w.steps(90);
  EXPECT_EQ(a->armature()->opacity(), 0);
  EXPECT_TRUE(a->isRunning());
}

}  // namespace
}  // namespace game
