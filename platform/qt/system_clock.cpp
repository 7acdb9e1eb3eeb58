#include "platform/qt/system_clock.h"

#include <QDateTime>

namespace tavrel {

Clock::TimePoint SystemClock::Now() const {
  // In milliseconds from the start: the standard clock's now() counts in
  // nanoseconds, which overflow for a clock set past the year 2262.
  return TimePoint(std::chrono::milliseconds(QDateTime::currentMSecsSinceEpoch()));
}

}  // namespace tavrel
