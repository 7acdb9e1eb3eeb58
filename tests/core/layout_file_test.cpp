#include "core/layout_file.h"

#include <gtest/gtest.h>

#include "core/encoding.h"
#include "core/numbers.h"
#include "test_files.h"

namespace tavrel {
namespace {

// A layout as the program writes it: module m at (100 m, 50 m), 12 pt.
std::string LayoutBytes(const std::string& soundPath = "C:\\a.wav",
                        const std::string& soundMode = "1") {
  std::string bytes;
  for (int m = 0; m < kModuleCount; ++m) {
    bytes += " " + std::to_string(100 * m) + " \r\n " + std::to_string(50 * m) +
             " \r\n 12 \r\nDejaVu Sans\r\nTrue\r\nFalse\r\n";
  }
  bytes += "1\r\n";
  for (int m = 0; m < kModuleCount; ++m) {
    bytes += m == 2 ? "255\r\n0\r\n255\r\n" : "007\r\n128\r\n255\r\n";
  }
  return bytes + "-2\r\n" + soundPath + "\r\n" + soundMode + "\r\n";
}

TEST(LayoutFile, ReadsEveryLineIntoItsField) {
  test::TempDir dir;
  dir.Write("Setting.ini", LayoutBytes());
  auto read = ReadLayoutFile(dir.path(), LayoutLines::All);
  ASSERT_TRUE(read.ok());
  const LayoutSettings& s = read.value();
  EXPECT_EQ(s.styles[3].left, " 300 ");
  EXPECT_EQ(s.styles[3].top, " 150 ");
  EXPECT_EQ(s.styles[4].fontName, "DejaVu Sans");
  EXPECT_EQ(s.colours[2].red, "255");
  EXPECT_EQ(s.colours[4].red, "007");
  EXPECT_EQ(s.centre, "1");
  EXPECT_EQ(s.zOrder, "-2");
  EXPECT_EQ(s.soundPath, "C:\\a.wav");
  EXPECT_EQ(s.soundMode, "1");

  auto values = ParseLayout(s);
  ASSERT_TRUE(values.ok()) << values.error().Describe();
  EXPECT_EQ(values.value().styles[3].left, 300);
  EXPECT_TRUE(values.value().styles[0].bold);
  EXPECT_FALSE(values.value().styles[0].italic);
  EXPECT_EQ(values.value().colours[0].colour, 7 + 128 * 256 + 255 * 65536);
  EXPECT_FALSE(values.value().colours[0].magenta);
  EXPECT_TRUE(values.value().colours[2].magenta);
  EXPECT_TRUE(values.value().centred);
  EXPECT_EQ(values.value().zOrder, -2);
}

TEST(LayoutFile, ResetReadsFortySevenLinesAndKeepsTheHeldSound) {
  test::TempDir dir;
  dir.Write("Setting.ini", LayoutBytes().substr(0, LayoutBytes().rfind("C:")));
  LayoutSettings held;
  held.soundPath = "/home/u/new.wav";
  held.soundMode = "2";
  EXPECT_FALSE(ReadLayoutFile(dir.path(), LayoutLines::All).ok());
  auto reset = ReadLayoutFile(dir.path(), LayoutLines::WithoutSound, held);
  ASSERT_TRUE(reset.ok());
  EXPECT_EQ(reset.value().zOrder, "-2");
  EXPECT_EQ(reset.value().soundPath, "/home/u/new.wav");
  EXPECT_EQ(reset.value().soundMode, "2");
}

TEST(LayoutFile, WritesStylesInLineFormsAndTheRestAsHeld) {
  test::TempDir dir;
  // Hand-written numbers without the blanks read the same as written ones.
  std::string handWritten = LayoutBytes();
  handWritten.replace(0, 3, "120");
  dir.Write("Setting.ini", handWritten);
  auto read = ReadLayoutFile(dir.path(), LayoutLines::All);
  ASSERT_TRUE(read.ok());
  auto values = ParseLayout(read.value());
  ASSERT_TRUE(values.ok());
  EXPECT_EQ(values.value().styles[0].left, 120);

  auto styles = values.value().styles;
  styles[0].left = 0;  // back to what LayoutBytes holds
  styles[4].fontName = Utf8ToAnsi("宋体");
  styles[4].left = 827.5f;
  ASSERT_TRUE(WriteLayoutFile(dir.path(), styles, read.value()).ok());

  std::string expected = LayoutBytes();
  expected.replace(expected.find(" 400 "), 5, " 827.5 ");
  size_t name = expected.find("DejaVu Sans", expected.find(" 827.5 "));
  expected.replace(name, 11, "\xCB\xCE\xCC\xE5");
  EXPECT_EQ(dir.Read("Setting.ini"), expected);

  auto again = ReadLayoutFile(dir.path(), LayoutLines::All);
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(AnsiToUtf8(again.value().styles[4].fontName), "宋体");
}

TEST(LayoutFile, NamesTheFirstLineThatDoesNotConvert) {
  struct Case {
    const char* name;
    int line;
    std::string text;
  };
  const Case cases[] = {
      {"left", StyleLine(2, 0), "abc"},
      {"font size", StyleLine(4, 2), ""},
      {"bold", StyleLine(1, 4), "bold"},
      {"italic", StyleLine(0, 5), "maybe"},
      {"centre", kCentreLine, "x"},
      {"colour above 255", ColourLine(3, 1), "256"},
      {"negative colour", ColourLine(0, 0), "-1"},
      {"colour text", ColourLine(4, 2), "blue"},
      {"z-order", kZOrderLine, "top"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    std::string bytes = LayoutBytes();
    size_t start = 0;
    for (int line = 1; line < c.line; ++line) start = bytes.find("\r\n", start) + 2;
    bytes.replace(start, bytes.find("\r\n", start) - start, c.text);
    dir.Write("setting.ini", bytes);
    auto read = ReadLayoutFile(dir.path(), LayoutLines::All);
    ASSERT_TRUE(read.ok()) << c.name;
    auto values = ParseLayout(read.value());
    ASSERT_FALSE(values.ok()) << c.name;
    EXPECT_EQ(values.error().line, c.line) << c.name;
    EXPECT_EQ(values.error().found, c.text) << c.name;
  }
}

// A layout saved where the decimal separator is a comma reads the same
// under any locale (the tests run in the C locale, whose point is ".").
TEST(LayoutFile, NumberLinesTakeADecimalCommaWhateverTheLocale) {
  struct Case {
    int line;
    std::string text;
  };
  const Case cases[] = {
      {StyleLine(0, 0), " 40,5 "}, {StyleLine(1, 1), "-7,25 "},
      {StyleLine(4, 2), " 10,5 "}, {StyleLine(2, 4), "1,0"},
      {kCentreLine, "1,0"},        {ColourLine(1, 0), "7,0"},
      {kZOrderLine, "-2,0"},
  };
  std::string bytes = LayoutBytes();
  for (const Case& c : cases) {
    size_t start = 0;
    for (int line = 1; line < c.line; ++line) start = bytes.find("\r\n", start) + 2;
    bytes.replace(start, bytes.find("\r\n", start) - start, c.text);
  }
  test::TempDir dir;
  dir.Write("Setting.ini", bytes);
  auto read = ReadLayoutFile(dir.path(), LayoutLines::All);
  ASSERT_TRUE(read.ok());
  auto values = ParseLayout(read.value());
  ASSERT_TRUE(values.ok()) << values.error().Describe();
  EXPECT_EQ(values.value().styles[0].left, 40.5f);
  EXPECT_EQ(values.value().styles[1].top, -7.25f);
  EXPECT_EQ(values.value().styles[4].fontSize, 10.5f);
  EXPECT_TRUE(values.value().styles[2].bold);
  EXPECT_TRUE(values.value().centred);
  EXPECT_EQ(values.value().colours[1].colour, ColourValue(7, 128, 255));
  EXPECT_EQ(values.value().zOrder, -2);
}

TEST(LayoutFile, MagentaIsExactlyTwoFiftyFiveZeroTwoFiftyFive) {
  LayoutSettings s;
  for (auto& style : s.styles) style = {"0", "0", "9", "f", "False", "False"};
  s.centre = "0";
  s.zOrder = "-1";
  s.colours = {ModuleColour{"255", "0", "255"},
               {"255.0", " 0 ", "255"},
               {"255", "1", "255"},
               {"255.4", "0", "255"},
               {"0", "0", "0"}};
  auto values = ParseLayout(s);
  ASSERT_TRUE(values.ok());
  const bool expected[] = {true, true, false, false, false};
  for (int m = 0; m < kModuleCount; ++m) {
    EXPECT_EQ(values.value().colours[m].magenta, expected[m]) << m;
  }
}

}  // namespace
}  // namespace tavrel
