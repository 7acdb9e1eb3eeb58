#include "platform/qt/qt_font_list.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(QtFontListTest, EachFamilyOnceByItsNameSorted) {
  struct Case {
    const char* name;
    QStringList entries;
    QStringList families;
  };
  const Case cases[] = {
      {"one per foundry",
       {"Noto Sans [GOOG]", "DejaVu Sans", "Noto Sans [Monotype]"},
       {"DejaVu Sans", "Noto Sans"}},
      {"a foundry beside the plain name", {"Sans [B]", "Sans", "Sans [A]"}, {"Sans"}},
      {"case apart, sorted together", {"b", "B", "a", "A"}, {"A", "a", "B", "b"}},
      {"brackets inside the name stay",
       {"Fira [Code] Mono", "Odd [x] [Foundry]"},
       {"Fira [Code] Mono", "Odd [x]"}},
      {"other scripts",
       {"文泉驿微米黑 [WQY]", "文泉驿微米黑 [Other]", "Zed"},
       {"Zed", "文泉驿微米黑"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FamilyNames(c.entries), c.families) << c.name;
}

TEST(QtFontListTest, TheInstalledFamiliesHoldNoFoundryAndNoRepeat) {
  const QStringList families = QtFontList().Families();
  ASSERT_FALSE(families.isEmpty());
  EXPECT_EQ(FamilyNames(families), families);
  for (const QString& family : families)
    EXPECT_FALSE(family.endsWith(']')) << family.toStdString();
}

}  // namespace
}  // namespace tavrel
