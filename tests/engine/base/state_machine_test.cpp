#include "engine/base/state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

// A small actor-like machine; every enter callback writes "to<-from:event" and the state it sees.
struct Actor {
  std::vector<std::string> log;
  std::function<void(const StateMachine::Transition&)> onAttack;
  std::unique_ptr<StateMachine> fsm;

  Actor() {
    auto record = [this](const StateMachine::Transition& t) {
      log.push_back(t.to + "<-" + t.from + ":" + t.event + " now " + fsm_state());
    };
    StateMachine::Setup setup{
        .initial = "idle",
        .events = {{.name = "run", .to = "run", .from = {"idle", "attack", "land"}},
                   {.name = "stop", .to = "idle", .from = {"run", "attack", "jump", "land"}},
                   {.name = "attack", .to = "attack", .from = {"idle", "run", "land"}},
                   {.name = "jump", .to = "jump", .from = {"idle", "run", "attack", "jump", "land"}},
                   {.name = "land", .to = "land", .from = {"jump"}},
                   {.name = "kill", .to = "dead", .from = {"idle", "run", "attack", "jump"}}},
        .onEnter = {{"idle", record},
                    {"run", record},
                    {"jump", record},
                    {"land", record},
                    {"attack", [this, record](const StateMachine::Transition& t) {
                       record(t);
                       if (onAttack) onAttack(t);
                     }}}};
    fsm = std::make_unique<StateMachine>(std::move(setup));
  }
  std::string fsm_state() const { return fsm ? fsm->state() : "(building)"; }
};

TEST(StateMachine, SetUpEntersTheInitialStateAndRunsItsCallback) {
  Actor a;
  // The machine is still being built when the first callback runs: set-up itself enters.
  ASSERT_EQ(a.log.size(), 1u);
  EXPECT_EQ(a.log[0], "idle<-: now (building)");
  EXPECT_EQ(a.fsm->state(), "idle");
}

TEST(StateMachine, FireSetsTheStateBeforeTheCallbackAndPassesTheTransition) {
  Actor a;
  StateMachine::Transition seen;
  a.onAttack = [&](const StateMachine::Transition& t) { seen = t; };
  EXPECT_TRUE(a.fsm->fire("run"));
  EXPECT_TRUE(a.fsm->fire("attack", std::string("hard")));
  EXPECT_EQ(a.log.back(), "attack<-run:attack now attack");
  EXPECT_EQ(seen.from, "run");
  EXPECT_EQ(seen.to, "attack");
  EXPECT_EQ(std::any_cast<std::string>(seen.args), "hard");
}

TEST(StateMachine, RefusedAndUnknownEventsChangeNothing) {
  Actor a;
  a.log.clear();
  EXPECT_FALSE(a.fsm->canFire("land"));
  EXPECT_FALSE(a.fsm->fire("land"));
  EXPECT_FALSE(a.fsm->fire("stop"));  // not taken in the state it leads to
  EXPECT_FALSE(a.fsm->canFire("fly"));
  EXPECT_FALSE(a.fsm->fire("fly"));
  EXPECT_EQ(a.fsm->state(), "idle");
  EXPECT_TRUE(a.log.empty());
  // A state without a callback is entered all the same.
  EXPECT_TRUE(a.fsm->fire("kill"));
  EXPECT_EQ(a.fsm->state(), "dead");
  EXPECT_FALSE(a.fsm->fire("run"));
}

TEST(StateMachine, EventIntoTheCurrentStateAnswersTrueAndRunsNothing) {
  Actor a;
  ASSERT_TRUE(a.fsm->fire("jump"));
  a.log.clear();
  EXPECT_TRUE(a.fsm->canFire("jump"));
  EXPECT_TRUE(a.fsm->fire("jump"));
  EXPECT_TRUE(a.log.empty());
  // Passing through another state re-enters it and runs its callback again.
  EXPECT_TRUE(a.fsm->fire("stop"));
  EXPECT_TRUE(a.fsm->fire("jump"));
  EXPECT_EQ(a.log, (std::vector<std::string>{"idle<-jump:stop now idle", "jump<-idle:jump now jump"}));
}

TEST(StateMachine, CallbacksMayFireEvents) {
  Actor a;
  std::vector<bool> answers;
  a.onAttack = [&](const StateMachine::Transition&) {
    answers.push_back(a.fsm->fire("attack"));  // refused: attack is not taken from attack
    answers.push_back(a.fsm->fire("land"));    // refused
    answers.push_back(a.fsm->fire("run"));     // taken: run's callback runs inside attack's
  };
  a.log.clear();
  EXPECT_TRUE(a.fsm->fire("attack"));
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(a.log, (std::vector<std::string>{"attack<-idle:attack now attack", "run<-attack:run now run"}));
  EXPECT_EQ(a.fsm->state(), "run");
}

}  // namespace
}  // namespace eng
