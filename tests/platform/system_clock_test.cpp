// The system clock as the widget reads it, against the C library's own
// whole seconds. Run once as the machine's clock stands, and once under
// faketime with a clock set past the year 2262, where a count in
// nanoseconds no longer fits.
#include "platform/qt/system_clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <ctime>

namespace tavrel {
namespace {

// The real-time clock's whole seconds. Not time(): Linux serves that from a
// coarser clock that may still show the last second for a moment after the
// real-time clock has begun the next.
std::time_t RealTimeSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

TEST(SystemClock, ReadsTheSecondsTheSystemReports) {
  const std::time_t before = RealTimeSeconds();
  const std::time_t read = SystemClock().Seconds();
  const std::time_t after = RealTimeSeconds();
  EXPECT_LE(before, read);
  EXPECT_LE(read, after);
}

}  // namespace
}  // namespace tavrel
