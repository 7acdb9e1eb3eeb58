#include "core/repeat.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>
#include <string>
#include <variant>

#include "test_files.h"

namespace tavrel {
namespace {

// Readable in a failure message. Not an operator<<: GoogleTest's printer of
// a type is instantiated once for the whole test program, and other test
// files print LocalDateTime without one.
std::string Shown(const LocalDateTime& t) {
  std::ostringstream out;
  out << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute
      << ':' << t.second;
  return out.str();
}

// What NextOccurrence gives: an occurrence, or why there is none.
using Next = std::variant<LocalDateTime, NoOccurrence>;

Next NextAfter(const LocalDateTime& target, Repeat rule, const LocalDateTime& now) {
  const auto next = NextOccurrence(target, rule, LocalToInstant(now));
  if (next) return next.value();
  return next.error();
}

struct Case {
  const char* name;
  LocalDateTime target;
  Repeat rule;
  LocalDateTime now;
  Next expected;
};

void Check(const Case& c) {
  const Next next = NextAfter(c.target, c.rule, c.now);
  if (const auto* expected = std::get_if<LocalDateTime>(&c.expected)) {
    ASSERT_TRUE(std::holds_alternative<LocalDateTime>(next)) << c.name;
    EXPECT_EQ(std::get<LocalDateTime>(next), *expected)
        << c.name << ": " << Shown(std::get<LocalDateTime>(next)) << " instead of "
        << Shown(*expected);
  } else {
    ASSERT_TRUE(std::holds_alternative<NoOccurrence>(next))
        << c.name << ": " << Shown(std::get<LocalDateTime>(next));
    EXPECT_EQ(std::get<NoOccurrence>(next), std::get<NoOccurrence>(c.expected)) << c.name;
  }
}

// China's zone, without daylight saving: wall times and instants agree here.
constexpr const char* kChina = "CST-8";

TEST(NextOccurrence, ATargetAheadIsItsOwnAndOneReachedMovesOn) {
  test::ScopedTimeZone zone(kChina);
  const LocalDateTime target{2026, 6, 7, 9, 0, 0};
  const Case cases[] = {
      {"none, ahead", target, Repeat::None, {2026, 6, 7, 8, 59, 59}, target},
      {"none, reached this second", target, Repeat::None, target,
       NoOccurrence::DoesNotRepeat},
      {"none, passed",
       target,
       Repeat::None,
       {2030, 1, 1, 0, 0, 0},
       NoOccurrence::DoesNotRepeat},
      {"yearly, ahead", target, Repeat::Yearly, {2020, 1, 1, 0, 0, 0}, target},
      {"yearly, reached this second", target, Repeat::Yearly, target,
       LocalDateTime{2027, 6, 7, 9, 0, 0}},
      {"lunar, ahead and past the table",
       {2150, 3, 1, 8, 0, 0},
       Repeat::LunarYearly,
       {2026, 1, 1, 0, 0, 0},
       LocalDateTime{2150, 3, 1, 8, 0, 0}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(NextOccurrence, DaysWeeksMonthsAndYearsKeepTheTimeOfDay) {
  test::ScopedTimeZone zone(kChina);
  const Case cases[] = {
      {"daily, later today",
       {2026, 1, 10, 8, 0, 0},
       Repeat::Daily,
       {2026, 3, 5, 7, 0, 0},
       LocalDateTime{2026, 3, 5, 8, 0, 0}},
      {"daily, tomorrow",
       {2026, 1, 10, 8, 0, 0},
       Repeat::Daily,
       {2026, 3, 5, 8, 0, 0},
       LocalDateTime{2026, 3, 6, 8, 0, 0}},
      {"daily, over the year's end",
       {2026, 1, 10, 23, 59, 59},
       Repeat::Daily,
       {2027, 1, 1, 0, 0, 0},
       LocalDateTime{2027, 1, 1, 23, 59, 59}},
      {"daily, from year 1",
       {1, 1, 1, 6, 30, 0},
       Repeat::Daily,
       {2026, 5, 1, 12, 0, 0},
       LocalDateTime{2026, 5, 2, 6, 30, 0}},
      {"weekly, the same weekday",
       {2026, 1, 5, 20, 0, 0},
       Repeat::Weekly,
       {2026, 1, 14, 10, 0, 0},
       LocalDateTime{2026, 1, 19, 20, 0, 0}},
      {"weekly, later the same day",
       {2026, 1, 5, 20, 0, 0},
       Repeat::Weekly,
       {2026, 1, 19, 19, 0, 0},
       LocalDateTime{2026, 1, 19, 20, 0, 0}},
      {"monthly, over the year's end",
       {2026, 12, 15, 9, 0, 0},
       Repeat::Monthly,
       {2027, 1, 20, 0, 0, 0},
       LocalDateTime{2027, 2, 15, 9, 0, 0}},
      {"yearly",
       {2020, 10, 1, 0, 0, 0},
       Repeat::Yearly,
       {2026, 10, 2, 0, 0, 0},
       LocalDateTime{2027, 10, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(NextOccurrence, AMonthsLastDaysFallOnTheLastDayOfAShorterMonth) {
  test::ScopedTimeZone zone(kChina);
  const LocalDateTime jan31{2026, 1, 31, 12, 0, 0};
  const LocalDateTime leapDay{2024, 2, 29, 10, 0, 0};
  const Case cases[] = {
      {"31st in February",
       jan31,
       Repeat::Monthly,
       {2026, 2, 1, 0, 0, 0},
       LocalDateTime{2026, 2, 28, 12, 0, 0}},
      // Counted from the target, not from 28 February.
      {"31st again in March",
       jan31,
       Repeat::Monthly,
       {2026, 3, 1, 0, 0, 0},
       LocalDateTime{2026, 3, 31, 12, 0, 0}},
      {"31st in April",
       jan31,
       Repeat::Monthly,
       {2026, 4, 15, 0, 0, 0},
       LocalDateTime{2026, 4, 30, 12, 0, 0}},
      {"31st in a leap February",
       jan31,
       Repeat::Monthly,
       {2028, 2, 1, 0, 0, 0},
       LocalDateTime{2028, 2, 29, 12, 0, 0}},
      {"30th in February",
       {2026, 1, 30, 7, 0, 0},
       Repeat::Monthly,
       {2026, 2, 1, 0, 0, 0},
       LocalDateTime{2026, 2, 28, 7, 0, 0}},
      {"29 February monthly in a common year",
       leapDay,
       Repeat::Monthly,
       {2025, 2, 1, 0, 0, 0},
       LocalDateTime{2025, 2, 28, 10, 0, 0}},
      {"29 February yearly in a common year",
       leapDay,
       Repeat::Yearly,
       {2025, 1, 1, 0, 0, 0},
       LocalDateTime{2025, 2, 28, 10, 0, 0}},
      {"29 February yearly back in a leap year",
       leapDay,
       Repeat::Yearly,
       {2027, 3, 1, 0, 0, 0},
       LocalDateTime{2028, 2, 29, 10, 0, 0}},
      {"28 February yearly stays the 28th",
       {2023, 2, 28, 10, 0, 0},
       Repeat::Yearly,
       {2024, 1, 1, 0, 0, 0},
       LocalDateTime{2024, 2, 28, 10, 0, 0}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(NextOccurrence, LunarYearlyFollowsTheLunarMonthAndDay) {
  test::ScopedTimeZone zone(kChina);
  const Case cases[] = {
      // 春节 2027 (正月初一), once passed: 春节 2028.
      {"spring festival",
       {2027, 2, 6, 0, 0, 0},
       Repeat::LunarYearly,
       {2027, 2, 6, 0, 0, 1},
       LocalDateTime{2028, 1, 26, 0, 0, 0}},
      {"spring festival, years on",
       {2027, 2, 6, 0, 0, 0},
       Repeat::LunarYearly,
       {2034, 6, 1, 0, 0, 0},
       LocalDateTime{2035, 2, 8, 0, 0, 0}},
      {"mid-autumn, time of day kept",
       {2027, 9, 15, 19, 30, 0},
       Repeat::LunarYearly,
       {2027, 9, 16, 0, 0, 0},
       LocalDateTime{2028, 10, 3, 19, 30, 0}},
      // 2020-05-23 is 闰四月初一; 2021 has no leap month: 四月初一.
      {"a leap month recurs in its ordinary month",
       {2020, 5, 23, 8, 0, 0},
       Repeat::LunarYearly,
       {2020, 6, 1, 0, 0, 0},
       LocalDateTime{2021, 5, 12, 8, 0, 0}},
      // 2023-03-22 is 闰二月初一: its ordinary month came first that year.
      {"a leap month after its ordinary month",
       {2023, 3, 22, 8, 0, 0},
       Repeat::LunarYearly,
       {2023, 3, 23, 0, 0, 0},
       LocalDateTime{2024, 3, 10, 8, 0, 0}},
      // 2026-05-16 is 三月三十; 2027's 三月 has 29 days, 2028's 30 again.
      {"day 30 in a month of 29 days",
       {2026, 5, 16, 6, 0, 0},
       Repeat::LunarYearly,
       {2026, 6, 1, 0, 0, 0},
       LocalDateTime{2027, 5, 5, 6, 0, 0}},
      {"day 30 again the year after",
       {2026, 5, 16, 6, 0, 0},
       Repeat::LunarYearly,
       {2027, 6, 1, 0, 0, 0},
       LocalDateTime{2028, 4, 24, 6, 0, 0}},
      // 2024-02-09 is 腊月三十, 除夕; 2024's 腊月 has 29 days.
      {"new year's eve on day 29",
       {2024, 2, 9, 20, 0, 0},
       Repeat::LunarYearly,
       {2024, 2, 10, 0, 0, 0},
       LocalDateTime{2025, 1, 28, 20, 0, 0}},
      {"the table's last year",
       {2098, 7, 8, 0, 0, 0},
       Repeat::LunarYearly,
       {2099, 1, 1, 0, 0, 0},
       LocalDateTime{2099, 7, 27, 0, 0, 0}},
      {"past the table's last year",
       {2098, 7, 8, 0, 0, 0},
       Repeat::LunarYearly,
       {2099, 7, 28, 0, 0, 0},
       NoOccurrence::BeyondLunarTable},
      {"a target before the table",
       {1899, 6, 1, 0, 0, 0},
       Repeat::LunarYearly,
       {2026, 1, 1, 0, 0, 0},
       NoOccurrence::BeyondLunarTable},
  };
  for (const Case& c : cases) Check(c);
}

TEST(NextOccurrence, ComparesInstantsAcrossDaylightSavingChanges) {
  test::ScopedTimeZone zone(test::kCentralEurope);
  if (!zone.unavailable().empty()) GTEST_SKIP() << zone.unavailable();
  // 2026: 29 March skips 02:00-03:00; 25 October repeats 02:00-03:00.
  const LocalDateTime daily{2026, 3, 1, 2, 30, 0};
  const LocalDateTime skipped{2026, 3, 29, 2, 30, 0};
  const Case cases[] = {
      {"the skipped time is the day's occurrence",
       daily,
       Repeat::Daily,
       {2026, 3, 28, 12, 0, 0},
       skipped},
      // 02:30 resolves to 03:30 summer time, which is still ahead at 03:10.
      {"ahead until its resolved instant",
       daily,
       Repeat::Daily,
       {2026, 3, 29, 3, 10, 0},
       skipped},
      {"reached at its resolved instant",
       daily,
       Repeat::Daily,
       {2026, 3, 29, 3, 30, 0},
       LocalDateTime{2026, 3, 30, 2, 30, 0}},
  };
  for (const Case& c : cases) Check(c);

  // At 02:45 summer time, in the first pass of the repeated hour, the wall
  // clock is past 02:30, but 02:30 resolves to the later pass, still ahead.
  const std::time_t firstPass0245 = 1792889100;  // 00:45 UTC
  const auto next = NextOccurrence(daily, Repeat::Daily, firstPass0245);
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(next.value(), (LocalDateTime{2026, 10, 25, 2, 30, 0}));
  EXPECT_EQ(LocalToInstant(next.value()), 1792891800);  // 01:30 UTC
}

}  // namespace
}  // namespace tavrel
