// The test helpers that differ between the systems, for Windows.
//
// Windows' C runtime reads TZ as a name and a fixed offset only (its
// daylight-saving dates are always those of the United States), and a
// program cannot give Windows other rules. A zone with rules is therefore
// checked against the system's own zone; tests run under wine get that from
// TZ outside wine.
#include <stdlib.h>
#include <time.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "test_files.h"

namespace tavrel::test {
namespace {

// A POSIX rule string of the form STD offset DST [offset],Mm.w.d[/h],Mm.w.d[/h]
// as Windows holds a zone. Nothing else is needed by the tests.
std::optional<TIME_ZONE_INFORMATION> FromPosixRule(std::string_view rule) {
  auto name = [&] {
    size_t n = 0;
    while (n < rule.size() && std::isalpha(static_cast<unsigned char>(rule[n]))) ++n;
    rule.remove_prefix(n);
    return n >= 3;
  };
  auto number = [&](long& value) {
    const char* start = rule.data();
    char* end = nullptr;
    value = std::strtol(start, &end, 10);
    rule.remove_prefix(static_cast<size_t>(end - start));
    return end != start;
  };
  auto date = [&](SYSTEMTIME& when) {
    long month = 0, week = 0, day = 0, hour = 2;
    if (!rule.starts_with(",M")) return false;
    rule.remove_prefix(2);
    if (!number(month) || !rule.starts_with('.')) return false;
    rule.remove_prefix(1);
    if (!number(week) || !rule.starts_with('.')) return false;
    rule.remove_prefix(1);
    if (!number(day)) return false;
    if (rule.starts_with('/')) {
      rule.remove_prefix(1);
      if (!number(hour)) return false;
    }
    when = SYSTEMTIME{};
    when.wMonth = static_cast<WORD>(month);
    when.wDay = static_cast<WORD>(week);
    when.wDayOfWeek = static_cast<WORD>(day);
    when.wHour = static_cast<WORD>(hour);
    return true;
  };
  TIME_ZONE_INFORMATION zone{};
  long standard = 0;
  if (!name() || !number(standard) || !name()) return std::nullopt;
  zone.Bias = standard * 60;
  zone.DaylightBias = -60;
  if (!date(zone.DaylightDate) || !date(zone.StandardDate) || !rule.empty()) {
    return std::nullopt;
  }
  return zone;
}

bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wMonth == b.wMonth && a.wDay == b.wDay && a.wDayOfWeek == b.wDayOfWeek &&
         a.wHour == b.wHour && a.wMinute == b.wMinute;
}

}  // namespace

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
  const std::string_view rule = zone;
  if (rule.find(',') == std::string_view::npos) {
    ::_putenv_s("TZ", zone);
    ::_tzset();
    return;
  }
  // An empty TZ lets the C runtime follow the system's zone.
  ::_putenv_s("TZ", "");
  ::_tzset();
  const std::optional<TIME_ZONE_INFORMATION> wanted = FromPosixRule(rule);
  TIME_ZONE_INFORMATION system{};
  const bool known = GetTimeZoneInformation(&system) != TIME_ZONE_ID_INVALID;
  if (!wanted || !known || system.Bias != wanted->Bias ||
      system.StandardBias != wanted->StandardBias ||
      system.DaylightBias != wanted->DaylightBias ||
      !SameDate(system.DaylightDate, wanted->DaylightDate) ||
      !SameDate(system.StandardDate, wanted->StandardDate)) {
    unavailable_ = std::string("the system's time zone is not \"") + zone +
                   "\": Windows takes daylight-saving rules only from its own zone "
                   "database, not from a program";
  }
}

ScopedTimeZone::~ScopedTimeZone() {
  ::_putenv_s("TZ", hadOld_ ? old_.c_str() : "");
  ::_tzset();
}

void SetLastWriteTime(const std::filesystem::path& entry,
                      std::filesystem::file_time_type time) {
  // A folder opens only with backup semantics.
  const HANDLE handle = CreateFileW(entry.c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    throw std::runtime_error("cannot open " + entry.string());
  // FILETIME counts 100 ns from 1601.
  using Ticks = std::chrono::duration<long long, std::ratio<1, 10000000>>;
  constexpr long long kFrom1601To1970 = 116444736000000000LL;
  const auto ticks = static_cast<unsigned long long>(
      std::chrono::duration_cast<Ticks>(
          std::chrono::file_clock::to_sys(time).time_since_epoch())
          .count() +
      kFrom1601To1970);
  FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  const BOOL done = SetFileTime(handle, nullptr, nullptr, &written);
  CloseHandle(handle);
  if (!done) throw std::runtime_error("cannot set the time of " + entry.string());
}

std::string Gb18030Unavailable() {
  if (IsValidCodePage(54936)) return {};
  return "this Windows has no code page 54936 (GB18030; wine 8 lacks it), so text goes "
         "through code page 936 alone";
}

}  // namespace tavrel::test
