#pragma once
// A machine of named states moved by named events. Each event leads to one state from a list of
// states; each state has at most one enter callback. Names are the game's data, so they are text.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class StateMachine {
 public:
  // What an enter callback is told. The set-up's entry has an empty event and an empty from.
  struct Transition {
    std::string event;
    std::string from;
    std::string to;
    std::any args;
  };
  using EnterCallback = std::function<void(const Transition&)>;

  struct Event {
    std::string name;
    std::string to;
    std::vector<std::string> from;
  };

  struct Setup {
    std::string initial;
    std::vector<Event> events;
    std::map<std::string, EnterCallback, std::less<>> onEnter;
  };

  StateMachine() = default;
  // Enters the initial state and runs its enter callback before returning.
  explicit StateMachine(Setup setup);
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;
  StateMachine(StateMachine&&) = default;
  StateMachine& operator=(StateMachine&&) = default;

  const std::string& state() const { return state_; }
  bool is(std::string_view state) const { return state_ == state; }
  // True when the event is taken in the current state.
  bool canFire(std::string_view event) const;
  // Takes the event: the target becomes the current state, then its enter callback runs. An event
  // whose target is the current state answers true and runs nothing. A refused event answers false
  // and changes nothing. Callbacks may fire further events.
  bool fire(std::string_view event, std::any args = {});

 private:
  void enter(std::string event, std::string to, std::any args);

  std::string state_;
  std::map<std::string, Event, std::less<>> events_;
  std::map<std::string, EnterCallback, std::less<>> onEnter_;
};

}  // namespace eng
