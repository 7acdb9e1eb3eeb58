#include "platform/qt/qt_font_counterparts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include "platform/qt/qt_font_list.h"

namespace tavrel {
namespace {

// The Linux fonts the test packages install; the Windows families are none
// of this system's.
TEST(QtFontCounterparts, AWindowsFamilyIsDrawnInItsLinuxCounterpart) {
  SubstituteMissingFamilies();
  struct Case {
    const char* family;
    const char* drawn;
  };
  const Case cases[] = {
      {"Microsoft YaHei", "WenQuanYi Micro Hei"},
      {"microsoft yahei", "WenQuanYi Micro Hei"},
      {"Verdana", "DejaVu Sans"},
      // Installed: drawn as named, whatever the other system would use.
      {"DejaVu Sans", "DejaVu Sans"},
      {"WenQuanYi Micro Hei", "WenQuanYi Micro Hei"},
  };
  for (const Case& c : cases) {
    if (!QFontDatabase::hasFamily(QString::fromLatin1(c.drawn))) {
      GTEST_SKIP() << c.drawn << " is not installed";
    }
    QFont font(QString::fromLatin1(c.family), 20);
    font.setBold(true);
    EXPECT_EQ(QFontInfo(font).family().toStdString(), c.drawn) << c.family;
  }
  // An installed family is never replaced, and one without a counterpart is
  // left to the system's own fallback.
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("DejaVu Sans")).isEmpty());
  EXPECT_TRUE(QFont::substitutes(QStringLiteral("No Such Face")).isEmpty());
  // The designer's list still tells a substituted family from an installed
  // one, which it finds by any case.
  EXPECT_FALSE(QtFontList().Has(QStringLiteral("Microsoft YaHei")));
  EXPECT_TRUE(QtFontList().Has(QStringLiteral("dejavu sans")));
}

}  // namespace
}  // namespace tavrel
