#include "core/autorun_script.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/encoding.h"

namespace tavrel {
namespace {

constexpr const char* kHeader =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]\r\n";

TEST(AutorunScriptText, StartSetsTheQuotedPathWithDoubledBackslashes) {
  EXPECT_EQ(AutorunScriptText("D:\\Tools\\Widget", "widget", AutorunChoice::Start),
            std::string(kHeader) +
                "\"widget\"=\"\\\"D:\\\\Tools\\\\Widget\\\\widget.exe\\\"\"\r\n");
  // Blanks stay as they are; a path without backslashes gets the one before
  // the base name doubled.
  EXPECT_EQ(
      AutorunScriptText("/opt/my apps", "tavrel", AutorunChoice::Start),
      std::string(kHeader) + "\"tavrel\"=\"\\\"/opt/my apps\\\\tavrel.exe\\\"\"\r\n");
}

TEST(AutorunScriptText, DoublesBackslashesNotHalvesOfCharacters) {
  // In code page 936 the second byte of 乗 is a backslash byte.
  const std::string script = AutorunScriptText("/opt/乗", "计时", AutorunChoice::Start);
  EXPECT_EQ(script, Utf8ToAnsi(std::string(kHeader) +
                               "\"计时\"=\"\\\"/opt/乗\\\\计时.exe\\\"\"\r\n"));
  EXPECT_NE(script.find("/opt/\x81\x5C\\\\"), std::string::npos);
}

TEST(AutorunScriptText, StopRemovesTheValueAndHoldsNoPath) {
  EXPECT_EQ(AutorunScriptText("D:\\Tools\\Widget", "widget", AutorunChoice::Stop),
            std::string(kHeader) + "\"widget\"=-\r\n");
}

TEST(ProgramBaseName, IsTheWholeFileNameLessATrailingExe) {
  const std::pair<const char*, const char*> cases[] = {
      {"tavrel", "tavrel"},
      {"tavrel-1.2", "tavrel-1.2"},
      {"tavrel.1.2.bin", "tavrel.1.2.bin"},
      {"my widget.v2", "my widget.v2"},
      {"tavrel.exe", "tavrel"},
      {"tavrel-1.2.exe", "tavrel-1.2"},
      {"tavrel.exe.old", "tavrel.exe.old"},
      {"tavrel.EXE", "tavrel.EXE"},
      {".exe", ".exe"},
      {"计时.exe", "计时"},
  };
  for (const auto& [file, base] : cases) EXPECT_EQ(ProgramBaseName(file), base) << file;
}

}  // namespace
}  // namespace tavrel
