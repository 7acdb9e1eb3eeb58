#include "core/lunar_calendar.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tavrel {
namespace {

// One lunar year in 8 bytes.
struct LunarYearRow {
  std::uint16_t year;
  std::uint8_t newYearMonth;  // the Gregorian date of the 1st day of the 1st
  std::uint8_t newYearDay;    // month, in the Gregorian year `year`
  std::uint16_t longMonths;   // bit m-1 set: month m has 30 days, else 29
  std::uint8_t leapMonth;     // 0: no leap month
  std::uint8_t leapMonthDays;
};

constexpr LunarYearRow kYears[] = {
#include "core/lunar_years.inc"
};

constexpr bool OneRowPerYear() {
  for (size_t i = 0; i < std::size(kYears); ++i) {
    if (kYears[i].year != kFirstLunarYear + static_cast<int>(i)) return false;
  }
  return static_cast<int>(std::size(kYears)) == kLastLunarYear - kFirstLunarYear + 1;
}
static_assert(OneRowPerYear(),
              "the generated table must cover the years the header names");

const LunarYearRow* RowOf(int year) {
  if (year < kFirstLunarYear || year > kLastLunarYear) return nullptr;
  return &kYears[year - kFirstLunarYear];
}

std::int64_t NewYearDays(const LunarYearRow& row) {
  return DaysFromCivil({row.year, row.newYearMonth, row.newYearDay});
}

struct LunarMonth {
  int month;
  bool leap;
  int days;
};

// The months of a year in their order: the leap month comes after the
// ordinary month of its number.
template <typename Visit>
void ForEachMonth(const LunarYearRow& row, Visit visit) {
  for (int month = 1; month <= 12; ++month) {
    if (!visit(LunarMonth{month, false, row.longMonths >> (month - 1) & 1u ? 30 : 29})) {
      return;
    }
    if (month == row.leapMonth && !visit(LunarMonth{month, true, row.leapMonthDays})) {
      return;
    }
  }
}

}  // namespace

std::optional<LunarDate> LunarFromCivil(const CivilDate& date) {
  // A lunar year begins in January or February of the Gregorian year that
  // names it, so a day belongs to that year or the one before.
  const std::int64_t days = DaysFromCivil(date);
  const LunarYearRow* row = RowOf(date.year);
  if (!row || days < NewYearDays(*row)) row = RowOf(date.year - 1);
  if (!row) return std::nullopt;
  std::int64_t offset = days - NewYearDays(*row);
  std::optional<LunarDate> found;
  ForEachMonth(*row, [&](const LunarMonth& month) {
    if (offset < month.days) {
      found = LunarDate{row->year, month.month, static_cast<int>(offset) + 1, month.leap};
      return false;
    }
    offset -= month.days;
    return true;
  });
  // Past the last month of the table's last year it stays empty.
  return found;
}

std::optional<CivilDate> CivilFromLunar(const LunarDate& date) {
  const LunarYearRow* row = RowOf(date.year);
  if (!row) return std::nullopt;
  std::int64_t offset = 0;
  std::optional<CivilDate> found;
  ForEachMonth(*row, [&](const LunarMonth& month) {
    if (month.month != date.month || month.leap != date.leap) {
      offset += month.days;
      return true;
    }
    if (date.day >= 1 && date.day <= month.days) {
      found = CivilFromDays(NewYearDays(*row) + offset + date.day - 1);
    }
    return false;
  });
  return found;
}

std::optional<int> LunarMonthDays(int year, int month, bool leap) {
  const LunarYearRow* row = RowOf(year);
  if (!row) return std::nullopt;
  std::optional<int> days;
  ForEachMonth(*row, [&](const LunarMonth& each) {
    if (each.month != month || each.leap != leap) return true;
    days = each.days;
    return false;
  });
  return days;
}

namespace {

constexpr std::array<std::string_view, 11> kDigits = {"",   "一", "二", "三", "四", "五",
                                                      "六", "七", "八", "九", "十"};

}  // namespace

std::string LunarDayLabel(int day) {
  if (day < 1 || day > 30) return {};
  if (day <= 10) return "初" + std::string(kDigits[day]);
  if (day == 20) return "二十";
  if (day == 30) return "三十";
  static constexpr std::string_view kTens[] = {"十", "廿"};
  return std::string(kTens[day / 10 - 1]) + std::string(kDigits[day % 10]);
}

std::string LunarMonthLabel(int month, bool leap) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "正月", "二月", "三月", "四月", "五月", "六月",
      "七月", "八月", "九月", "十月", "冬月", "腊月"};
  if (month < 1 || month > 12) return {};
  return (leap ? "闰" : "") + std::string(kMonths[month - 1]);
}

std::string LunarCalendarLabel(const LunarDate& date) {
  struct Festival {
    int month;
    int day;
    std::string_view name;
  };
  static constexpr Festival kFestivals[] = {
      {1, 1, "春节"},  {1, 15, "元宵"}, {5, 5, "端午"}, {7, 7, "七夕"},
      {8, 15, "中秋"}, {9, 9, "重阳"},  {12, 8, "腊八"}};
  if (!date.leap) {
    for (const Festival& festival : kFestivals) {
      if (festival.month == date.month && festival.day == date.day) {
        return std::string(festival.name);
      }
    }
    // New Year's Eve is the last day of the 12th month, the 29th or the 30th.
    if (date.month == 12 && LunarMonthDays(date.year, 12, false) == date.day) {
      return "除夕";
    }
  }
  return date.day == 1 ? LunarMonthLabel(date.month, date.leap) : LunarDayLabel(date.day);
}

}  // namespace tavrel
