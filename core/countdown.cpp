#include "core/countdown.h"

#include <limits>

#include "core/date_time.h"
#include "core/numbers.h"

namespace tavrel {

std::optional<std::int32_t> RemainingSeconds(std::time_t now, std::string_view target) {
  auto when = ParseDateTime(target);
  if (!when) return std::nullopt;
  return RemainingSeconds(now, LocalToInstant(*when));
}

std::int32_t RemainingSeconds(std::time_t now, std::time_t target) {
  // Both are instants, so the difference is real elapsed time even across
  // a daylight-saving change.
  long long seconds = static_cast<long long>(target) - static_cast<long long>(now);
  if (seconds < 0) return 0;
  constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(seconds > kMax ? kMax : seconds);
}

CountdownTexts SplitCountdown(std::int32_t remaining) {
  return {FormatPadded(remaining / 86400, 3), FormatPadded(remaining % 86400 / 3600, 2),
          FormatPadded(remaining % 3600 / 60, 2), FormatPadded(remaining % 60, 2)};
}

std::int64_t TotalSeconds(const CountdownTexts& texts) {
  std::int64_t total = 0;
  for (int unit = 0; unit < 4; ++unit) {
    static constexpr std::int64_t kSeconds[] = {86400, 3600, 60, 1};
    total +=
        static_cast<std::int64_t>(StrictNumber(texts[unit]).value_or(0)) * kSeconds[unit];
  }
  return total;
}

TickResult Tick(CountdownTexts& texts) {
  double d = StrictNumber(texts[0]).value_or(0);
  double h = StrictNumber(texts[1]).value_or(0);
  double m = StrictNumber(texts[2]).value_or(0);
  double s = StrictNumber(texts[3]).value_or(0);
  if (d == 0 && h == 0 && m == 0 && s == 0) return TickResult::Ended;

  s -= 1;
  // Borrow only as far up as the highest unit that has something to give.
  const int depth = d >= 1 ? 3 : h >= 1 ? 2 : m >= 1 ? 1 : 0;
  if (depth >= 1 && s < 0) {
    s += 60;
    m -= 1;
  }
  if (depth >= 2 && m < 0) {
    m += 60;
    h -= 1;
  }
  if (depth >= 3 && h < 0) {
    h += 24;
    d -= 1;
  }
  texts = {FormatPadded(d, 3), FormatPadded(h, 2), FormatPadded(m, 2),
           FormatPadded(s, 2)};
  return TickResult::Counting;
}

}  // namespace tavrel
