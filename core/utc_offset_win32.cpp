#include <time.h>

#include "core/utc_offset.h"

namespace tavrel {
namespace {

// The Windows C runtime converts only instants from 1970 to the year 3000.
// The zone's rules repeat with the Gregorian calendar every 400 years, so an
// instant outside is moved by whole cycles into that range first.
constexpr std::time_t kCycle = 146097LL * 86400;
constexpr std::time_t kFirst = 86400;  // a day in: every zone is past 1970
constexpr std::time_t kLast = kFirst + kCycle;

}  // namespace

long UtcOffsetAt(std::time_t instant) {
  __time64_t probe = instant;
  if (probe < kFirst) probe += ((kFirst - probe) / kCycle + 1) * kCycle;
  if (probe >= kLast) probe -= ((probe - kLast) / kCycle + 1) * kCycle;
  std::tm local{};
  if (_localtime64_s(&local, &probe) != 0) return 0;
  // The local fields read as UTC give the wall clock's lead over UTC.
  return static_cast<long>(_mkgmtime64(&local) - probe);
}

}  // namespace tavrel
