#include "core/date_time.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace tavrel {
namespace {

TEST(ParseDateTime, ReadsTheWrittenAndTheHandWrittenForms) {
  const std::pair<const char*, LocalDateTime> cases[] = {
      {"2010-05-01   08:30:00", {2010, 5, 1, 8, 30, 0}},
      {"2010-05-01 08:30:00", {2010, 5, 1, 8, 30, 0}},
      {"  2010-05-01\t08:30:05  ", {2010, 5, 1, 8, 30, 5}},
      {"2010/5/1 8:30", {2010, 5, 1, 8, 30, 0}},
      {"2010.12.31", {2010, 12, 31, 0, 0, 0}},
      {"2024-02-29 23:59:59", {2024, 2, 29, 23, 59, 59}},
      {"2000-02-29", {2000, 2, 29, 0, 0, 0}},
      {"02030-01-01   00:00:00", {2030, 1, 1, 0, 0, 0}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseDateTime(text), expected) << '"' << text << '"';
  }
}

TEST(ParseDateTime, CarriesHour24AndMinuteOrSecond60) {
  const std::pair<const char*, LocalDateTime> cases[] = {
      {"2026-12-31   24:00:00", {2027, 1, 1, 0, 0, 0}},
      {"2026-02-28   23:60:00", {2026, 3, 1, 0, 0, 0}},
      {"2024-02-28   24:00:00", {2024, 2, 29, 0, 0, 0}},
      {"2026-05-01   08:59:60", {2026, 5, 1, 9, 0, 0}},
      {"2026-05-01   24:60:60", {2026, 5, 2, 1, 1, 0}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ParseDateTime(text), expected) << '"' << text << '"';
  }
}

TEST(ParseDateTime, RejectsWhatIsNoDate) {
  for (const char* text : {"",
                           "   ",
                           "2026",
                           "2026-04-31",
                           "2026-02-29",
                           "1900-02-29",
                           "2026-13-01",
                           "2026-00-10",
                           "2026-01-00",
                           "2026-01-01   25:00:00",
                           "2026-01-01 10:61",
                           "2026-01-01 10:00:61",
                           "2026-01-01 10",
                           "2026-01/01",
                           "2026-001-01",
                           "2026-01-01x",
                           "2026-01-0108:00",
                           "2026-01-01   08:30:00 x",
                           "abc",
                           "2026--01-01",
                           "0-01-01",
                           "20260-01-01"}) {
    EXPECT_EQ(ParseDateTime(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(LocalToInstant, FollowsTheLocalZoneAcrossDaylightSavingChanges) {
  test::ScopedTimeZone zone(test::kCentralEurope);
  if (!zone.unavailable().empty()) GTEST_SKIP() << zone.unavailable();
  // 2026: summer time from 29 March 02:00 (to 03:00), until 25 October 03:00
  // (back to 02:00).
  const std::pair<LocalDateTime, std::time_t> cases[] = {
      {{2026, 1, 15, 12, 0, 0}, 1768474800},   // winter, UTC+1
      {{2026, 7, 15, 12, 0, 0}, 1784109600},   // summer, UTC+2
      {{2026, 3, 29, 2, 30, 0}, 1774747800},   // skipped: 03:30 summer time
      {{2026, 10, 25, 2, 30, 0}, 1792891800},  // repeated: the later, winter one
  };
  for (const auto& [local, instant] : cases) {
    EXPECT_EQ(LocalToInstant(local), instant)
        << local.year << "-" << local.month << "-" << local.day << " " << local.hour;
  }
}

TEST(InstantToLocal, ShowsTheLocalWallClockAcrossDaylightSavingChanges) {
  test::ScopedTimeZone zone(test::kCentralEurope);
  if (!zone.unavailable().empty()) GTEST_SKIP() << zone.unavailable();
  const std::pair<std::time_t, LocalDateTime> cases[] = {
      {1768474800, {2026, 1, 15, 12, 0, 0}},   // winter, UTC+1
      {1784109600, {2026, 7, 15, 12, 0, 0}},   // summer, UTC+2
      {1774745999, {2026, 3, 29, 1, 59, 59}},  // the second before the skip
      {1774746000, {2026, 3, 29, 3, 0, 0}},    // the first of summer time
      {1792888200, {2026, 10, 25, 2, 30, 0}},  // 02:30 of summer time
      {1792891800, {2026, 10, 25, 2, 30, 0}},  // 02:30 again, of winter time
  };
  for (const auto& [instant, local] : cases) {
    EXPECT_EQ(InstantToLocal(instant), local) << instant;
  }
}

}  // namespace
}  // namespace tavrel
