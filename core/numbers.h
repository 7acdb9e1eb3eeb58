// Number texts: the strict and lenient conversions, the padded display
// formats and the number line form of the data files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// The decimal separator the user chose for the system, which a number line
// of a data file is written with: on POSIX systems the C library's locale
// (the Qt application sets it from the environment at start-up), on Windows
// the user's regional settings (the C library's locale there stays "C").
// "." where the system's separator is not a single ASCII character.
char SystemDecimalSeparator();

// Strict conversion: the whole text must be one number; blanks around it
// are allowed. Accepts "." and the system's separator as decimal point, an
// optional sign and an exponent. Anything else gives no value.
std::optional<double> StrictNumber(std::string_view text,
                                   char separator = SystemDecimalSeparator());
// As StrictNumber, then narrowed; fails when out of the type's range.
std::optional<float> StrictSingle(std::string_view text,
                                  char separator = SystemDecimalSeparator());
// Rounded half to even, as integer conversions of a number text round.
std::optional<std::int16_t> StrictInt16(std::string_view text,
                                        char separator = SystemDecimalSeparator());
std::optional<std::int32_t> StrictInt32(std::string_view text,
                                        char separator = SystemDecimalSeparator());
// "True"/"False" in any case, or a number (zero false, any other true).
std::optional<bool> StrictBoolean(std::string_view text,
                                  char separator = SystemDecimalSeparator());

// The separator a reader of a data file's number line passes: the strict
// conversions take "." always, and with this "," as well, whatever the
// locale, since a file saved where the decimal separator is a comma holds
// "40,5" and must read the same everywhere.
inline constexpr char kNumberLineSeparator = ',';

// Lenient conversion: the longest leading number ("12ab" is 12, "-3.5x" is
// -3.5), 0 when the text starts with none. Leading blanks are skipped. The
// point is always ".", whatever the locale. A number beyond a double's range
// is infinity with its sign; one too small for it is 0.
double LenientNumber(std::string_view text);

// Plain decimal text of a whole number, no blanks ("-1", "59", "1000").
std::string PlainInteger(std::int64_t value);

// Padded display: rounds halves away from zero, then writes at least
// `minDigits` digits with leading zeros ("000" is 3, "00" is 2, "0" is 1).
std::string FormatPadded(double value, int minDigits);

// Single-precision number as written to a data file, without the line end:
// a blank for zero or more, "-" below zero, the shortest decimal with at
// most 7 significant digits, then a blank: " 4500 ", "-150 ", " 827.5 ".
std::string NumberLineText(float value, char separator = SystemDecimalSeparator());

// Number texts for fields that show a number as typed, always with ".":
// the shortest plain decimal that gives `value` back, without blanks or an
// exponent ("3355443", "0.5", "-2.25").
std::string PlainDecimal(double value);
// Rounded to a whole number, halves away from zero, never "-0".
std::string WholeText(double value);
// The number line form without its blanks: at most 7 significant digits.
std::string SingleText(float value);

// red + 256 green + 65536 blue.
constexpr std::int32_t ColourValue(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}

}  // namespace tavrel
