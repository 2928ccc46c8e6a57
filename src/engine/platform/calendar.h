#pragma once
// The local calendar: which day a moment of the wall clock falls on where the player is.

#include <cstdint>
#include <string>

#include "engine/base/current.h"

namespace eng {

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A day of the local calendar.
struct LocalDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  Weekday weekday = Weekday::Thursday;
  bool operator==(const LocalDate&) const = default;
};

// Turns wall-clock milliseconds into local dates. The device's calendar in the game, a fixed offset
// from UTC in tests, so that a test's day does not depend on the machine it runs on.
class Calendar : public Current<Calendar> {
 public:
  virtual ~Calendar() = default;
  virtual LocalDate localDate(int64_t wallMs) const = 0;

  // The day key "MM/DD/YY", the same text on every machine and locale.
  std::string dayKey(int64_t wallMs) const { return dayKey(localDate(wallMs)); }
  static std::string dayKey(const LocalDate& date);
  // 28 to 31; 0 for a month outside 1 to 12.
  static int daysInMonth(int year, int month);
  int daysInMonth(int64_t wallMs) const;

 protected:
  Calendar() = default;
};

// The device's local time zone, as the C library knows it (TZ and /etc/localtime).
class SystemCalendar final : public Calendar {
 public:
  LocalDate localDate(int64_t wallMs) const override;
};

// A zone that is a fixed number of minutes east of UTC, with no daylight saving.
class FixedCalendar final : public Calendar {
 public:
  explicit FixedCalendar(int utcOffsetMinutes = 0) : offsetMinutes_(utcOffsetMinutes) {}
  LocalDate localDate(int64_t wallMs) const override;
  void setUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

 private:
  int offsetMinutes_;
};

}  // namespace eng
