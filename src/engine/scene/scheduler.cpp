/*
 * Keeps node-bound and global callbacks in one list and runs those that are due on each update.
 * Cancelling marks an entry as removed; the erase waits until the end of a running update, because
 * that loop walks the list by index. A TimerHandle reaches the scheduler through a weak pointer
 * and cancels its timer when reset.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {
namespace {
// Lets a sum of steps that rounds to just under the interval fire now, not a step late.
constexpr double kTimeEpsilon = 1e-9;
}

TimerHandle& TimerHandle::operator=(TimerHandle&& o) noexcept {
  if (this != &o) {
    // Cancels the timer held so far before taking over the other's.
    reset();
    scheduler_ = std::move(o.scheduler_);
    id_ = o.id_;
    o.id_ = 0;
  }
  return *this;
}

void TimerHandle::reset() {
  if (auto s = scheduler_.lock(); s && id_) (*s)->unschedule(id_);
  scheduler_.reset();
  id_ = 0;
}

bool TimerHandle::active() const {
  auto s = scheduler_.lock();
  return s && id_ && (*s)->isScheduled(id_);
}

TimerId Scheduler::scheduleForNode(Node* node, std::function<void(double)> fn, double interval, bool isUpdate) {
  std::weak_ptr<Node> alive = node->weak_from_this();
  // True inside a node's constructor, before its shared owner exists, so timers can't be booked
  // there.
  if (alive.expired()) {
    logError("schedule on a node that is not shared");
    return 0;
  }
  TimerId id = nextId_++;
  entries_.push_back({id, node, std::move(alive), std::move(fn), interval, 0, -1, isUpdate});
  return id;
}

void Scheduler::unscheduleUpdateFor(const Node* node) {
  for (auto& e : entries_)
    if (e.node == node && e.isUpdate) e.removed = true;
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void Scheduler::unscheduleAllFor(const Node* node) {
  for (auto& e : entries_)
    if (e.node == node) e.removed = true;
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

// Dropping the returned handle cancels the timer at once. A repeat of -1 never counts down.
TimerHandle Scheduler::scheduleGlobal(std::function<void(double)> fn, double interval, int repeat) {
  TimerId id = nextId_++;
  entries_.push_back({id, nullptr, {}, std::move(fn), interval, 0, repeat, false});
  return TimerHandle(self_, id);
}

TimerHandle Scheduler::performWithDelayGlobal(std::function<void()> fn, double delay) {
  return scheduleGlobal([fn = std::move(fn)](double) { fn(); }, delay, 1);
}

void Scheduler::unschedule(TimerId id) {
  for (auto& e : entries_)
    if (e.id == id) e.removed = true;
  if (!updating_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool Scheduler::isScheduled(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id && !e.removed; });
}

void Scheduler::update(double dt) {
  updating_ = true;
  const size_t n = entries_.size();  // timers booked during this step start on the next one
  for (int pass = 0; pass < 2; ++pass) {
    const bool updates = pass == 0;
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].removed || entries_[i].isUpdate != updates) continue;
      if (entries_[i].node) {
        if (entries_[i].alive.expired()) {
          entries_[i].removed = true;
          continue;
        }
        const Node* node = entries_[i].node;
        // Time doesn't build up while a node is paused or out of the tree.
        if (!node->isRunning() || node->isPaused()) continue;
      }
      double fired = dt;
      if (!updates) {
        Entry& e = entries_[i];
        e.elapsed += dt;
        if (e.interval > 0 && e.elapsed + kTimeEpsilon < e.interval) continue;
        fired = e.elapsed;
        // Overshoot carries over: interval 0.1 reached at 0.12 leaves 0.02. The cap limits a long
        // step's backlog to one interval.
        e.elapsed = e.interval > 0 ? std::min(e.elapsed - e.interval, e.interval) : 0;
        if (e.elapsed < kTimeEpsilon) e.elapsed = 0;
        // Counted before the call, so a timer on its last run already reads as inactive in its
        // callback.
        if (e.remaining > 0 && --e.remaining == 0) e.removed = true;
      }
      // Booking a timer in the callback may also reallocate entries_, so the function runs from a
      // copy.
      auto fn = entries_[i].fn;  // the callback may unschedule itself
      fn(fired);
    }
  }
  updating_ = false;
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

}  // namespace eng
