#include "core/repeat_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "test_files.h"

namespace tavrel {
namespace {

// A line's problem: its number and what was wrong (line 0: the file).
struct Problem {
  int line;
  ReadProblem problem;

  friend bool operator==(const Problem&, const Problem&) = default;
};

std::vector<Problem> ProblemsOf(const LoadedRepeat& loaded) {
  std::vector<Problem> problems;
  if (loaded.unread) problems.push_back({0, loaded.unread->problem});
  for (const MendedLine& line : loaded.mended) {
    problems.push_back({line.error.line, line.error.problem});
  }
  return problems;
}

TEST(RepeatFile, EachLineCostsOnlyItself) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // no file when empty
    RepeatSettings expected;
    std::vector<Problem> problems;
  };
  using P = ReadProblem;
  const Case cases[] = {
      {"missing: the defaults, told nothing", std::nullopt, {}, {}},
      {"as written", "5\r\nTrue\r\n", {Repeat::LunarYearly, true}, {}},
      {"by hand", " 3 \r\nfalse\r\nmore\r\n", {Repeat::Monthly, false}, {}},
      {"without the last line end", "4\r\n1", {Repeat::Yearly, true}, {}},
      {"a number line with a comma", "2,0\r\nTrue\r\n", {Repeat::Weekly, true}, {}},
      {"empty", "", {}, {{1, P::TooShort}}},
      {"short", "2\r\n", {Repeat::Weekly, false}, {{2, P::TooShort}}},
      {"rule past the last",
       "6\r\nTrue\r\n",
       {Repeat::None, true},
       {{1, P::NotConvertible}}},
      {"rule below zero",
       "-1\r\nTrue\r\n",
       {Repeat::None, true},
       {{1, P::NotConvertible}}},
      {"rule not whole",
       "2.5\r\nTrue\r\n",
       {Repeat::None, true},
       {{1, P::NotConvertible}}},
      {"rule no number", "yearly\r\nFalse\r\n", {}, {{1, P::NotConvertible}}},
      {"option no boolean",
       "1\r\nyes\r\n",
       {Repeat::Daily, false},
       {{2, P::NotConvertible}}},
      {"both bad, told in line order",
       "x\r\n",
       {},
       {{1, P::NotConvertible}, {2, P::TooShort}}},
      // An LF alone is part of the line, as in every data file.
      {"LF line ends", "3\nTrue\n", {}, {{1, P::NotConvertible}, {2, P::TooShort}}},
      {"UTF-16",
       std::string("\xFF\xFE"
                   "5\0\r\0\n\0",
                   8),
       {},
       {{0, P::Utf16Text}}},
      {"UTF-16, big-endian",
       std::string("\xFE\xFF\0"
                   "5\0\r\0\n",
                   8),
       {},
       {{0, P::Utf16Text}}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    if (c.bytes) dir.Write("Repeat.ini", *c.bytes);
    const LoadedRepeat loaded = LoadRepeat(dir.path());
    EXPECT_EQ(loaded.settings, c.expected) << c.name;
    EXPECT_EQ(ProblemsOf(loaded), c.problems) << c.name;
    EXPECT_EQ(loaded.Problems().size(), c.problems.size()) << c.name;
  }
}

TEST(RepeatFile, TellsTheLineItsTextAndTheDefaultUsed) {
  test::TempDir dir;
  dir.Write("Repeat.ini", "9\r\n");
  const std::string file = (dir.path() / "Repeat.ini").string();
  EXPECT_EQ(LoadRepeat(dir.path()).Problems(),
            (std::vector<std::string>{
                "文件“" + file + "”第 1 行应为0 到 5 的整数，实际为“9”，已改用“0”。",
                "文件“" + file + "”不完整：缺少第 2 行，已改用“False”。"}));
}

TEST(RepeatFile, WritesTwoLinesThatReadBack) {
  EXPECT_EQ(RepeatFileBytes({}), "0\r\nFalse\r\n");
  EXPECT_EQ(RepeatFileBytes({Repeat::LunarYearly, true}), "5\r\nTrue\r\n");
  test::TempDir dir;
  for (int rule = 0; rule < kRepeatCount; ++rule) {
    for (bool countAfterEnd : {false, true}) {
      const RepeatSettings settings{static_cast<Repeat>(rule), countAfterEnd};
      ASSERT_TRUE(WriteRepeatFile(dir.path(), settings).ok());
      const LoadedRepeat loaded = LoadRepeat(dir.path());
      EXPECT_EQ(loaded.settings, settings) << rule << countAfterEnd;
      EXPECT_TRUE(loaded.Problems().empty()) << rule << countAfterEnd;
    }
  }
}

TEST(RepeatFile, LeavesTimeIniAsItWas) {
  test::TempDir dir;
  const std::string event =
      "\xD0\xC2\xC4\xEA\r\n2028-01-01   00:00:00\r\n 4500 \r\n-150 \r\n";
  dir.Write("Time.ini", event);
  dir.Write("repeat.ini", "0\r\nFalse\r\n");
  ASSERT_TRUE(WriteRepeatFile(dir.path(), {Repeat::Yearly, false}).ok());
  EXPECT_EQ(dir.Read("Time.ini"), event);
  // The file found in another letter case is the one replaced.
  EXPECT_EQ(dir.Read("repeat.ini"), "4\r\nFalse\r\n");
  EXPECT_EQ(dir.EntryCount(), 2);
}

}  // namespace
}  // namespace tavrel
