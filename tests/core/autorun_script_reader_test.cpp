#include "core/autorun_script_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/autorun_script.h"
#include "core/encoding.h"

namespace tavrel {
namespace {

constexpr const char* kHead =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";

TEST(ReadAutorunScript, GivesBackWhatTheProgramWrote) {
  struct Case {
    const char* appDir;
    const char* baseName;
    AutorunChoice choice;
    std::optional<std::string> command;
  };
  const Case cases[] = {
      {"D:\\Tools\\Widget", "widget", AutorunChoice::Start,
       "\"D:\\Tools\\Widget\\widget.exe\""},
      {"/opt/my apps", "tavrel-1.2", AutorunChoice::Start,
       "\"/opt/my apps\\tavrel-1.2.exe\""},
      // The second byte of 乗 in code page 936 is a backslash byte.
      {"/opt/乗", "计时", AutorunChoice::Start, "\"/opt/乗\\计时.exe\""},
      // The writer leaves a folder's quotes bare.
      {"/opt/a \"b\" \\\"c", "tavrel", AutorunChoice::Start,
       "\"/opt/a \"b\" \\\"c\\tavrel.exe\""},
      {"D:\\Tools", "widget", AutorunChoice::Stop, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appDir);
    auto read =
        ReadAutorunScript(AutorunScriptText(c.appDir, c.baseName, c.choice, kReaderForm));
    ASSERT_TRUE(read) << read.error().Describe();
    EXPECT_EQ(read.value().name, c.baseName);
    EXPECT_EQ(read.value().command, c.command);
  }
}

TEST(ReadAutorunScript, TakesWhatAHandOrAnotherEditorWrites) {
  struct Case {
    const char* label;
    std::string script;
    const char* name;
    std::optional<std::string> command;
  };
  const Case cases[] = {
      {"LF line ends, comments and blank lines",
       "Windows Registry Editor Version 5.00\n; set by hand\n\n"
       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\n\n"
       "\"w\"=\"x\"\n",
       "w", "x"},
      {"the key in another case",
       "Windows Registry Editor Version 5.00\r\n"
       "[hkey_local_machine\\software\\microsoft\\windows\\currentversion\\run]\r\n"
       "\"w\"=-",
       "w", std::nullopt},
      {"escapes in the name", std::string(kHead) + "\"a\\\\b \\\"c\\\"\"=-\r\n",
       "a\\b \"c\"", std::nullopt},
      {"an empty value", std::string(kHead) + "\"w\"=\"\"\r\n", "w", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto read = ReadAutorunScript(c.script);
    ASSERT_TRUE(read) << read.error().Describe();
    EXPECT_EQ(read.value().name, c.name);
    EXPECT_EQ(read.value().command, c.command);
  }
}

TEST(ReadAutorunScript, NamesTheProblemAndItsLine) {
  const std::string head = kHead;
  struct Case {
    const char* label;
    std::string script;
    ScriptProblem problem;
    int line;
  };
  const Case cases[] = {
      {"empty", "", ScriptProblem::NotAScript, 1},
      {"other format", "REGEDIT4\r\n\r\n", ScriptProblem::NotAScript, 1},
      {"other key",
       "Windows Registry Editor Version 5.00\r\n\r\n"
       "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n",
       ScriptProblem::OtherKey, 3},
      {"value outside a key", "Windows Registry Editor Version 5.00\r\n\"w\"=-\r\n",
       ScriptProblem::ValueOutsideKey, 2},
      {"no value", head, ScriptProblem::NoValue, 0},
      {"two values", head + "\"a\"=-\r\n\r\n\"b\"=-\r\n", ScriptProblem::SecondValue, 6},
      {"unterminated name", head + "\"w=-\r\n", ScriptProblem::NotAValue, 4},
      {"number value", head + "\"w\"=dword:00000001\r\n", ScriptProblem::NotAValue, 4},
      {"unknown escape", head + "\"w\"=\"a\\qb\"\r\n", ScriptProblem::NotAValue, 4},
      {"lone backslash at the end", head + "\"w\"=\"a\\\"\r\n", ScriptProblem::NotAValue,
       4},
      {"NUL in the name", head + std::string("\"w\0x\"=-\r\n", 9),
       ScriptProblem::NotAValue, 4},
      {"text after the value", head + "\"w\"=\"x\" ;\r\n", ScriptProblem::NotAValue, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto read = ReadAutorunScript(c.script);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().problem, c.problem);
    EXPECT_EQ(read.error().line, c.line);
    const std::string sentence = read.error().Describe();
    if (c.line > 0) {
      EXPECT_EQ(sentence.rfind("第 " + std::to_string(c.line) + " 行", 0), 0u)
          << sentence;
    } else {
      EXPECT_EQ(sentence.find("第 "), std::string::npos) << sentence;
    }
  }
}

}  // namespace
}  // namespace tavrel
