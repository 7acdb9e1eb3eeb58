#include <cstdlib>
#include <string_view>

#include "core/countdown.h"
#include "core/date_time.h"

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
  }
  auto seconds = RemainingSeconds(1800000000, text);
  if (seconds.has_value() != when.has_value() || (seconds && *seconds < 0)) {
    std::abort();
  }
  return 0;
}
