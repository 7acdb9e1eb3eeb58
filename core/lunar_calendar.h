// The Chinese lunar calendar right to the day, read from the official
// tables for the lunar years kFirstLunarYear to kLastLunarYear (the build
// makes the table from a table-based library; the program needs nothing at
// run time). Outside those years no date is known, and none is guessed.
#pragma once

#include <optional>
#include <string>

#include "core/civil_date.h"

namespace tavrel {

inline constexpr int kFirstLunarYear = 1900;
inline constexpr int kLastLunarYear = 2099;

struct LunarDate {
  int year = kFirstLunarYear;  // named by the Gregorian year of its 1st day
  int month = 1;               // 1 to 12
  int day = 1;                 // 1 to 29 or 30
  bool leap = false;           // the leap month (闰月) that follows `month`

  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of a Gregorian day; nothing outside the table's years
// (before 1900-01-31, after the last day of lunar 2099).
std::optional<LunarDate> LunarFromCivil(const CivilDate& date);

// The Gregorian day of a lunar date; nothing for a date the year lacks (a
// leap month it does not have, day 30 of a month of 29 days) or outside the
// table's years.
std::optional<CivilDate> CivilFromLunar(const LunarDate& date);

// How many days (29 or 30) a month of a lunar year has; nothing when the
// year has no such month or lies outside the table.
std::optional<int> LunarMonthDays(int year, int month, bool leap);

// 初一 … 初十, 十一 … 二十, 廿一 … 廿九, 三十 (UTF-8); empty for no such day.
std::string LunarDayLabel(int day);
// 正月, 二月 … 十月, 冬月, 腊月; a leap month 闰四月 and so on; empty for
// no such month.
std::string LunarMonthLabel(int month, bool leap);
// What a calendar shows under a day: the festival that falls on it (春节,
// 元宵, 端午, 七夕, 中秋, 重阳, 腊八, 除夕), else the month's name on its
// first day, else the day's.
std::string LunarCalendarLabel(const LunarDate& date);

}  // namespace tavrel
