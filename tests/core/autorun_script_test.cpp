#include "core/autorun_script.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/encoding.h"

namespace tavrel {
namespace {

using namespace std::string_literals;

constexpr const char* kHead = "Windows Registry Editor Version 5.00\r\n\r\n";
constexpr const char* kMachineKey =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";
constexpr const char* kUserKey =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";

TEST(AutorunScriptText, StartSetsTheQuotedPathWithDoubledBackslashes) {
  const std::string head = std::string(kHead) + kMachineKey;
  EXPECT_EQ(
      AutorunScriptText("D:\\Tools\\Widget", "widget", AutorunChoice::Start, kReaderForm),
      head + "\"widget\"=\"\\\"D:\\\\Tools\\\\Widget\\\\widget.exe\\\"\"\r\n");
  // Blanks stay as they are; a path without backslashes gets the one before
  // the base name doubled.
  EXPECT_EQ(
      AutorunScriptText("/opt/my apps", "tavrel", AutorunChoice::Start, kReaderForm),
      head + "\"tavrel\"=\"\\\"/opt/my apps\\\\tavrel.exe\\\"\"\r\n");
}

TEST(AutorunScriptText, DoublesBackslashesNotHalvesOfCharacters) {
  // In code page 936 the second byte of 乗 is a backslash byte.
  const std::string script =
      AutorunScriptText("/opt/乗", "计时", AutorunChoice::Start, kReaderForm);
  EXPECT_EQ(script, Utf8ToAnsi(std::string(kHead) + kMachineKey +
                               "\"计时\"=\"\\\"/opt/乗\\\\计时.exe\\\"\"\r\n"));
  EXPECT_NE(script.find("/opt/\x81\x5C\\\\"), std::string::npos);
}

TEST(AutorunScriptText, StopRemovesTheValueAndHoldsNoPath) {
  EXPECT_EQ(
      AutorunScriptText("D:\\Tools\\Widget", "widget", AutorunChoice::Stop, kReaderForm),
      std::string(kHead) + kMachineKey + "\"widget\"=-\r\n");
  EXPECT_EQ(AutorunScriptText("D:\\Tools\\Widget", "widget", AutorunChoice::Stop,
                              ScriptForm{RunKey::CurrentUser, 1252}),
            std::string(kHead) + kUserKey + "\"widget\"=-\r\n");
}

// The user's own key, in the system's code page where the text has a form
// there, else in UTF-16, which the registry editor reads on any code page.
TEST(AutorunScriptText, OnWindowsNamesTheUsersKeyInACodePageItReads) {
  struct Case {
    const char* name;
    const char* appDir;  // UTF-8
    unsigned codePage;
    std::string appDirBytes;  // in the code page; empty: UTF-16 is expected
  };
  const Case cases[] = {
      {"ASCII", "C:\\Tavrel", 1252, "C:\\\\Tavrel"},
      {"accented on 1252", "C:\\Users\\José\\Tavrel", 1252,
       "C:\\\\Users\\\\Jos\xE9\\\\Tavrel"},
      {"Cyrillic on 1251", "C:\\Пуск", 1251, "C:\\\\\xCF\xF3\xF1\xEA"},
      {"Chinese on 936", "D:\\计时", 936, "D:\\\\\xBC\xC6\xCA\xB1"},
      {"Cyrillic on 1252", "C:\\Пуск", 1252, ""},
      {"Chinese on 1251", "D:\\计时", 1251, ""},
      // Code page 936 has no ñ, only the look-alike n.
      {"look-alike on 936", "C:\\Peña", 936, ""},
      // A system on UTF-8 gets the form every Windows reads the same.
      {"system on UTF-8", "C:\\Tavrel", 65001, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script =
        AutorunScriptText(c.appDir, "tavrel", AutorunChoice::Start,
                          ScriptForm{RunKey::CurrentUser, c.codePage});
    const std::string head = std::string(kHead) + kUserKey + "\"tavrel\"=\"\\\"";
    const std::string tail = "\\\\tavrel.exe\\\"\"\r\n";
    if (!c.appDirBytes.empty()) {
      EXPECT_EQ(script, head + c.appDirBytes + tail);
    } else {
      std::string appDir;
      for (char ch : std::string(c.appDir))
        appDir += ch == '\\' ? "\\\\"s : std::string(1, ch);
      EXPECT_EQ(script, Utf8ToUtf16File(head + appDir + tail));
      EXPECT_TRUE(script.starts_with("\xFF\xFE"));
    }
  }
}

TEST(ProgramBaseName, IsTheWholeFileNameLessATrailingExe) {
  const std::tuple<const char*, NameCase, const char*> cases[] = {
      {"tavrel", NameCase::Matters, "tavrel"},
      {"tavrel-1.2", NameCase::Matters, "tavrel-1.2"},
      {"tavrel.1.2.bin", NameCase::Matters, "tavrel.1.2.bin"},
      {"my widget.v2", NameCase::Matters, "my widget.v2"},
      {"tavrel.exe", NameCase::Matters, "tavrel"},
      {"tavrel-1.2.exe", NameCase::Matters, "tavrel-1.2"},
      {"tavrel.exe.old", NameCase::Matters, "tavrel.exe.old"},
      {"tavrel.EXE", NameCase::Matters, "tavrel.EXE"},
      {".exe", NameCase::Matters, ".exe"},
      {"计时.exe", NameCase::Matters, "计时"},
      // Where names ignore case, "Tavrel.exe" names the file Tavrel.EXE.
      {"Tavrel.EXE", NameCase::Ignored, "Tavrel"},
      {"tavrel.exe", NameCase::Ignored, "tavrel"},
      {"Tavrel.Exe", NameCase::Ignored, "Tavrel"},
      {"计时.eXe", NameCase::Ignored, "计时"},
      {"tavrel.EXE.old", NameCase::Ignored, "tavrel.EXE.old"},
      {"tavrel-1.2", NameCase::Ignored, "tavrel-1.2"},
      {".EXE", NameCase::Ignored, ".EXE"},
  };
  for (const auto& [file, nameCase, base] : cases) {
    EXPECT_EQ(ProgramBaseName(file, nameCase), base) << file;
  }
}

}  // namespace
}  // namespace tavrel
