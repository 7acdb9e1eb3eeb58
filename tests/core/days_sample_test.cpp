#include "core/days_sample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace tavrel {
namespace {

TEST(DaysSample, TheDesignsSampleUnlessTheEventsDaysHaveMoreDigits) {
  constexpr std::int64_t kDay = 86400;
  const std::pair<std::int64_t, std::string> cases[] = {
      {0, "365"},
      {-1, "365"},
      {12 * kDay, "365"},
      {999 * kDay + kDay - 1, "365"},
      {1000 * kDay, "1000"},
      {1478 * kDay + 3600, "1478"},
      {std::numeric_limits<std::int32_t>::max(), "24855"},
      {99999 * kDay + kDay - 1, "99999"},
      {2932896LL * kDay, "2932896"},  // 9999-12-31 seen from 1970
  };
  for (const auto& [seconds, sample] : cases) {
    EXPECT_EQ(DaysSample("365", seconds), sample) << seconds;
  }
}

}  // namespace
}  // namespace tavrel
