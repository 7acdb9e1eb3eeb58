// The present time, as a service so that tests can set and advance it.
#pragma once

#include <ctime>

namespace tavrel {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::time_t Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::time_t Now() const override;
};

}  // namespace tavrel
