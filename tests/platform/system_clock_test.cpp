// The system clock as the widget reads it, against the C library's own
// whole seconds. Run once as the machine's clock stands, and once under
// faketime with a clock set past the year 2262, where a count in
// nanoseconds no longer fits.
#include "platform/qt/system_clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tavrel {
namespace {

TEST(SystemClock, ReadsTheSecondsTheSystemReports) {
  const std::time_t before = std::time(nullptr);
  const std::time_t read = SystemClock().Seconds();
  const std::time_t after = std::time(nullptr);
  EXPECT_LE(before, read);
  EXPECT_LE(read, after);
}

}  // namespace
}  // namespace tavrel
