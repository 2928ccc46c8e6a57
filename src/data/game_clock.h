#pragma once
// The game clock: the wall-clock milliseconds that the game sees, moved on only by the heartbeat,
// and the local calendar's day key and date texts at that time.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/current.h"

namespace eng {
class Clock;
class Calendar;
}  // namespace eng

namespace game {

// The local date at the game clock's time, as numbers and as the texts "%Y", "%m", "%d".
struct FormatTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int daysInMonth = 31;
  std::string yearText() const;   // "2024"
  std::string monthText() const;  // "03"
  std::string dayText() const;    // "05"
};

// The clock that the game logic reads: moved on by the heartbeat only.
class GameClock : public eng::Current<GameClock> {
 public:
  GameClock(const eng::Clock& clock, const eng::Calendar& calendar);

  // `initGlobalTime`: starts the clock at the given base time, or at the wall clock.
  void initGlobalTime(std::optional<int64_t> baseMs = std::nullopt);
  // `updateGlobalTime`: the base time plus the wall-clock time since the start.
  void updateGlobalTime();
  // `getGlobalNowTime`, in milliseconds (0 before the start).
  int64_t nowMs() const { return nowMs_; }
  // The game-clock second: the milliseconds / 1000, rounded down.
  int64_t nowSeconds() const;
  // `getDayTime`: "MM/DD/YY" of the local day at the game clock's time.
  std::string dayKey() const;
  // `getFormatTime`: the local date at the game clock's time.
  FormatTime formatTime() const;

 private:
  const eng::Clock& clock_;
  const eng::Calendar& calendar_;
  int64_t nowMs_ = 0;
  int64_t localMs_ = 0;
  int64_t serverMs_ = 0;
};

// The running game's clock; 0 when there is none.
int64_t getGlobalNowTime();

}  // namespace game
