#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return lower(x) == lower(y);
  });
}

// Length of the number at the start of `text` (sign, digits with at most
// one point, exponent), 0 when there is none. Writes the number with "." as
// point into `normal` for from_chars.
size_t ScanNumber(std::string_view text, char separator, std::string& normal) {
  size_t i = 0;
  normal.clear();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      digits = true;
      normal += c;
    } else if (!point && (c == '.' || c == separator)) {
      point = true;
      normal += '.';
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      exponent += text[j];
      ++j;
    }
    size_t start = j;
    while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
    if (j > start) {
      normal += exponent;
      i = j;
    }
  }
  return i;
}

std::optional<double> ParseNormal(const std::string& normal) {
  double value = 0;
  const char* first = normal.data();
  const char* last = first + normal.size();
  // from_chars takes no "+" and reads "-" itself; ".5" and "5." are fine.
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Whether a number from_chars found out of a double's range is too large
// rather than too small: the place of its first non-zero digit, moved by
// the written exponent, is above the units. Range errors happen only
// hundreds of places away from the units, so this sign is exact.
bool BeyondTheLargest(std::string_view normal) {
  const size_t e = normal.find('e');
  long long place = 0;
  if (e != std::string_view::npos) {
    std::string_view written = normal.substr(e + 1);
    const bool negative = !written.empty() && written.front() == '-';
    if (!written.empty() && (written.front() == '-' || written.front() == '+')) {
      written.remove_prefix(1);
    }
    // Saturates: a thousand-digit exponent is as far out of range.
    for (char digit : written) place = std::min(place * 10 + (digit - '0'), 1LL << 40);
    if (negative) place = -place;
  }
  std::string_view digits = normal.substr(0, e);
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  const size_t point = std::min(digits.find('.'), digits.size());
  const size_t first = digits.find_first_not_of("0.");
  if (first == std::string_view::npos) return false;  // zero is in range
  // Digits before the point count up from the units, those after it down.
  place += first < point ? static_cast<long long>(point - first) - 1
                         : -static_cast<long long>(first - point);
  return place > 0;
}

template <typename Int>
std::optional<Int> StrictInteger(std::string_view text, char separator) {
  auto number = StrictNumber(text, separator);
  if (!number) return std::nullopt;
  double rounded = std::nearbyint(*number);  // default mode: half to even
  if (rounded < std::numeric_limits<Int>::min() ||
      rounded > std::numeric_limits<Int>::max()) {
    return std::nullopt;
  }
  return static_cast<Int>(rounded);
}

}  // namespace

std::optional<double> StrictNumber(std::string_view text, char separator) {
  text = Trim(text);
  std::string normal;
  size_t length = ScanNumber(text, separator, normal);
  if (length == 0 || length != text.size()) return std::nullopt;
  return ParseNormal(normal);
}

std::optional<float> StrictSingle(std::string_view text, char separator) {
  auto number = StrictNumber(text, separator);
  if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
    return std::nullopt;
  }
  return static_cast<float>(*number);
}

std::optional<std::int16_t> StrictInt16(std::string_view text, char separator) {
  return StrictInteger<std::int16_t>(text, separator);
}

std::optional<std::int32_t> StrictInt32(std::string_view text, char separator) {
  return StrictInteger<std::int32_t>(text, separator);
}

std::optional<bool> StrictBoolean(std::string_view text, char separator) {
  std::string_view word = Trim(text);
  if (EqualsIgnoringCase(word, "True")) return true;
  if (EqualsIgnoringCase(word, "False")) return false;
  auto number = StrictNumber(word, separator);
  if (!number) return std::nullopt;
  return *number != 0;
}

double LenientNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  std::string normal;
  if (ScanNumber(text, '.', normal) == 0) return 0;
  if (auto value = ParseNormal(normal)) return *value;
  // Out of range: a pasted run of hundreds of digits is still a large
  // number, and a rule that caps a value must see it as one.
  if (!BeyondTheLargest(normal)) return 0;
  const double huge = std::numeric_limits<double>::infinity();
  return normal.front() == '-' ? -huge : huge;
}

std::string PlainInteger(std::int64_t value) { return std::to_string(value); }

std::string FormatPadded(double value, int minDigits) {
  double rounded = std::round(value);  // halves away from zero
  std::string digits = std::to_string(static_cast<long long>(std::fabs(rounded)));
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  }
  return rounded < 0 ? "-" + digits : digits;
}

std::string NumberLineText(float value, char separator) {
  if (value == 0 || !std::isfinite(value)) return " 0 ";
  // The fewest significant digits (at most 7) that give the value back.
  char buffer[32];
  char* end = buffer;
  for (int precision = 0; precision < 7; ++precision) {
    end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                        std::chars_format::scientific, precision)
              .ptr;
    float back = 0;
    std::from_chars(buffer, end, back);
    if (back == std::fabs(value)) break;
  }
  // buffer holds d[.ddd]e±XX: take the digits and the exponent apart.
  std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
  size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (IsDigit(c)) digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  std::string_view exponentText = scientific.substr(e + 1);
  if (!exponentText.empty() && exponentText.front() == '+') {
    exponentText.remove_prefix(1);
  }
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(),
                  exponent);

  std::string plain;
  int count = static_cast<int>(digits.size());
  if (exponent < 0) {
    plain = "0";
    plain += separator;
    plain.append(static_cast<size_t>(-exponent - 1), '0');
    plain += digits;
  } else if (exponent + 1 >= count) {
    plain = digits;
    plain.append(static_cast<size_t>(exponent + 1 - count), '0');
  } else {
    plain = digits.substr(0, static_cast<size_t>(exponent + 1));
    plain += separator;
    plain += digits.substr(static_cast<size_t>(exponent + 1));
  }
  return (value < 0 ? "-" : " ") + plain + " ";
}

std::string PlainDecimal(double value) {
  // Fixed notation of a double needs at most 309 digits before the point.
  std::array<char, 400> buffer{};
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                            std::chars_format::fixed)
                  .ptr;
  return std::string(buffer.data(), end);
}

std::string WholeText(double value) {
  const double rounded = std::round(value);
  return PlainDecimal(rounded == 0 ? 0 : rounded);
}

std::string SingleText(float value) {
  std::string text = NumberLineText(value, '.');
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace tavrel
