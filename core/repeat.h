// Events that come back: the rules a user picks from, and the occurrence of
// an event that lies ahead under its rule.
#pragma once

#include <array>
#include <ctime>
#include <string_view>

#include "core/date_time.h"
#include "core/result.h"

namespace tavrel {

// The numbers are those Repeat.ini stores: keep them.
enum class Repeat { None, Daily, Weekly, Monthly, Yearly, LunarYearly };
inline constexpr int kRepeatCount = 6;

// The editor's list, in the order of Repeat (UTF-8).
inline constexpr std::array<std::string_view, kRepeatCount> kRepeatLabels = {
    "不重复", "每天", "每周", "每月", "每年", "每年（农历）"};

// Why an event has no occurrence ahead.
enum class NoOccurrence {
  DoesNotRepeat,     // Repeat::None, and its target has been reached
  BeyondLunarTable,  // its lunar dates are not known that far (or that early)
};

// The first occurrence of an event whose target is `target` (the date and
// time as typed, local wall time) that lies strictly after `now`: one that
// falls on `now` itself has been reached, since the count ends at zero. A
// target still ahead is its own next occurrence, whatever the rule.
//
// Every occurrence is counted from the typed target, never from the one
// before it, and keeps its time of day:
// - Daily and Weekly: every day, every 7 days.
// - Monthly: the target's day of the month; in a shorter month, that
//   month's last day (31 January gives 28 or 29 February, then 31 March).
// - Yearly: the target's month and day; 29 February gives 28 February in a
//   common year.
// - LunarYearly: the lunar month and day of the target's date, each lunar
//   year: a date in a leap month recurs in the ordinary month of its number,
//   and day 30 falls on day 29 in a year whose month has 29 days. A year
//   past the lunar table (or a target before it) gives BeyondLunarTable.
//
// The result is a wall time; LocalToInstant gives its instant, which is
// what is compared with `now` (a time a daylight-saving change skips
// resolves as LocalToInstant says).
Result<LocalDateTime, NoOccurrence> NextOccurrence(const LocalDateTime& target,
                                                   Repeat rule, std::time_t now);

// The instant a face counts to at `now`: the typed target of an event that
// does not repeat, the next occurrence ahead of one that does. An
// occurrence that passed while nobody counted is not announced: the count
// goes to the one ahead. Only BeyondLunarTable fails.
Result<std::time_t, NoOccurrence> CountedInstant(const LocalDateTime& target, Repeat rule,
                                                 std::time_t now);

}  // namespace tavrel
