// The local time zone's offset from UTC at an instant, through the C
// runtime's thread-safe local-time call of each system.
#pragma once

#include <ctime>

namespace tavrel {

// Seconds east of UTC in force at `instant` (3600 for UTC+1).
long UtcOffsetAt(std::time_t instant);

}  // namespace tavrel
