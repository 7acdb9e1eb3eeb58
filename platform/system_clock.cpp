#include "platform/clock.h"

namespace tavrel {

Clock::TimePoint SystemClock::Now() const { return std::chrono::system_clock::now(); }

}  // namespace tavrel
