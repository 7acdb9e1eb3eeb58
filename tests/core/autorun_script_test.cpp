#include "core/autorun_script.h"

#include <gtest/gtest.h>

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

TEST(AutorunScriptText, StopRemovesTheValueAndHoldsNoPath) {
  EXPECT_EQ(AutorunScriptText("D:\\Tools\\Widget", "widget", AutorunChoice::Stop),
            std::string(kHeader) + "\"widget\"=-\r\n");
}

}  // namespace
}  // namespace tavrel
