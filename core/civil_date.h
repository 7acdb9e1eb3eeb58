// Dates of the proleptic Gregorian calendar and their count of days, which
// date arithmetic (carries, repeats, the lunar calendar's table) goes through.
#pragma once

#include <cstdint>

namespace tavrel {

struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Days since 1970-01-01, and back.
std::int64_t DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(std::int64_t days);

}  // namespace tavrel
