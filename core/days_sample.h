// The days the designer's preview shows: as wide as the face will show the
// event's own count, so that the user sees the room the days need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrel {

// `design` (the preview's sample, "365") while the event's whole days have no
// more digits; the days themselves when they have more.
std::string DaysSample(std::string_view design, std::int64_t remainingSeconds);

}  // namespace tavrel
