#include "core/countdown.h"

#include "core/date_time.h"
#include "core/numbers.h"

namespace tavrel {

std::optional<std::int64_t> RemainingSeconds(std::time_t now, std::string_view target) {
  auto when = ParseDateTime(target);
  if (!when) return std::nullopt;
  return RemainingSeconds(now, LocalToInstant(*when));
}

std::int64_t RemainingSeconds(std::time_t now, std::time_t target) {
  // Both are instants, so the difference is real elapsed time even across
  // a daylight-saving change.
  const std::int64_t seconds =
      static_cast<std::int64_t>(target) - static_cast<std::int64_t>(now);
  return seconds < 0 ? 0 : seconds;
}

CountdownTexts SplitCountdown(std::int64_t remaining) {
  // Doubles hold every whole number up to 2^53 exactly, far past any count.
  auto padded = [](std::int64_t value, int digits) {
    return FormatPadded(static_cast<double>(value), digits);
  };
  return {padded(remaining / 86400, 3), padded(remaining % 86400 / 3600, 2),
          padded(remaining % 3600 / 60, 2), padded(remaining % 60, 2)};
}

void Countdown::Start(std::time_t now, std::optional<std::time_t> target) {
  target_ = target;
  shown_ = target ? RemainingSeconds(now, *target) : 0;
}

TickResult Countdown::Tick(std::time_t now) {
  if (!target_) return TickResult::Counting;
  if (shown_ == 0) return TickResult::Ended;
  --shown_;
  const std::int64_t remaining = RemainingSeconds(now, *target_);
  if (remaining == shown_) return TickResult::Counting;
  shown_ = remaining;
  return TickResult::Corrected;
}

}  // namespace tavrel
