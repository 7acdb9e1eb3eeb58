#include "core/date_time.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/civil_date.h"
#include "core/utc_offset.h"

namespace tavrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between minDigits and maxDigits digits from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, size_t minDigits,
                              size_t maxDigits) {
  size_t n = 0;
  int value = 0;
  while (n < text.size() && n < maxDigits && IsDigit(text[n])) {
    value = value * 10 + (text[n] - '0');
    ++n;
  }
  if (n < minDigits || (n < text.size() && IsDigit(text[n]))) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Seconds since the epoch of the wall-clock fields read as if they were UTC.
std::int64_t WallSeconds(const LocalDateTime& t) {
  return DaysFromCivil({t.year, t.month, t.day}) * 86400 + t.hour * 3600 + t.minute * 60 +
         t.second;
}

// The wall-clock fields of a count of seconds read as if it were UTC.
LocalDateTime FromWallSeconds(std::int64_t wall) {
  std::int64_t days = wall / 86400;
  std::int64_t rest = wall % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  return {date.year,
          date.month,
          date.day,
          static_cast<int>(rest / 3600),
          static_cast<int>(rest % 3600 / 60),
          static_cast<int>(rest % 60)};
}

}  // namespace

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);

  LocalDateTime t;
  auto year = TakeNumber(text, 1, 5);
  if (!year || text.empty()) return std::nullopt;
  char separator = text.front();
  if (separator != '-' && separator != '/' && separator != '.') return std::nullopt;
  text.remove_prefix(1);
  auto month = TakeNumber(text, 1, 2);
  if (!month || !TakeChar(text, separator)) return std::nullopt;
  auto day = TakeNumber(text, 1, 2);
  if (!day) return std::nullopt;

  if (!text.empty()) {
    if (!IsBlank(text.front())) return std::nullopt;
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    auto hour = TakeNumber(text, 1, 2);
    if (!hour || !TakeChar(text, ':')) return std::nullopt;
    auto minute = TakeNumber(text, 1, 2);
    if (!minute) return std::nullopt;
    std::optional<int> second = 0;
    if (TakeChar(text, ':')) second = TakeNumber(text, 1, 2);
    if (!second || !text.empty()) return std::nullopt;
    t.hour = *hour;
    t.minute = *minute;
    t.second = *second;
  }
  t.year = *year;
  t.month = *month;
  t.day = *day;
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > DaysInMonth(t.year, t.month) || t.hour > 24 || t.minute > 60 ||
      t.second > 60) {
    return std::nullopt;
  }

  // Carry 24:xx, xx:60 and second 60 over by going through a plain count.
  return FromWallSeconds(WallSeconds(t));
}

LocalDateTime InstantToLocal(std::time_t instant) {
  return FromWallSeconds(std::int64_t{instant} + UtcOffsetAt(instant));
}

std::time_t LocalToInstant(const LocalDateTime& local) {
  const std::int64_t wall = WallSeconds(local);
  // Every offset in force within a day of the wall time is a candidate; the
  // right instant is one whose own offset gives the wall time back.
  std::vector<long> offsets;
  for (std::int64_t probe : {wall - 86400, wall, wall + 86400}) {
    long offset = UtcOffsetAt(static_cast<std::time_t>(probe));
    if (std::find(offsets.begin(), offsets.end(), offset) == offsets.end()) {
      offsets.push_back(offset);
    }
  }
  std::optional<std::int64_t> best;
  std::int64_t latest = wall - offsets.front();
  for (long offset : offsets) {
    std::int64_t candidate = wall - offset;
    latest = std::max(latest, candidate);
    if (UtcOffsetAt(static_cast<std::time_t>(candidate)) == offset) {
      best = std::max(best.value_or(candidate), candidate);
    }
  }
  // In a skipped hour no candidate fits: take the later one, which lies
  // after the change.
  return static_cast<std::time_t>(best.value_or(latest));
}

}  // namespace tavrel
