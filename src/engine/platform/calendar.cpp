/*
 * Turns wall-clock milliseconds into a local date, through the C library's time zone or by adding
 * a fixed offset, and derives day keys and month lengths from such dates. Both ways round down, so
 * a moment before 1970 is not pushed into the next second or day.
 */
#include "engine/platform/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

namespace chr = std::chrono;

// Plain division rounds toward zero; this rounds down, so -1 over 1000 gives -1 and not 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

LocalDate dateOfDays(chr::sys_days days) {
  chr::year_month_day ymd{days};
  return {.year = static_cast<int>(ymd.year()),
          .month = static_cast<int>(static_cast<unsigned>(ymd.month())),
          .day = static_cast<int>(static_cast<unsigned>(ymd.day())),
          .weekday = static_cast<Weekday>(chr::weekday{days}.c_encoding())};
}

}  // namespace

std::string Calendar::dayKey(const LocalDate& date) {
  // Built by hand: "%x" differs between C libraries and locales, and the key is compared with saved ones.
  char text[16];
  // The second remainder keeps a negative year in range: -1 gives 99.
  int year = ((date.year % 100) + 100) % 100;
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", date.month, date.day, year);
  return text;
}

int Calendar::daysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // Leap years are settled here: February has 29 days in 2024 and 28 in 2023.
  chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int Calendar::daysInMonth(int64_t wallMs) const {
  LocalDate date = localDate(wallMs);
  return daysInMonth(date.year, date.month);
}

LocalDate SystemCalendar::localDate(int64_t wallMs) const {
  std::time_t seconds = static_cast<std::time_t>(floorDiv(wallMs, 1000));
  std::tm local{};
  // A failed conversion yields the default date, 1 January 1970.
  if (!::localtime_r(&seconds, &local)) return {};
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .weekday = static_cast<Weekday>(local.tm_wday)};
}

LocalDate FixedCalendar::localDate(int64_t wallMs) const {
  // With an offset of 60, 82'800'000 ms (23:00 UTC) becomes 86'400'000, which is day 1, so 2
  // January 1970.
  int64_t localMs = wallMs + int64_t{offsetMinutes_} * 60'000;
  return dateOfDays(chr::sys_days(chr::days(floorDiv(localMs, 86'400'000))));
}

}  // namespace eng
