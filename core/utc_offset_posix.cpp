#include "core/utc_offset.h"

namespace tavrel {

long UtcOffsetAt(std::time_t instant) {
  std::tm local{};
  localtime_r(&instant, &local);
  return local.tm_gmtoff;
}

}  // namespace tavrel
