#include "core/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "test_files.h"

namespace tavrel {
namespace {

using namespace std::string_literals;

TEST(Encoding, ConvertsCodePage936BothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"\xCB\xCE\xCC\xE5", "宋体"},
      {"\xD2\xD1\xBE\xAD\xBD\xE1\xCA\xF8", "已经结束"},
      {"Time's UP!", "Time's UP!"},
      {"", ""},
  };
  for (const auto& [ansi, utf8] : cases) {
    EXPECT_EQ(AnsiToUtf8(ansi), utf8);
    EXPECT_EQ(Utf8ToAnsi(utf8), ansi);
  }
}

TEST(Encoding, KeepsCharactersOutsideCodePage936) {
  if (const std::string reason = test::Gb18030Unavailable(); !reason.empty()) {
    GTEST_SKIP() << reason;
  }
  for (const char* text : {"😀", "€", "한국어", "ñ"}) {
    std::string ansi = Utf8ToAnsi(text);
    EXPECT_EQ(ansi.find('?'), std::string::npos) << text;
    EXPECT_EQ(AnsiToUtf8(ansi), text);
  }
}

TEST(Encoding, ShowsMalformedBytesAsReplacementAndGoesOn) {
  EXPECT_EQ(AnsiToUtf8("a\xFF"
                       "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(AnsiToUtf8("\xCB\xCE\xCC"), "宋\xEF\xBF\xBD");
  // A UTF-16 mark and the NUL of a UTF-16 character: a lead byte whose
  // trail is a NUL is no pair, and the NUL stays a character of its own.
  EXPECT_EQ(AnsiToUtf8("a\xFF\xFE\0b"s), "a\xEF\xBF\xBD\xEF\xBF\xBD\0b"s);
  EXPECT_EQ(Utf8ToAnsi("a\xFF"
                       "b"),
            "a?b");
}

// A text shown from file bytes and saved unchanged keeps those bytes, even
// ones no code page has; once changed, it is converted.
TEST(Encoding, AnUnchangedTextKeepsItsBytes) {
  struct Case {
    const char* name;
    std::string held;
    std::string shown;  // UTF-8, as the box holds it at the save
    std::string saved;
  };
  const Case cases[] = {
      {"invalid, unchanged", "\x81\x20", AnsiToUtf8("\x81\x20"), "\x81\x20"},
      // The replacement character shown for the bad byte is converted with
      // the rest (GB18030 where the system has it).
      {"invalid, edited", "\x81\x20", AnsiToUtf8("\x81\x20") + "x",
       Utf8ToAnsi(AnsiToUtf8("\x81\x20") + "x")},
      {"valid, unchanged", Utf8ToAnsi("宋体"), "宋体", Utf8ToAnsi("宋体")},
      {"valid, changed", Utf8ToAnsi("宋体"), "黑体", Utf8ToAnsi("黑体")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToAnsiKeeping(c.shown, c.held), c.saved) << c.name;
  }
}

TEST(Encoding, WritesACodePageOnlyWhereEveryCharacterReadsBack) {
  const std::tuple<const char*, const char*, unsigned, std::optional<std::string>>
      cases[] = {
          {"ASCII", "C:\\Tavrel", 1252, "C:\\Tavrel"},
          {"accented", "José", 1252, "Jos\xE9"},
          {"euro", "€", 1252, "\x80"},
          {"Cyrillic", "Пуск", 1251, "\xCF\xF3\xF1\xEA"},
          {"Chinese", "计时", 936, "\xBC\xC6\xCA\xB1"},
          {"empty", "", 1251, ""},
          {"Cyrillic outside 1252", "Пуск", 1252, std::nullopt},
          {"Chinese outside 1251", "计时", 1251, std::nullopt},
          // Code page 936 has only the look-alike n.
          {"look-alike", "Peña", 936, std::nullopt},
          {"malformed UTF-8", "a\xFF", 1252, std::nullopt},
          {"no such code page", "a", 12345, std::nullopt},
      };
  for (const auto& [name, utf8, codePage, bytes] : cases) {
    EXPECT_EQ(Utf8ToCodePage(utf8, codePage), bytes) << name;
  }
}

TEST(Encoding, WritesUtf16LittleEndianWithItsMark) {
  const std::pair<const char*, std::string> cases[] = {
      {"", "\xFF\xFE"s},
      {"A\\",
       "\xFF\xFE"
       "A\0\\\0"s},
      {"计", "\xFF\xFE\xA1\x8B"s},
      {"😀", "\xFF\xFE\x3D\xD8\x00\xDE"s},
      // A byte that starts nothing, and an overlong form, are U+FFFD each.
      {"a\xFF",
       "\xFF\xFE"
       "a\0\xFD\xFF"s},
      {"\xC0\x80", "\xFF\xFE\xFD\xFF\xFD\xFF"s},
  };
  for (const auto& [utf8, bytes] : cases) EXPECT_EQ(Utf8ToUtf16File(utf8), bytes) << utf8;
}

}  // namespace
}  // namespace tavrel
