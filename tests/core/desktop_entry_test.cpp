#include "core/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tavrel {
namespace {

TEST(ExecValue, QuotesThePathAndEscapesItTwice) {
  // Inside the quotes " ` $ \ take a backslash and % is doubled; then the
  // file's string type doubles every backslash once more and spells out
  // line breaks and tabs.
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/tavrel/tavrel", "\"/opt/tavrel/tavrel\""},
      {"/opt/my apps/计时", "\"/opt/my apps/计时\""},
      {"/a\"b", "\"/a\\\\\"b\""},
      {"/a`b$c", "\"/a\\\\`b\\\\$c\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
      {"/100%/%u", "\"/100%%/%%u\""},
      {"/a\nb\tc\rd", "\"/a\\nb\\tc\\rd\""},
      {" /lead", "\" /lead\""},
  };
  for (const auto& [executable, value] : cases) {
    EXPECT_EQ(ExecValue(executable), value) << executable;
  }
}

TEST(AutostartEntryText, NoNameCanAddALineOrLoseABlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"tavrel", "tavrel"},         {"计时 1.2", "计时 1.2"},
      {" lead", "\\slead"},         {"a\nExec=/bin/sh", "a\\nExec=/bin/sh"},
      {"a\r\tb\\", "a\\r\\tb\\\\"},
  };
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AutostartEntryText(name, "/opt/t"), std::string("[Desktop Entry]\n"
                                                              "Type=Application\n"
                                                              "Name=") +
                                                      value +
                                                      "\n"
                                                      "Exec=\"/opt/t\"\n"
                                                      "TryExec=/opt/t\n"
                                                      "X-GNOME-Autostart-enabled=true\n"
                                                      "Terminal=false\n");
  }
}

}  // namespace
}  // namespace tavrel
