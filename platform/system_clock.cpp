#include "platform/clock.h"

namespace tavrel {

std::time_t SystemClock::Now() const { return std::time(nullptr); }

}  // namespace tavrel
