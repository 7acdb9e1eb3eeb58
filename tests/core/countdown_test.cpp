#include "core/countdown.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "core/date_time.h"
#include "core/numbers.h"
#include "test_files.h"

namespace tavrel {
namespace {

TEST(SplitCountdown, PadsEachUnit) {
  const std::pair<std::int32_t, CountdownTexts> cases[] = {
      {0, {"000", "00", "00", "00"}},
      {1, {"000", "00", "00", "01"}},
      {60, {"000", "00", "01", "00"}},
      {3600, {"000", "01", "00", "00"}},
      {86399, {"000", "23", "59", "59"}},
      {86400, {"001", "00", "00", "00"}},
      {86400 + 3600 + 60 + 1, {"001", "01", "01", "01"}},
      {1000 * 86400, {"1000", "00", "00", "00"}},
      {std::numeric_limits<std::int32_t>::max(), {"24855", "03", "14", "07"}},
  };
  for (const auto& [seconds, texts] : cases) {
    EXPECT_EQ(SplitCountdown(seconds), texts) << seconds;
  }
}

TEST(Tick, BorrowsFromTheHighestUnitThatHasSomething) {
  const std::pair<CountdownTexts, CountdownTexts> cases[] = {
      {{"001", "00", "00", "00"}, {"000", "23", "59", "59"}},
      {{"000", "01", "00", "00"}, {"000", "00", "59", "59"}},
      {{"000", "00", "01", "00"}, {"000", "00", "00", "59"}},
      {{"000", "00", "00", "01"}, {"000", "00", "00", "00"}},
      {{"1000", "00", "00", "00"}, {"999", "23", "59", "59"}},
      {{"999", "00", "00", "00"}, {"998", "23", "59", "59"}},
      {{"005", "10", "00", "30"}, {"005", "10", "00", "29"}},
      // Texts as a person or an older file may leave them still count.
      {{"1", "2", "3", "4"}, {"001", "02", "03", "03"}},
  };
  for (auto [before, after] : cases) {
    CountdownTexts texts = before;
    EXPECT_EQ(Tick(texts), TickResult::Counting) << before[0] << " " << before[3];
    EXPECT_EQ(texts, after) << before[0] << " " << before[3];
  }
}

TEST(Tick, ReportsTheEndOneTickAfterZeroAndChangesNothing) {
  CountdownTexts texts = SplitCountdown(1);
  EXPECT_EQ(Tick(texts), TickResult::Counting);
  EXPECT_EQ(texts, (CountdownTexts{"000", "00", "00", "00"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Tick(texts), TickResult::Ended);
    EXPECT_EQ(texts, (CountdownTexts{"000", "00", "00", "00"}));
  }
}

// From any valid state a tick lowers the total by exactly one second and
// keeps every text in its range and form.
TEST(Tick, LowersTheTotalByOneSecondFromAnyState) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::int32_t> seconds(
      1, std::numeric_limits<std::int32_t>::max());
  auto total = [](const CountdownTexts& t) {
    return static_cast<long long>(*StrictNumber(t[0], '.')) * 86400 +
           static_cast<long long>(*StrictNumber(t[1], '.')) * 3600 +
           static_cast<long long>(*StrictNumber(t[2], '.')) * 60 +
           static_cast<long long>(*StrictNumber(t[3], '.'));
  };
  for (int i = 0; i < 20000; ++i) {
    // Units at their edges (0, 59, 23) are where borrows go wrong.
    std::int32_t start = i % 4 == 0 ? seconds(random) / 60 * 60 : seconds(random);
    if (i % 8 == 1) start = start / 86400 * 86400;
    if (start == 0) start = 1;
    CountdownTexts texts = SplitCountdown(start);
    ASSERT_EQ(total(texts), start);
    ASSERT_EQ(Tick(texts), TickResult::Counting);
    ASSERT_EQ(total(texts), start - 1) << start;
    EXPECT_EQ(texts, SplitCountdown(start - 1)) << start;
  }
}

TEST(RemainingSeconds, CountsRealSecondsToTheTarget) {
  test::ScopedTimeZone zone(test::kCentralEurope);
  if (!zone.unavailable().empty()) GTEST_SKIP() << zone.unavailable();
  const std::time_t noon = LocalToInstant({2026, 3, 28, 12, 0, 0});
  struct Case {
    const char* target;
    std::optional<std::int32_t> seconds;
  };
  const Case cases[] = {
      {"2026-03-28   12:00:00", 0},
      {"2026-03-28   11:59:59", 0},
      {"2000-01-01   00:00:00", 0},
      {"2026-03-28   12:00:01", 1},
      {"2026-03-29   12:00:00", 23 * 3600},  // the night loses an hour
      {"2026-03-28 12:01", 60},
      {"9999-12-31   23:59:59", std::numeric_limits<std::int32_t>::max()},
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
