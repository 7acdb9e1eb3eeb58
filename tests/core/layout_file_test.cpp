#include "core/layout_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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

// A shipped layout unlike LayoutBytes() in every line, so that a mended
// line shows where it came from.
LayoutSettings Shipped() {
  LayoutSettings s;
  for (auto& style : s.styles) style = {" 1 ", " 2 ", " 3 ", "S", "False", "True"};
  for (auto& colour : s.colours) colour = {"10", "20", "30"};
  s.centre = "0";
  s.zOrder = "-1";
  return s;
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

  const MendedLayout parsed = ParseLayout(s, Shipped());
  ASSERT_TRUE(parsed.mended.empty()) << parsed.mended.front().Describe();
  const LayoutValues& values = parsed.values;
  EXPECT_EQ(values.styles[3].left, 300);
  EXPECT_TRUE(values.styles[0].bold);
  EXPECT_FALSE(values.styles[0].italic);
  EXPECT_EQ(values.colours[0].colour, 7 + 128 * 256 + 255 * 65536);
  EXPECT_FALSE(values.colours[0].magenta);
  EXPECT_TRUE(values.colours[2].magenta);
  EXPECT_TRUE(values.centred);
  EXPECT_EQ(values.stacking, Stacking::Desktop);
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
  const MendedLayout parsed = ParseLayout(read.value(), Shipped());
  ASSERT_TRUE(parsed.mended.empty());
  EXPECT_EQ(parsed.values.styles[0].left, 120);
  // Unchanged, the hand-written line keeps its bytes.
  ASSERT_TRUE(WriteLayoutFile(dir.path(), parsed.values.styles, read.value()).ok());
  EXPECT_EQ(dir.Read("Setting.ini"), handWritten);

  auto styles = parsed.values.styles;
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

// `bytes` with its line `line` (1-based) replaced by `text`.
std::string WithLine(std::string bytes, int line, const std::string& text) {
  size_t start = 0;
  for (int l = 1; l < line; ++l) start = bytes.find("\r\n", start) + 2;
  return bytes.replace(start, bytes.find("\r\n", start) - start, text);
}

TEST(LayoutFile, ABadLineIsMendedAloneAndTheRestWrittenBackAsRead) {
  struct Case {
    const char* name;
    int line;
    std::string text;
    std::string used;  // what Shipped() holds there, or 255
  };
  const Case cases[] = {
      {"left", StyleLine(2, 0), "abc", " 1 "},
      {"top beyond a float", StyleLine(1, 1), "1" + std::string(39, '0'), " 2 "},
      {"font size", StyleLine(4, 2), "", " 3 "},
      {"bold", StyleLine(1, 4), "bold", "False"},
      {"italic", StyleLine(0, 5), "maybe", "True"},
      {"centre", kCentreLine, "x", "0"},
      {"colour above 255", ColourLine(3, 1), "300", "255"},
      {"colour just above 255", ColourLine(1, 0), "255.6", "255"},
      {"colour far above 255", ColourLine(2, 2), "1e40", "255"},
      {"negative colour", ColourLine(0, 0), "-1", "10"},
      {"colour text", ColourLine(4, 2), "blue", "30"},
      {"z-order", kZOrderLine, "top", "-1"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    const std::string user = WithLine(LayoutBytes(), c.line, c.text);
    dir.Write("Setting.ini", user);
    auto read = ReadLayoutFile(dir.path(), LayoutLines::All);
    ASSERT_TRUE(read.ok()) << c.name;
    const MendedLayout parsed = ParseLayout(read.value(), Shipped());
    ASSERT_EQ(parsed.mended.size(), 1u) << c.name;
    EXPECT_EQ(parsed.mended[0].error.line, c.line) << c.name;
    EXPECT_EQ(parsed.mended[0].error.found, c.text) << c.name;
    EXPECT_EQ(parsed.mended[0].usedInstead, c.used) << c.name;

    // Written back unchanged: every other line byte for byte.
    ASSERT_TRUE(WriteLayoutFile(dir.path(), parsed.values.styles, parsed.settings).ok());
    EXPECT_EQ(dir.Read("Setting.ini"), WithLine(user, c.line, c.used)) << c.name;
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
  const MendedLayout parsed = ParseLayout(read.value(), Shipped());
  ASSERT_TRUE(parsed.mended.empty()) << parsed.mended[0].Describe();
  const LayoutValues& values = parsed.values;
  EXPECT_EQ(values.styles[0].left, 40.5f);
  EXPECT_EQ(values.styles[1].top, -7.25f);
  EXPECT_EQ(values.styles[4].fontSize, 10.5f);
  EXPECT_TRUE(values.styles[2].bold);
  EXPECT_TRUE(values.centred);
  EXPECT_EQ(values.colours[1].colour, ColourValue(7, 128, 255));
  EXPECT_EQ(values.stacking, Stacking::Desktop);
}

TEST(LayoutFile, MendedValuesAndTheMessageNameEachBadLineInFileOrder) {
  std::string user = WithLine(LayoutBytes(), ColourLine(0, 0), "300");
  user = WithLine(user, StyleLine(0, 0), "far");
  auto read = ParseLayoutFile(user, LayoutLines::All, "Setting.ini");
  ASSERT_TRUE(read.ok());
  const MendedLayout parsed = ParseLayout(read.value(), Shipped());
  ASSERT_EQ(parsed.mended.size(), 2u);
  EXPECT_EQ(parsed.mended[0].Describe(),
            "文件“Setting.ini”第 1 行应为数字，实际为“far”，已改用“1”。");
  EXPECT_EQ(parsed.mended[1].Describe(),
            "文件“Setting.ini”第 32 行应为0 到 255 的整数，实际为“300”，已改用“255”。");
  EXPECT_EQ(parsed.values.styles[0].left, 1);
  EXPECT_EQ(parsed.values.colours[0].colour, 255 + 128 * 256 + 255 * 65536);
  // The lines that read are used as written.
  EXPECT_EQ(parsed.values.styles[0].top, 0);
  EXPECT_EQ(parsed.values.styles[3].left, 300);
  EXPECT_EQ(parsed.values.stacking, Stacking::Desktop);
}

TEST(LayoutFile, AFileThatCannotBeReadWholeGivesTheShippedLayout) {
  const std::string shipped = WithLine(LayoutBytes("", "0"), kZOrderLine, "-1");
  struct Case {
    const char* name;
    std::optional<std::string> bytes;
    ReadProblem problem;
  };
  const Case cases[] = {
      {"missing", std::nullopt, ReadProblem::Missing},
      {"short", LayoutBytes().substr(0, 200), ReadProblem::TooShort},
      {"UTF-16", Utf8ToUtf16File(LayoutBytes()), ReadProblem::Utf16Text},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    if (c.bytes) dir.Write("Setting.ini", *c.bytes);
    const LoadedLayout loaded = LoadLayout(dir.path(), shipped);
    ASSERT_TRUE(loaded.unread) << c.name;
    EXPECT_EQ(loaded.unread->problem, c.problem) << c.name;
    EXPECT_EQ(loaded.Problems(), std::vector{loaded.unread->Describe()}) << c.name;
    EXPECT_EQ(loaded.layout.values.stacking, Stacking::AboveOthers) << c.name;
    EXPECT_EQ(loaded.layout.settings.soundMode, "0") << c.name;
  }
  test::TempDir dir;
  dir.Write("Setting.ini", WithLine(LayoutBytes(), kCentreLine, "x"));
  const LoadedLayout loaded = LoadLayout(dir.path(), shipped);
  EXPECT_FALSE(loaded.unread);
  ASSERT_EQ(loaded.Problems().size(), 1u);
  EXPECT_EQ(loaded.layout.settings.centre, "1");                // the shipped line
  EXPECT_EQ(loaded.layout.values.stacking, Stacking::Desktop);  // the user's
}

TEST(LayoutFile, AReloadKeepsTheHeldSoundAndMendsAsALoadDoes) {
  const std::string shipped = WithLine(LayoutBytes("", "0"), kZOrderLine, "-1");
  LayoutSettings held = ShippedLayout(shipped);
  held.soundPath = "held.wav";
  held.soundMode = "2";
  test::TempDir dir;
  dir.Write("Setting.ini", WithLine(LayoutBytes("file.wav", "1"), kCentreLine, "x"));
  auto reloaded = ReloadLayout(dir.path(), held, shipped);
  ASSERT_TRUE(reloaded.ok()) << reloaded.error().Describe();
  const MendedLayout& layout = reloaded.value();
  ASSERT_EQ(layout.mended.size(), 1u);
  EXPECT_EQ(layout.mended.front().error.line, kCentreLine);
  EXPECT_EQ(layout.settings.centre, "1");                // the shipped line
  EXPECT_EQ(layout.values.stacking, Stacking::Desktop);  // the user's
  EXPECT_EQ(layout.settings.soundPath, "held.wav");
  EXPECT_EQ(layout.settings.soundMode, "2");

  // A file that cannot be read gives no layout at all: the caller keeps its
  // own, unlike a load, which falls back on the shipped one.
  for (const std::optional<std::string>& bytes :
       {std::optional<std::string>{}, std::optional{LayoutBytes().substr(0, 200)}}) {
    test::TempDir other;
    if (bytes) other.Write("Setting.ini", *bytes);
    EXPECT_FALSE(ReloadLayout(other.path(), held, shipped).ok());
  }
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
  const MendedLayout parsed = ParseLayout(s, Shipped());
  ASSERT_TRUE(parsed.mended.empty());
  const bool expected[] = {true, true, false, false, false};
  for (int m = 0; m < kModuleCount; ++m) {
    EXPECT_EQ(parsed.values.colours[m].magenta, expected[m]) << m;
  }
}

}  // namespace
}  // namespace tavrel
