#include "core/lunar_calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace tavrel {
namespace {

// Readable in a failure message; not an operator<<, since GoogleTest makes
// one printer of a type for the whole test program.
std::string Shown(const CivilDate& d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
         std::to_string(d.day);
}
std::string Shown(const LunarDate& d) {
  return "lunar " + std::to_string(d.year) + (d.leap ? " leap " : " ") +
         std::to_string(d.month) + "-" + std::to_string(d.day);
}

// Both ways: the Gregorian day of the lunar date, and the lunar date of
// that day.
void ExpectSameDay(const LunarDate& lunar, const CivilDate& civil) {
  EXPECT_EQ(CivilFromLunar(lunar), civil) << Shown(lunar);
  EXPECT_EQ(LunarFromCivil(civil), lunar) << Shown(civil);
}

// 春节 and 中秋 as the official calendar publishes them.
TEST(LunarCalendar, SpringAndMidAutumnFestivals2027To2035) {
  const struct {
    int year;
    CivilDate springFestival;
    CivilDate midAutumn;
  } festivals[] = {
      {2027, {2027, 2, 6}, {2027, 9, 15}},  {2028, {2028, 1, 26}, {2028, 10, 3}},
      {2029, {2029, 2, 13}, {2029, 9, 22}}, {2030, {2030, 2, 3}, {2030, 9, 12}},
      {2031, {2031, 1, 23}, {2031, 10, 1}}, {2032, {2032, 2, 11}, {2032, 9, 19}},
      {2033, {2033, 1, 31}, {2033, 9, 8}},  {2034, {2034, 2, 19}, {2034, 9, 27}},
      {2035, {2035, 2, 8}, {2035, 9, 16}},
  };
  for (const auto& [year, springFestival, midAutumn] : festivals) {
    ExpectSameDay({year, 1, 1, false}, springFestival);
    ExpectSameDay({year, 8, 15, false}, midAutumn);
  }
}

TEST(LunarCalendar, LeapMonthsFollowTheirOrdinaryMonth) {
  ExpectSameDay({2020, 4, 1, false}, {2020, 4, 23});
  ExpectSameDay({2020, 4, 1, true}, {2020, 5, 23});
  ExpectSameDay({2023, 2, 1, true}, {2023, 3, 22});
  // The eleventh month of 2033 has its leap month after it.
  ExpectSameDay({2033, 11, 1, true}, {2033, 12, 22});
  EXPECT_EQ(LunarMonthDays(2020, 4, true), 29);
  EXPECT_EQ(LunarMonthDays(2021, 4, true), std::nullopt);
  EXPECT_EQ(CivilFromLunar({2021, 4, 1, true}), std::nullopt);
}

TEST(LunarCalendar, MonthsOf29And30Days) {
  // 2023's twelfth month has 30 days (除夕 2024-02-09), 2024's 29 (除夕
  // 2025-01-28).
  EXPECT_EQ(LunarMonthDays(2023, 12, false), 30);
  EXPECT_EQ(LunarMonthDays(2024, 12, false), 29);
  ExpectSameDay({2023, 12, 30, false}, {2024, 2, 9});
  ExpectSameDay({2024, 12, 29, false}, {2025, 1, 28});
  EXPECT_EQ(CivilFromLunar({2024, 12, 30, false}), std::nullopt);
  for (int day : {0, 31}) {
    EXPECT_EQ(CivilFromLunar({2023, 12, day, false}), std::nullopt) << day;
  }
  EXPECT_EQ(CivilFromLunar({2023, 13, 1, false}), std::nullopt);
}

TEST(LunarCalendar, KnowsNothingOutsideTheTable) {
  ExpectSameDay({kFirstLunarYear, 1, 1, false}, {1900, 1, 31});
  ExpectSameDay({kLastLunarYear, 12, 30, false}, {2100, 2, 8});
  for (const CivilDate& outside : {CivilDate{1900, 1, 30}, CivilDate{2100, 2, 9},
                                   CivilDate{1, 1, 1}, CivilDate{9999, 12, 31}}) {
    EXPECT_EQ(LunarFromCivil(outside), std::nullopt) << Shown(outside);
  }
  EXPECT_EQ(CivilFromLunar({kFirstLunarYear - 1, 12, 1, false}), std::nullopt);
  EXPECT_EQ(CivilFromLunar({kLastLunarYear + 1, 1, 1, false}), std::nullopt);
  EXPECT_EQ(LunarMonthDays(kLastLunarYear + 1, 1, false), std::nullopt);
}

TEST(LunarCalendar, DayAndMonthLabels) {
  const std::pair<int, const char*> days[] = {
      {1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"}, {15, "十五"}, {19, "十九"},
      {20, "二十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {0, ""},      {31, ""},
  };
  for (const auto& [day, label] : days) EXPECT_EQ(LunarDayLabel(day), label) << day;
  const std::tuple<int, bool, const char*> months[] = {
      {1, false, "正月"},  {10, false, "十月"}, {11, false, "冬月"},
      {12, false, "腊月"}, {4, true, "闰四月"}, {13, false, ""},
  };
  for (const auto& [month, leap, label] : months) {
    EXPECT_EQ(LunarMonthLabel(month, leap), label) << month << leap;
  }
}

TEST(LunarCalendar, CalendarLabelsShowFestivalsThenMonthsThenDays) {
  const std::pair<LunarDate, const char*> cases[] = {
      {{2027, 1, 1, false}, "春节"},   {{2027, 1, 15, false}, "元宵"},
      {{2027, 8, 15, false}, "中秋"},  {{2027, 12, 8, false}, "腊八"},
      {{2023, 12, 30, false}, "除夕"},  // a twelfth month of 30 days
      {{2023, 12, 29, false}, "廿九"}, {{2024, 12, 29, false}, "除夕"},  // one of 29
      {{2027, 2, 1, false}, "二月"},   {{2020, 4, 1, true}, "闰四月"},
      {{2028, 5, 5, true}, "初五"},  // 端午 is in the ordinary fifth month
      {{2023, 2, 15, false}, "十五"},
  };
  for (const auto& [date, label] : cases)
    EXPECT_EQ(LunarCalendarLabel(date), label) << Shown(date);
}

}  // namespace
}  // namespace tavrel
