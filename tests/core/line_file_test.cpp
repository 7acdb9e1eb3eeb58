#include "core/line_file.h"

#include <gtest/gtest.h>

#include "test_files.h"

namespace tavrel {
namespace {

struct LineCase {
  const char* name;
  std::string bytes;
  int count;
  std::vector<std::string> lines;  // empty: the file is too short
};

TEST(ReadLines, EndsLinesAtCrOnly) {
  const LineCase cases[] = {
      {"crlf", "a\r\nb\r\n", 2, {"a", "b"}},
      {"cr alone", "a\rb\r", 2, {"a", "b"}},
      {"lf alone stays in the line", "a\nb\nc\n", 1, {"a\nb\nc\n"}},
      {"lf-only file is one line", "a\nb\n", 2, {}},
      {"lf after lf is kept", "a\r\n\nb\r\n", 2, {"a", "\nb"}},
      {"last line without end", "a\r\nb", 2, {"a", "b"}},
      {"empty lines", "\r\n\r\n", 2, {"", ""}},
      {"more lines than needed", "a\r\nb\r\nc\r\nd\r\ne\r\n", 2, {"a", "b"}},
      {"blanks kept", "  x  \r\n", 1, {"  x  "}},
      {"empty file", "", 1, {}},
      {"one short", "a\r\n", 2, {}},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    dir.Write("f", c.bytes);
    // From a file and from bytes in memory alike.
    for (auto read :
         {ReadLines(dir.path() / "f", c.count), SplitLines(c.bytes, c.count, "f")}) {
      if (c.lines.empty()) {
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.error().problem, ReadProblem::TooShort) << c.name;
      } else {
        ASSERT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(read.value(), c.lines) << c.name;
      }
    }
  }
}

TEST(ReadLines, NamesTheMissingLineAndFile) {
  test::TempDir dir;
  dir.Write("f", "a\r\n");
  auto shortRead = ReadLines(dir.path() / "f", 4);
  ASSERT_FALSE(shortRead.ok());
  EXPECT_EQ(shortRead.error().line, 2);
  EXPECT_EQ(shortRead.error().file, (dir.path() / "f").string());

  auto missing = ReadLines(dir.path() / "nope", 1);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().problem, ReadProblem::Missing);
  EXPECT_NE(missing.error().Describe().find("nope"), std::string::npos);

  auto directory = ReadLines(dir.path(), 1);
  ASSERT_FALSE(directory.ok());
  EXPECT_EQ(directory.error().problem, ReadProblem::Unreadable);
}

TEST(ReadLines, FindsEarlyLinesOfAHugeFile) {
  test::TempDir dir;
  std::string bytes = "first\r\nsecond\r\n" + std::string(8 << 20, 'x');
  dir.Write("f", bytes);
  auto read = ReadLines(dir.path() / "f", 2);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), (std::vector<std::string>{"first", "second"}));
}

TEST(ReadLines, StopsAtALineTooLongToBeOurs) {
  // E.g. a picture or a disk image saved under the data file's name: the
  // reader must not take it all into memory looking for a line end.
  const std::string longest(kMaxLineBytes, 'x');
  struct Case {
    const char* name;
    std::string bytes;
    int tooLongLine;  // 0: reads as "a" and the longest line
  };
  const Case cases[] = {
      {"the longest line", "a\r\n" + longest + "\r\n", 0},
      {"the longest line, no end", "a\r\n" + longest, 0},
      {"one byte more", longest + "x\r\na\r\n", 1},
      {"a long second line", "a\r\n" + longest + "x", 2},
      {"LF-only lines make one long line", std::string(kMaxLineBytes + 1, '\n'), 1},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    dir.Write("f", c.bytes);
    for (auto read : {ReadLines(dir.path() / "f", 2), SplitLines(c.bytes, 2, "f")}) {
      if (c.tooLongLine == 0) {
        ASSERT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(read.value(), (std::vector<std::string>{"a", longest})) << c.name;
        continue;
      }
      ASSERT_FALSE(read.ok()) << c.name;
      EXPECT_EQ(read.error().problem, ReadProblem::LineTooLong) << c.name;
      EXPECT_EQ(read.error().line, c.tooLongLine) << c.name;
      EXPECT_NE(read.error().Describe().find("行过长"), std::string::npos) << c.name;
    }
  }
}

TEST(ReadLines, RefusesUtf16TextAsAWhole) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // empty: refused as UTF-16
  };
  const Case cases[] = {
      // What Notepad writes for "Unicode" and "Unicode big endian".
      {"little-endian",
       "\xFF\xFE"
       "a\0\r\0\n\0b\0\r\0\n\0"s,
       {}},
      {"big-endian",
       "\xFE\xFF"
       "\0a\0\r\0\n\0b\0\r\0\n"s,
       {}},
      {"the mark, then code page 936 lines",
       "\xFF\xFE"
       "a\r\nb\r\n",
       {}},
      {"the mark alone", "\xFF\xFE", {}},
      // Malformed code page 936 that starts no mark is read as it stands.
      {"a mark inside a line", "a\xFF\xFE\r\n\xFE\xFF\r\n", {"a\xFF\xFE", "\xFE\xFF"}},
      {"0xFF before another byte", "\xFF\x80 \xFE\r\nb\r\n", {"\xFF\x80 \xFE", "b"}},
      {"the mark after an empty line", "\r\n\xFF\xFE", {"", "\xFF\xFE"}},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    dir.Write("f", c.bytes);
    for (auto read : {ReadLines(dir.path() / "f", 2), SplitLines(c.bytes, 2, "f")}) {
      if (!c.lines.empty()) {
        ASSERT_TRUE(read.ok()) << c.name;
        EXPECT_EQ(read.value(), c.lines) << c.name;
        continue;
      }
      ASSERT_FALSE(read.ok()) << c.name;
      EXPECT_EQ(read.error().problem, ReadProblem::Utf16Text) << c.name;
      EXPECT_EQ(read.error().line, 0) << c.name;
      EXPECT_NE(read.error().Describe().find("Unicode"), std::string::npos) << c.name;
    }
  }
}

TEST(LineError, ShowsControlCharactersAsMarks) {
  // Garbage read as a line, e.g. a picture saved as a data file: the
  // message stays one whole sentence, whatever bytes the line held.
  const std::string found("a\0b\x01\x7F\tc", 7);
  const std::string message = LineError("f", 3, "数字", found).Describe();
  EXPECT_NE(message.find("“a\uFFFDb\uFFFD\uFFFD\uFFFDc”。"), std::string::npos)
      << message;
  EXPECT_EQ(message.find('\0'), std::string::npos);
}

TEST(LineWriter, EndsEveryLineWithCrLf) {
  LineWriter writer;
  writer.Text("名");
  writer.Text("");
  writer.Number(4500);
  writer.Number(-150);
  writer.Boolean(true);
  writer.Boolean(false);
  EXPECT_EQ(writer.bytes(), "名\r\n\r\n 4500 \r\n-150 \r\nTrue\r\nFalse\r\n");
}

}  // namespace
}  // namespace tavrel
