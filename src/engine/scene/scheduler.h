#pragma once
// Frame callbacks and timers, node-bound or global. Global timers are held by a TimerHandle
// that cancels them when it goes away, so no callback outlives the object that set it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace eng {

class Scheduler;

// Owns one global timer; cancels it when destroyed or reset.
class [[nodiscard]] TimerHandle {
 public:
  TimerHandle() = default;
  TimerHandle(std::weak_ptr<Scheduler*> s, TimerId id) : scheduler_(std::move(s)), id_(id) {}
  TimerHandle(TimerHandle&& o) noexcept { *this = std::move(o); }
  TimerHandle& operator=(TimerHandle&& o) noexcept;
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle() { reset(); }
  void reset();
  bool active() const;
  TimerId id() const { return id_; }

 private:
  std::weak_ptr<Scheduler*> scheduler_;
  TimerId id_ = 0;
};

class Scheduler {
 public:
  Scheduler() : self_(std::make_shared<Scheduler*>(this)) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Node-bound: skipped while the node is paused or out of the running scene, dropped with it.
  TimerId scheduleForNode(Node* node, std::function<void(double)> fn, double interval, bool isUpdate);
  void unscheduleUpdateFor(const Node* node);
  void unscheduleAllFor(const Node* node);
  // Global: every `interval` seconds (0: every step), `repeat` times (-1: forever).
  TimerHandle scheduleGlobal(std::function<void(double)> fn, double interval, int repeat = -1);
  // Global one-shot after `delay` seconds; 0 means the next step.
  TimerHandle performWithDelayGlobal(std::function<void()> fn, double delay);
  void unschedule(TimerId id);
  bool isScheduled(TimerId id) const;
  // Runs node updates, then timers, each at most once.
  void update(double dt);

 private:
  struct Entry {
    TimerId id;
    Node* node;  // nullptr for global timers
    std::weak_ptr<Node> alive;
    std::function<void(double)> fn;
    double interval;
    double elapsed = 0;
    int remaining;  // -1 forever
    bool isUpdate;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  std::vector<size_t> snapshot_;
  TimerId nextId_ = 1;
  std::shared_ptr<Scheduler*> self_;  // lets handles outlive the scheduler safely
  bool updating_ = false;
};

}  // namespace eng
