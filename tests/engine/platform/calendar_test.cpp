/*
 * Checks the local day, its key and the length of its month for moments given in milliseconds
 * since 1970 UTC. A calendar with a fixed offset is held against a table of known dates first; it
 * then serves as the yardstick for the system calendar, which has to follow the TZ variable. That
 * variable belongs to the whole process, so the tests that change it must put it back.
 */
#include "engine/platform/calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace eng {
namespace {

struct DateCase {
  int64_t ms;
  // Minutes east of UTC, added to the moment before the day is taken: 480 is UTC+8, -300 is UTC-5.
  int offsetMinutes;
  LocalDate date;
  const char* key;
  int monthDays;
};

// Neighbouring rows one millisecond apart straddle a midnight. The moment -1 must round down to
// the last day of 1969; rounding towards zero would give 1970.
TEST(FixedCalendar, NamesTheLocalDayOfAMoment) {
  const std::vector<DateCase> cases = {
      {1'709'251'199'999, 0, {2024, 2, 29, Weekday::Thursday}, "02/29/24", 29},  // leap day, last ms
      {1'709'251'200'000, 0, {2024, 3, 1, Weekday::Friday}, "03/01/24", 31},
      {1'677'585'600'000, 0, {2023, 2, 28, Weekday::Tuesday}, "02/28/23", 28},
      {1'704'067'199'999, 0, {2023, 12, 31, Weekday::Sunday}, "12/31/23", 31},
      {1'704'067'200'000, 0, {2024, 1, 1, Weekday::Monday}, "01/01/24", 31},
      {952'243'200'000, 0, {2000, 3, 5, Weekday::Sunday}, "03/05/00", 31},
      {-1, 0, {1969, 12, 31, Weekday::Wednesday}, "12/31/69", 31},
      // At UTC+8 the day turns at 16:00 UTC, not at UTC midnight.
      {1'709'567'999'999, 480, {2024, 3, 4, Weekday::Monday}, "03/04/24", 31},
      {1'709'568'000'000, 480, {2024, 3, 5, Weekday::Tuesday}, "03/05/24", 31},
      {1'704'067'199'999, -300, {2023, 12, 31, Weekday::Sunday}, "12/31/23", 31},
      {1'704'067'200'000, 60, {2024, 1, 1, Weekday::Monday}, "01/01/24", 31},
  };
  for (const auto& c : cases) {
    FixedCalendar calendar(c.offsetMinutes);
    EXPECT_EQ(calendar.localDate(c.ms), c.date) << c.ms << " at " << c.offsetMinutes;
    EXPECT_EQ(calendar.dayKey(c.ms), c.key) << c.ms;
    EXPECT_EQ(calendar.daysInMonth(c.ms), c.monthDays) << c.ms;
  }
}

TEST(Calendar, DaysInAMonthFollowTheLeapYearRules) {
  struct Case {
    int year, month, days;
  };
  // 2000 is a leap year and 1900 is not, by the 400 and 100 year rules; months outside 1 to 12
  // have 0 days.
  for (auto c : std::vector<Case>{{2024, 2, 29},
                                  {2023, 2, 28},
                                  {2000, 2, 29},
                                  {1900, 2, 28},
                                  {2023, 1, 31},
                                  {2023, 4, 30},
                                  {2023, 6, 30},
                                  {2023, 7, 31},
                                  {2023, 8, 31},
                                  {2023, 11, 30},
                                  {2023, 12, 31},
                                  {2023, 0, 0},
                                  {2023, 13, 0}}) {
    EXPECT_EQ(Calendar::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
}

// Runs a test under another local time zone and puts the old one back.
struct TimeZone {
  // Empty when TZ was not set, in which case the destructor removes it again.
  std::optional<std::string> old;
  explicit TimeZone(const char* tz) {
    if (const char* v = std::getenv("TZ")) old = v;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~TimeZone() {
    if (old) {
      ::setenv("TZ", old->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
};

TEST(SystemCalendar, FollowsTheDevicesTimeZone) {
  // Made before either zone is set, so it passes only if it doesn't hold on to the zone it was
  // created under.
  SystemCalendar calendar;
  {
    TimeZone zone("CST-8");  // eight hours east of UTC, in the C library's own notation
    FixedCalendar same(480);
    // About 960 samples over 40 days, from March into April; a step 1 ms short of an hour shifts
    // the samples slowly within the hour.
    for (int64_t ms = 1'709'400'000'000; ms < 1'709'400'000'000 + 40 * 86'400'000LL; ms += 3'599'999) {
      ASSERT_EQ(calendar.localDate(ms), same.localDate(ms)) << ms;
    }
    EXPECT_EQ(calendar.dayKey(1'709'567'999'999), "03/04/24");
    EXPECT_EQ(calendar.dayKey(1'709'568'000'000), "03/05/24");
  }
  {
    // Summer time: 2026-07-15 03:30 UTC is still the 14th in New York.
    TimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    // The rule in the zone string puts July four hours behind UTC, so 03:30 becomes 23:30 the day
    // before.
    EXPECT_EQ(calendar.localDate(1'784'086'200'000), (LocalDate{2026, 7, 14, Weekday::Tuesday}));
  }
}

}  // namespace
}  // namespace eng
