#include "core/countdown.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "core/date_time.h"
#include "core/numbers.h"
#include "test_files.h"

namespace tavrel {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(SplitCountdown, PadsEachUnit) {
  const std::pair<std::int64_t, CountdownTexts> cases[] = {
      {0, {"000", "00", "00", "00"}},
      {1, {"000", "00", "00", "01"}},
      {60, {"000", "00", "01", "00"}},
      {3600, {"000", "01", "00", "00"}},
      {86399, {"000", "23", "59", "59"}},
      {86400, {"001", "00", "00", "00"}},
      {86400 + 3600 + 60 + 1, {"001", "01", "01", "01"}},
      {1000 * 86400, {"1000", "00", "00", "00"}},
      {kInt32Max, {"24855", "03", "14", "07"}},
      // Past the 32-bit count: 2^31 + 60 seconds, and 99,999 days.
      {kInt32Max + 61, {"24855", "03", "15", "08"}},
      {99999LL * 86400 + 86399, {"99999", "23", "59", "59"}},
  };
  for (const auto& [seconds, texts] : cases) {
    EXPECT_EQ(SplitCountdown(seconds), texts) << seconds;
  }
}

// A count started `seconds` before its target.
Countdown CountFrom(std::int64_t seconds, std::time_t now = 1'000'000'000) {
  Countdown count;
  count.Start(now, static_cast<std::time_t>(now + seconds));
  return count;
}

TEST(Countdown, TickBorrowsFromTheHighestUnitThatHasSomething) {
  const std::pair<std::int64_t, CountdownTexts> cases[] = {
      {86400, {"000", "23", "59", "59"}},
      {3600, {"000", "00", "59", "59"}},
      {60, {"000", "00", "00", "59"}},
      {1, {"000", "00", "00", "00"}},
      {1000 * 86400, {"999", "23", "59", "59"}},
      {999 * 86400, {"998", "23", "59", "59"}},
      {5 * 86400 + 10 * 3600 + 30, {"005", "10", "00", "29"}},
      {kInt32Max + 61, {"24855", "03", "15", "07"}},
      {kInt32Max + 1, {"24855", "03", "14", "07"}},
  };
  const std::time_t now = 1'000'000'000;
  for (const auto& [seconds, after] : cases) {
    Countdown count = CountFrom(seconds, now);
    EXPECT_EQ(count.Tick(now + 1), TickResult::Counting) << seconds;
    EXPECT_EQ(count.Texts(), after) << seconds;
    EXPECT_EQ(count.Seconds(), seconds - 1) << seconds;
  }
}

TEST(Countdown, EndsOneTickAfterZeroAndChangesNothing) {
  const std::time_t now = 1'000'000'000;
  Countdown count = CountFrom(1, now);
  EXPECT_EQ(count.Texts(), (CountdownTexts{"000", "00", "00", "01"}));
  EXPECT_EQ(count.Tick(now + 1), TickResult::Counting);
  EXPECT_EQ(count.Texts(), (CountdownTexts{"000", "00", "00", "00"}));
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(count.Tick(now + i), TickResult::Ended);
    EXPECT_EQ(count.Seconds(), 0);
  }
  // A target that has passed, or is the present second, ends at the first
  // tick.
  for (std::int64_t seconds : {0, -1, -86400}) {
    Countdown passed = CountFrom(seconds, now);
    EXPECT_EQ(passed.Texts(), (CountdownTexts{"000", "00", "00", "00"})) << seconds;
    EXPECT_EQ(passed.Tick(now + 1), TickResult::Ended) << seconds;
  }
}

TEST(Countdown, FollowsTheClockWhereItDisagrees) {
  const std::time_t now = 1'000'000'000;
  struct Case {
    const char* name;
    std::int64_t seconds;  // at the start
    std::time_t tickAt;    // seconds after the start
    TickResult result;
    std::int64_t after;
  };
  const Case cases[] = {
      {"on time", 100, 1, TickResult::Counting, 99},
      {"a tick early, within its second", 100, 0, TickResult::Corrected, 100},
      {"a machine asleep for an hour", 7200, 3601, TickResult::Corrected, 3599},
      {"a clock set back a day", 100, -86400, TickResult::Corrected, 86500},
      {"asleep past the target", 100, 500, TickResult::Corrected, 0},
      {"far away, on time", kInt32Max + 61, 1, TickResult::Counting, kInt32Max + 60},
  };
  for (const Case& c : cases) {
    Countdown count = CountFrom(c.seconds, now);
    EXPECT_EQ(count.Tick(now + c.tickAt), c.result) << c.name;
    EXPECT_EQ(count.Seconds(), c.after) << c.name;
  }
  // Past the target the next tick ends it.
  Countdown slept = CountFrom(100, now);
  slept.Tick(now + 500);
  EXPECT_EQ(slept.Tick(now + 501), TickResult::Ended);
}

TEST(Countdown, WithoutATargetRestsAtZeroAndNeverEnds) {
  Countdown count;
  count.Start(1'000'000'000, std::nullopt);
  EXPECT_FALSE(count.HasTarget());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(count.Tick(1'000'000'001 + i), TickResult::Counting);
    EXPECT_EQ(count.Texts(), (CountdownTexts{"000", "00", "00", "00"}));
  }
}

// From any state a tick lowers the count by exactly one second and keeps
// every text in its range and form.
TEST(Countdown, TickLowersTheTotalByOneSecondFromAnyState) {
  std::mt19937_64 random(20261213);
  std::uniform_int_distribution<std::int64_t> seconds(1, 400LL * 365 * 86400);
  auto total = [](const CountdownTexts& t) {
    return static_cast<long long>(*StrictNumber(t[0], '.')) * 86400 +
           static_cast<long long>(*StrictNumber(t[1], '.')) * 3600 +
           static_cast<long long>(*StrictNumber(t[2], '.')) * 60 +
           static_cast<long long>(*StrictNumber(t[3], '.'));
  };
  const std::time_t now = 1'000'000'000;
  for (int i = 0; i < 20000; ++i) {
    // Units at their edges (0, 59, 23) are where borrows go wrong.
    std::int64_t start = i % 4 == 0 ? seconds(random) / 60 * 60 : seconds(random);
    if (i % 8 == 1) start = start / 86400 * 86400;
    if (start == 0) start = 1;
    Countdown count = CountFrom(start, now);
    ASSERT_EQ(total(count.Texts()), start);
    ASSERT_EQ(count.Tick(now + 1), TickResult::Counting);
    ASSERT_EQ(total(count.Texts()), start - 1) << start;
    EXPECT_EQ(count.Texts(), SplitCountdown(start - 1)) << start;
  }
}

TEST(RemainingSeconds, CountsRealSecondsToTheTarget) {
  test::ScopedTimeZone zone(test::kCentralEurope);
  if (!zone.unavailable().empty()) GTEST_SKIP() << zone.unavailable();
  const std::time_t noon = LocalToInstant({2026, 3, 28, 12, 0, 0});
  struct Case {
    const char* target;
    std::optional<std::int64_t> seconds;
  };
  const Case cases[] = {
      {"2026-03-28   12:00:00", 0},
      {"2026-03-28   11:59:59", 0},
      {"2000-01-01   00:00:00", 0},
      {"2026-03-28   12:00:01", 1},
      {"2026-03-29   12:00:00", 23 * 3600},  // the night loses an hour
      {"2026-03-28 12:01", 60},
      // The furthest target the editor writes is counted in full (winter
      // time at both ends).
      {"9999-12-31   23:59:59", 251'627'601'599},
      {"not a date", std::nullopt},
      {"2026-02-30   00:00:00", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RemainingSeconds(noon, c.target), c.seconds) << c.target;
  }
  const std::time_t autumn = LocalToInstant({2026, 10, 24, 12, 0, 0});
  EXPECT_EQ(RemainingSeconds(autumn, "2026-10-25   12:00:00"), 25 * 3600);
}

}  // namespace
}  // namespace tavrel
