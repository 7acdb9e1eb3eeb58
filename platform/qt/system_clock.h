// The machine's clock, read through Qt in milliseconds.
#pragma once

#include "platform/clock.h"

namespace tavrel {

class SystemClock final : public Clock {
 public:
  TimePoint Now() const override;
};

}  // namespace tavrel
