#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tavrel {
namespace {

struct StrictCase {
  const char* text;
  std::optional<double> value;
};

TEST(StrictNumber, AcceptsWholeNumbersWithBlanksAround) {
  const StrictCase cases[] = {
      {" 4500 ", 4500},
      {"-150 ", -150},
      {" 827.5 ", 827.5},
      {"120", 120},
      {"\t7\t", 7},
      {"+3", 3},
      {".5", 0.5},
      {"5.", 5},
      {"1e3", 1000},
      {"2.5E-1", 0.25},
      {"007", 7},
      {"-0", 0},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"abc", std::nullopt},
      {"12ab", std::nullopt},
      {"1 2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1e", std::nullopt},
      {"1e999", std::nullopt},
      {"True", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrictNumber(c.text, '.'), c.value) << '"' << c.text << '"';
  }
}

TEST(StrictNumber, TakesTheSystemSeparatorAsWellAsThePoint) {
  EXPECT_EQ(StrictNumber(" 827,5 ", ','), 827.5);
  EXPECT_EQ(StrictNumber(" 827.5 ", ','), 827.5);
  EXPECT_EQ(StrictNumber("827,5", '.'), std::nullopt);
}

TEST(StrictConversions, NarrowAndRoundHalfToEven) {
  EXPECT_EQ(StrictSingle("827.5", '.'), 827.5f);
  EXPECT_EQ(StrictSingle("1e39", '.'), std::nullopt);
  EXPECT_EQ(StrictInt16("255", '.'), 255);
  EXPECT_EQ(StrictInt16("2.5", '.'), 2);
  EXPECT_EQ(StrictInt16("3.5", '.'), 4);
  EXPECT_EQ(StrictInt16("32767", '.'), 32767);
  EXPECT_EQ(StrictInt16("32768", '.'), std::nullopt);
  EXPECT_EQ(StrictInt32("-2", '.'), -2);
  EXPECT_EQ(StrictInt32("2147483648", '.'), std::nullopt);
  EXPECT_EQ(StrictInt32("x", '.'), std::nullopt);
}

TEST(StrictBoolean, TakesWordsInAnyCaseAndNumbers) {
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"True", true},   {"False", false},      {" true ", true},
      {"FALSE", false}, {"0", false},          {"-1", true},
      {"2.5", true},    {"yes", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(StrictBoolean(text, '.'), value) << '"' << text << '"';
  }
}

TEST(LenientNumber, ReadsTheLongestLeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"12ab", 12},   {"  -3.5x", -3.5}, {"abc", 0}, {"", 0},  {"2026", 2026},
      {"1.2.3", 1.2}, {"1e2x", 100},     {"1e", 1},  {"-", 0}, {"08", 8},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(LenientNumber(text), value) << '"' << text << '"';
  }
}

// A pasted run of digits past a double's range is still a large number, so
// that a rule capping it sees one; a number too small for a double is 0.
TEST(LenientNumber, ReadsNumbersPastTheRangeAsInfinityOrZero) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::string digits310 = std::string(310, '9');
  const std::pair<std::string, double> cases[] = {
      {digits310, infinity},
      {"-" + digits310 + "x", -infinity},
      {"000" + digits310, infinity},
      {"1e400", infinity},
      {"0.001e312", infinity},
      {"1e99999999999999999999", infinity},
      {"1e-400", 0},
      {"0." + std::string(400, '0') + "1", 0},
      {digits310 + "e-700", 0},
      {"1" + std::string(320, '0') + "e-10", infinity},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(LenientNumber(text), value) << '"' << text.substr(0, 40) << '"';
  }
}

TEST(FormatPadded, PadsAndRoundsHalvesAwayFromZero) {
  const std::tuple<double, int, const char*> cases[] = {
      {0, 3, "000"},   {5, 3, "005"},  {365, 3, "365"}, {1000, 3, "1000"},
      {7, 2, "07"},    {59, 2, "59"},  {2.5, 1, "3"},   {3.5, 1, "4"},
      {-2.5, 1, "-3"}, {2.49, 1, "2"}, {-1, 2, "-01"},  {0.4, 2, "00"},
  };
  for (const auto& [value, digits, text] : cases) {
    EXPECT_EQ(FormatPadded(value, digits), text) << value << " " << digits;
  }
}

TEST(NumberLineText, PrintsTheShortestFormWithSignPlaceAndTrailingBlank) {
  const std::pair<float, const char*> cases[] = {
      {4500, " 4500 "},
      {-150, "-150 "},
      {827.5f, " 827.5 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {0.1f, " 0.1 "},
      {-0.05f, "-0.05 "},
      {1e7f, " 10000000 "},
      {123456789.f, " 123456800 "},
      {1.0f / 3, " 0.3333333 "},
      {16.5f, " 16.5 "},
      {1234567.f, " 1234567 "},
      {12345.67f, " 12345.67 "},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(NumberLineText(value, '.'), text) << value;
  }
  EXPECT_EQ(NumberLineText(827.5f, ','), " 827,5 ");
}

TEST(NumberLineText, ReadsBackThroughTheStrictConversion) {
  for (float value : {4500.f, -150.f, 827.5f, 0.1f, 12345.67f, -3.25f}) {
    EXPECT_EQ(StrictSingle(NumberLineText(value, '.'), '.'), value);
  }
}

TEST(FieldNumberTexts, ArePlainDecimalsWithThePointAndNoBlanks) {
  const std::pair<double, const char*> plain[] = {
      {3355443, "3355443"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {128, "128"},
      {1e20, "100000000000000000000"},
      {0, "0"},
      {1e-7, "0.0000001"},
  };
  for (const auto& [value, text] : plain) EXPECT_EQ(PlainDecimal(value), text) << value;

  const std::pair<double, const char*> whole[] = {
      {2.5, "3"}, {-2.5, "-3"},           {2.49, "2"}, {-0.4, "0"}, {-0.0, "0"},
      {0.5, "1"}, {3355443.4, "3355443"},
  };
  for (const auto& [value, text] : whole) EXPECT_EQ(WholeText(value), text) << value;

  // What the number line writes, less the blanks around it, whatever the
  // locale's separator.
  const std::pair<float, const char*> single[] = {
      {827.5f, "827.5"},       {-150, "-150"},          {0, "0"},           {0.1f, "0.1"},
      {12.34567f, "12.34567"}, {1.0f / 3, "0.3333333"}, {1e7f, "10000000"},
  };
  for (const auto& [value, text] : single) EXPECT_EQ(SingleText(value), text) << value;
}

TEST(ColourValue, CombinesComponents) {
  EXPECT_EQ(ColourValue(255, 0, 255), 16711935);
  EXPECT_EQ(ColourValue(1, 2, 3), 1 + 512 + 196608);
}

}  // namespace
}  // namespace tavrel
