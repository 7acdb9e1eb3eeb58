#include "core/repeat.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/civil_date.h"
#include "core/lunar_calendar.h"

namespace tavrel {
namespace {

LocalDateTime OnDate(const LocalDateTime& time, const CivilDate& date) {
  return {date.year, date.month, date.day, time.hour, time.minute, time.second};
}

CivilDate DateOf(const LocalDateTime& time) { return {time.year, time.month, time.day}; }

// The target's day in another month, or that month's last day.
CivilDate ClampedDate(int year, int month, int day) {
  return {year, month, std::min(day, DaysInMonth(year, month))};
}

// Occurrence `k` of the event (k = 0 is the target itself); nothing for a
// lunar year the table does not know.
class Occurrences {
 public:
  Occurrences(const LocalDateTime& target, Repeat rule) : target_(target), rule_(rule) {
    if (rule == Repeat::LunarYearly) lunar_ = LunarFromCivil(DateOf(target));
  }

  std::optional<LocalDateTime> At(std::int64_t k) const {
    if (k == 0) return target_;
    const CivilDate date = DateOf(target_);
    switch (rule_) {
      case Repeat::None:
        return std::nullopt;
      case Repeat::Daily:
        return OnDate(target_, CivilFromDays(DaysFromCivil(date) + k));
      case Repeat::Weekly:
        return OnDate(target_, CivilFromDays(DaysFromCivil(date) + 7 * k));
      case Repeat::Monthly: {
        const std::int64_t month = std::int64_t{date.year} * 12 + date.month - 1 + k;
        return OnDate(target_, ClampedDate(static_cast<int>(month / 12),
                                           static_cast<int>(month % 12) + 1, date.day));
      }
      case Repeat::Yearly:
        return OnDate(target_,
                      ClampedDate(date.year + static_cast<int>(k), date.month, date.day));
      case Repeat::LunarYearly:
        return LunarAt(k);
    }
    return std::nullopt;
  }

  // An occurrence no later than the first one after the wall time `now`:
  // a period or two before it, since a daylight-saving or zone change can
  // shift an instant by hours against the wall clock.
  std::int64_t FirstCandidate(const LocalDateTime& now) const {
    const CivilDate date = DateOf(target_);
    const std::int64_t days = DaysFromCivil(DateOf(now)) - DaysFromCivil(date);
    const std::int64_t years = std::int64_t{now.year} - date.year;
    std::int64_t k = 0;
    switch (rule_) {
      case Repeat::None:
        return 0;
      case Repeat::Daily:
        k = days - 2;
        break;
      case Repeat::Weekly:
        k = days / 7 - 2;
        break;
      case Repeat::Monthly:
        k = years * 12 + now.month - date.month - 2;
        break;
      case Repeat::Yearly:
        k = years - 2;
        break;
      case Repeat::LunarYearly:
        // A lunar year ends in the Gregorian year after the one naming it.
        k = lunar_ ? std::int64_t{now.year} - lunar_->year - 2 : 0;
        break;
    }
    return std::max<std::int64_t>(k, 0);
  }

 private:
  std::optional<LocalDateTime> LunarAt(std::int64_t k) const {
    if (!lunar_ || k > kLastLunarYear - lunar_->year) return std::nullopt;
    const int year = lunar_->year + static_cast<int>(k);
    const std::optional<int> days = LunarMonthDays(year, lunar_->month, false);
    if (!days) return std::nullopt;
    const std::optional<CivilDate> date =
        CivilFromLunar({year, lunar_->month, std::min(lunar_->day, *days), false});
    if (!date) return std::nullopt;
    return OnDate(target_, *date);
  }

  LocalDateTime target_;
  Repeat rule_;
  std::optional<LunarDate> lunar_;
};

}  // namespace

Result<LocalDateTime, NoOccurrence> NextOccurrence(const LocalDateTime& target,
                                                   Repeat rule, std::time_t now) {
  const Occurrences occurrences(target, rule);
  for (std::int64_t k = occurrences.FirstCandidate(InstantToLocal(now));; ++k) {
    const std::optional<LocalDateTime> occurrence = occurrences.At(k);
    if (!occurrence) {
      return rule == Repeat::LunarYearly ? NoOccurrence::BeyondLunarTable
                                         : NoOccurrence::DoesNotRepeat;
    }
    if (LocalToInstant(*occurrence) > now) return *occurrence;
  }
}

Result<std::time_t, NoOccurrence> CountedInstant(const LocalDateTime& target, Repeat rule,
                                                 std::time_t now) {
  if (rule == Repeat::None) return LocalToInstant(target);
  auto next = NextOccurrence(target, rule, now);
  if (!next) return next.error();
  return LocalToInstant(next.value());
}

}  // namespace tavrel
