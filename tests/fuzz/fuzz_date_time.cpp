#include <cstdlib>
#include <ctime>
#include <string_view>

#include "core/civil_date.h"
#include "core/countdown.h"
#include "core/date_time.h"
#include "core/lunar_calendar.h"
#include "core/repeat.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto when = ParseDateTime(text);
  if (when) {
    // Whatever was carried, the result is a normal date and time.
    if (when->month < 1 || when->month > 12 || when->day < 1 || when->day > 31 ||
        when->hour > 23 || when->minute > 59 || when->second > 59) {
      std::abort();
    }
    (void)LocalToInstant(*when);

    // Under every rule, an occurrence found lies ahead; none is found only
    // for an event that does not repeat or past the lunar table.
    constexpr std::time_t kNow = 1800000000;
    for (int number = 0; number < kRepeatCount; ++number) {
      const auto rule = static_cast<Repeat>(number);
      const auto next = NextOccurrence(*when, rule, kNow);
      const NoOccurrence why = rule == Repeat::LunarYearly
                                   ? NoOccurrence::BeyondLunarTable
                                   : NoOccurrence::DoesNotRepeat;
      if (next ? LocalToInstant(next.value()) <= kNow : next.error() != why) {
        std::abort();
      }
    }
    // A lunar date, where the table knows one, leads back to the same day.
    const CivilDate day{when->year, when->month, when->day};
    if (const auto lunar = LunarFromCivil(day); lunar && CivilFromLunar(*lunar) != day) {
      std::abort();
    }
  }
  auto seconds = RemainingSeconds(1800000000, text);
  if (seconds.has_value() != when.has_value() || (seconds && *seconds < 0)) {
    std::abort();
  }
  return 0;
}
