#pragma once
// The base of timed actions and the manager that steps them. Actions are functions of a
// normalised time; the concrete ones (moves, fades, sequences, eases) live in the action floor.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"

namespace eng {

class Node;

class Action {
 public:
  virtual ~Action() = default;

  // Called when the action begins: at the first step in which its node runs (so a move-to booked
  // before the node is placed measures from where it stands then), or when a sequence or repeat
  // reaches or restarts it.
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Advances by dt seconds of scaled time.
  virtual void step(double dt) = 0;
  virtual bool isDone() const = 0;
  // Called once when the action ends or is stopped, if it began.
  virtual void stop() { target_ = nullptr; }
  // Makes on `target` at once the plain settings (shown, hidden, placed, flipped) that open the
  // action, the first thing a sequence or a loop does, so that a frame drawn before its first step
  // already shows them; that step makes them again as it always does. Returns true when the whole
  // action is such settings, so that what follows it in a sequence opens too.
  virtual bool applyOpening(Node& /*target*/) { return false; }

  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  int tag_ = -1;
};

// An action with a duration, driven through update(t) with t from 0 to 1. Ends exactly at 1.
class FiniteTimeAction : public Action {
 public:
  // Durations are sums of 1/60 steps; without slack 0.1 s would take seven steps instead of six.
  static constexpr double kTimeEpsilon = 1e-9;

  explicit FiniteTimeAction(double duration) : duration_(duration) {}
  double duration() const { return duration_; }
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  bool isDone() const override;
  // t is the fraction of the duration, 0..1 (an ease may pass values beyond).
  virtual void update(double t) = 0;
  double elapsed() const { return elapsed_; }

 protected:
  double duration_;
  double elapsed_ = 0;
};

// Runs actions in the order they were booked. An action booked during a step starts on the next
// one; actions of nodes that are not in the running scene, or paused, wait, and begin when the
// node first runs. The settings that open an action are made when it is booked on a node that is
// not paused (Action::applyOpening): a shot that starts hidden is never drawn before it hides.
class ActionManager {
 public:
  Action* add(Node* target, std::shared_ptr<Action> action);
  void removeAllFor(const Node* target);
  void remove(Action* action);
  void removeByTag(const Node* target, int tag);
  Action* getByTag(const Node* target, int tag) const;
  size_t countFor(const Node* target) const;
  void update(double dt);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<Action> action;
    Node* target;
    std::weak_ptr<Node> alive;
    bool removed = false;
    bool started = false;
  };
  void finish(Entry& e);
  std::vector<Entry> entries_;
  std::vector<size_t> snapshot_;
  bool updating_ = false;
};

}  // namespace eng
