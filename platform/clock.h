// The present time, as a service so that tests can set and advance it.
#pragma once

#include <chrono>
#include <ctime>

namespace tavrel {

class Clock {
 public:
  // Milliseconds since 1970: a count in nanoseconds, the system clock's own,
  // runs out in the year 2262, and a machine's clock can be set past that.
  using TimePoint =
      std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;
  virtual ~Clock() = default;
  // Shared by reference: a copy would slice the implementation away.
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual TimePoint Now() const = 0;

  // The present whole second, as the countdown counts.
  std::time_t Seconds() const {
    // Counted from the same 1970 as time_t, without passing through the
    // system clock's nanoseconds.
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(Now()).time_since_epoch().count());
  }

 protected:
  Clock() = default;
};

}  // namespace tavrel
