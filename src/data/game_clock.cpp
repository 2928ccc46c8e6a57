/*
 * Derives game time from a base time plus the wall-clock time passed since initGlobalTime, so that
 * must run before updateGlobalTime. Only these two methods change nowMs_, so the day key, the date
 * and the seconds read between two updates all describe the same instant.
 */
#include "data/game_clock.h"

#include <cstdio>

#include "engine/platform/calendar.h"
#include "engine/platform/clock.h"

namespace game {
namespace {

std::string twoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

}  // namespace

std::string FormatTime::yearText() const { return std::to_string(year); }
std::string FormatTime::monthText() const { return twoDigits(month); }
std::string FormatTime::dayText() const { return twoDigits(day); }

GameClock::GameClock(const eng::Clock& clock, const eng::Calendar& calendar) : clock_(clock), calendar_(calendar) {}

void GameClock::initGlobalTime(std::optional<int64_t> baseMs) {
  localMs_ = clock_.wallMs();
  serverMs_ = baseMs.value_or(localMs_);
  nowMs_ = serverMs_;
}

// Recomputed from the start each time rather than added up, so skipped updates lose nothing: base
// 5000, start 1000 and wall clock 1250 give 5250.
void GameClock::updateGlobalTime() { nowMs_ = serverMs_ + (clock_.wallMs() - localMs_); }

// Plain division would round towards zero: -1 ms gives -(1000 / 1000) = -1, and -1001 ms gives
// -(2000 / 1000) = -2.
int64_t GameClock::nowSeconds() const {
  // Rounded down also before 1970, so that a second never covers two values.
  return nowMs_ >= 0 ? nowMs_ / 1000 : -((-nowMs_ + 999) / 1000);
}

std::string GameClock::dayKey() const { return calendar_.dayKey(nowMs_); }

FormatTime GameClock::formatTime() const {
  const eng::LocalDate date = calendar_.localDate(nowMs_);
  return {.year = date.year,
          .month = date.month,
          .day = date.day,
          .daysInMonth = eng::Calendar::daysInMonth(date.year, date.month)};
}

int64_t getGlobalNowTime() {
  const GameClock* clock = GameClock::current();
  return clock ? clock->nowMs() : 0;
}

}  // namespace game
