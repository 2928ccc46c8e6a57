#pragma once
// The base of every actor of a run (hero, pets, enemies, bosses): one node carrying a skeletal
// armature, a box body and a state machine of 24 events over 20 states. Entering a state plays its
// movement on the next frame; the end of a movement makes the transitions that follow it (combo
// steps, the end of a hanging or jump attack, landings, death).
//
// Actors are made in two phases, so that overrides run during set-up: `BasicRoles::create<T>(row)`
// lets T adjust the row in its static `prepareRow`, constructs T, then builds the armature, the
// body and the machine (whose first entry calls the override of `waite`) and finally `onBuilt`.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/armature/armature.h"
#include "engine/base/state_machine.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"
#include "fight/entities/actor_row.h"
#include "fight/entities/fight_object.h"
#include "fight/entities/role_states.h"

namespace game {

class BasicRoles : public eng::Node, public FightObject {
 public:
  BasicRoles();

  template <class T = BasicRoles, class... A>
  static std::shared_ptr<T> create(ActorRow row, A&&... args) {
    if constexpr (requires { T::prepareRow(std::move(row)); }) row = T::prepareRow(std::move(row));
    auto actor = eng::Node::create<T>(std::forward<A>(args)...);
    actor->build(row);
    return actor;
  }

  // Sets the movement and speed of every state, `Scale`, `moveType` and `catchPos` from the row;
  // the hero calls it again to change form, so that the next state entry plays the new row.
  void initBasicInfo(const ActorRow& row);

  // Sends an event. True when it was taken (also when it leads to the current state, which then
  // runs nothing); false when the current state refuses it or the armature is gone.
  bool doEvent(RoleEvent event, std::any args = {});
  const std::string& getState() const { return fsm_.state(); }
  // The armature's size; nothing without an armature. The node itself stays 1 by 1.
  std::optional<eng::Size> getContentSize() const;

  eng::Armature* armature() const { return Act.get(); }
  eng::PhysicsBody* physicsBody() const { return body; }
  // Takes the body away for good: its shapes, its place in the world and the component itself.
  void removeBody();

  // ---- state operations: the enter callbacks of the states of the same names ----
  virtual void waite();
  virtual void attack();
  virtual void ready();
  virtual void win();
  virtual void atkback();
  virtual void jattack();
  virtual void chattack();
  virtual void run();
  virtual void jump();
  virtual void sjump();
  virtual void down();
  virtual void sdown();
  virtual void plat();
  virtual void splat();
  virtual void control(const eng::StateMachine::Transition& transition);
  virtual void fly();
  virtual void catchRope();
  virtual void skill();
  virtual void hit();
  // Any given value, false included, means the figure does not fade.
  virtual void dead(std::optional<bool> noFade = std::nullopt);
  virtual void dieSave();

  // Only the hero answers: whether power covers one more attack step.
  virtual std::optional<bool> isCanFight() { return std::nullopt; }

  // ---- read by the base, set by subclasses and the run ----
  int FightMulType = 1;
  bool IsFightMulType = false;
  int JFightMulType = 1;
  bool IsJFightMulType = false;
  int ChFightMulType = 1;
  bool IsChFightMulType = false;
  bool IsContinueFight = false;
  bool DelayFight = false;
  eng::Handle<eng::Node> catchObj;  // the rope held
  std::optional<int> RoleInd;       // set by the hero only

  double Scale = 1;
  int moveType = 1;
  eng::Vec2 catchPos;

 protected:
  // Called once the base is built; subclasses change the body here (tag, masks, extra shapes).
  virtual void onBuilt() {}
  // Called for every movement report of the armature (installed on every armature the actor makes).
  void animationCallBack(eng::Armature& armature, eng::MovementEvent kind, const std::string& movement);
  // Installs `animationCallBack` on an armature.
  void listenTo(eng::Armature& armature);
  // The row the actor was built from (after prepareRow).
  const ActorRow& actorRow() const { return row_; }

  eng::Handle<eng::Armature> Act;
  eng::PhysicsBody* body = nullptr;  // a component of this node; a subclass that drops it clears this
  eng::StateMachine fsm_;

 private:
  struct Slot {
    std::optional<MovementNames> name;
    double speed = 1;
  };
  struct Slots {
    Slot waite, run, attack, jattack, chattack, jump, sjump, down, sdown, plat, splat, fly, catchRope, skill, hit, dead,
        win, dieSave, ready, atkback, walk, casting;
    std::optional<std::string> jumpRp;
  };

  void build(ActorRow row);
  void addStateMachine();
  // Stops the current movement and plays the slot's movement (at `step` of a combo) next frame.
  void playSlot(const Slot& slot, int step = 1);
  void leaveHang();
  void gravityOnForHero();
  void endGroundAttack(const std::string& movement);
  void endHangingAttack(const std::string& movement);
  void endJumpAttack(const std::string& movement);

  Slots slots_;
  ActorRow row_;
};

}  // namespace game
