#include "core/days_sample.h"

#include "core/numbers.h"

namespace tavrel {

std::string DaysSample(std::string_view design, std::int64_t remainingSeconds) {
  constexpr std::int64_t kSecondsPerDay = 86400;
  std::string days = PlainInteger(remainingSeconds / kSecondsPerDay);
  return days.size() > design.size() ? days : std::string(design);
}

}  // namespace tavrel
