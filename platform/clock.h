// The present time, as a service so that tests can set and advance it.
#pragma once

#include <chrono>
#include <ctime>

namespace tavrel {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~Clock() = default;
  // Shared by reference: a copy would slice the implementation away.
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual TimePoint Now() const = 0;

  // The present whole second, as the countdown counts.
  std::time_t Seconds() const {
    return std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(Now()));
  }

 protected:
  Clock() = default;
};

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override;
};

}  // namespace tavrel
