// The countdown: remaining seconds from the clock, their split into the four
// padded texts the face shows, and the once-a-second tick on those texts.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// Whole seconds from `now` to the local date-time written in `target`,
// 0 once it has passed, at most 2^31 - 1 (about 68 years). No value when the
// target is no date.
std::optional<std::int32_t> RemainingSeconds(std::time_t now, std::string_view target);

// The same for a target already turned into an instant.
std::int32_t RemainingSeconds(std::time_t now, std::time_t target);

// Days ("000" and longer), hours, minutes, seconds ("00").
using CountdownTexts = std::array<std::string, 4>;

CountdownTexts SplitCountdown(std::int32_t remaining);

// Days, hours, minutes and seconds of the texts together, in seconds.
std::int64_t TotalSeconds(const CountdownTexts& texts);

enum class TickResult { Counting, Ended };

// One second off the four texts, borrowing from the highest unit that is at
// least 1. When all four read zero the end is reached and nothing changes.
// The texts are the state (the face's labels hold them); one that is not a
// number counts as zero.
TickResult Tick(CountdownTexts& texts);

}  // namespace tavrel
