// Prints what the lunar calendar answers, one line a question, for
// lunar_calendar_check.py to hold against python3-lunardate:
//   G 2027-02-06 2027 1 1 0   every Gregorian day from a month before the
//                             table to a month after it: its lunar date
//   L 2027 1 1 0 2027-02-06   every lunar date of the years around the
//                             table (months 1 to 12, ordinary and leap,
//                             days 1 to 30): its Gregorian day
// "-" where there is none.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/civil_date.h"
#include "core/lunar_calendar.h"

using namespace tavrel;

int main() {
  const std::int64_t first = DaysFromCivil({kFirstLunarYear - 1, 12, 1});
  const std::int64_t last = DaysFromCivil({kLastLunarYear + 1, 3, 31});
  for (std::int64_t days = first; days <= last; ++days) {
    const CivilDate civil = CivilFromDays(days);
    std::printf("G %04d-%02d-%02d", civil.year, civil.month, civil.day);
    if (const std::optional<LunarDate> lunar = LunarFromCivil(civil)) {
      std::printf(" %d %d %d %d\n", lunar->year, lunar->month, lunar->day, lunar->leap);
    } else {
      std::printf(" -\n");
    }
  }
  for (int year = kFirstLunarYear - 1; year <= kLastLunarYear + 1; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (bool leap : {false, true}) {
        for (int day = 1; day <= 30; ++day) {
          std::printf("L %d %d %d %d", year, month, day, leap);
          if (const std::optional<CivilDate> civil =
                  CivilFromLunar({year, month, day, leap})) {
            std::printf(" %04d-%02d-%02d\n", civil->year, civil->month, civil->day);
          } else {
            std::printf(" -\n");
          }
        }
      }
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
