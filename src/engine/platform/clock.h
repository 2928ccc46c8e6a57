#pragma once
// The wall clock and a steady clock, behind one interface so that tests can stop and move time.

#include <chrono>
#include <cstdint>

#include "engine/base/current.h"

namespace eng {

// Where the game reads the time. The wall clock follows the device, also when it is set back;
// the steady clock only moves forward and is what frame timing uses.
class Clock : public Current<Clock> {
 public:
  virtual ~Clock() = default;
  // Whole milliseconds since 1970-01-01 00:00 UTC, rounded down.
  virtual int64_t wallMs() const = 0;
  // Nanoseconds since an arbitrary start; never goes back.
  virtual int64_t steadyNs() const = 0;

 protected:
  Clock() = default;
};

// The device's clocks.
class SystemClock final : public Clock {
 public:
  int64_t wallMs() const override;
  int64_t steadyNs() const override;
};

// A clock that stands still until a test sets or moves it.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(int64_t wallMs = 0) : wallNs_(wallMs * 1'000'000) {}
  int64_t wallMs() const override;
  int64_t steadyNs() const override { return steadyNs_; }
  // Moves both clocks on, as time passing does.
  void advance(std::chrono::nanoseconds by);
  // Sets the wall clock alone, as a player changing the device's time does.
  void setWallMs(int64_t wallMs) { wallNs_ = wallMs * 1'000'000; }

 private:
  int64_t wallNs_;
  int64_t steadyNs_ = 0;
};

}  // namespace eng
