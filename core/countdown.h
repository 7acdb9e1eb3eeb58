// The countdown: remaining seconds from the clock, their split into the four
// padded texts the face shows, and the count that ticks once a second.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// Whole seconds from `now` to the local date-time written in `target`, 0
// once it has passed. No value when the target is no date. Seconds are 64
// bits: a target thousands of years ahead still counts.
std::optional<std::int64_t> RemainingSeconds(std::time_t now, std::string_view target);

// The same for a target already turned into an instant.
std::int64_t RemainingSeconds(std::time_t now, std::time_t target);

// Days ("000" and longer), hours, minutes, seconds ("00").
using CountdownTexts = std::array<std::string, 4>;

CountdownTexts SplitCountdown(std::int64_t remaining);

enum class TickResult {
  Counting,
  // The clock disagreed with the count (a paused machine, a late timer, a
  // changed clock): the count now follows the clock.
  Corrected,
  Ended,
};

// The count the face shows: the target instant and the seconds shown. The
// face's four texts are only its split, so a tick takes one second off and
// the borrow from the highest unit that has something follows.
class Countdown {
 public:
  // Meets the clock: counts from `now` to `target`. Without a target (the
  // event has no date) the count rests at zero and never ends.
  void Start(std::time_t now, std::optional<std::time_t> target);

  // One timer event at `now`. The end is reached at the tick that finds the
  // count already at zero, one tick after the face showed four zeros; the
  // count then stays as it is. Otherwise one second goes, and where the
  // clock disagrees the clock's count is taken.
  TickResult Tick(std::time_t now);

  std::int64_t Seconds() const { return shown_; }
  bool HasTarget() const { return target_.has_value(); }
  CountdownTexts Texts() const { return SplitCountdown(shown_); }

 private:
  std::optional<std::time_t> target_;
  std::int64_t shown_ = 0;
};

}  // namespace tavrel
