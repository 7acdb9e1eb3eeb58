#include "platform/qt/qt_font_counterparts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "core/font_counterparts.h"

namespace tavrel {
namespace {

QString Family(std::string_view name) {
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

void SubstituteMissingFamilies() {
  for (std::string_view family : CounterpartFamilies()) {
    if (QFontDatabase::hasFamily(Family(family))) continue;
    QStringList installed;
    for (std::string_view counterpart : FontCounterparts(family)) {
      if (QFontDatabase::hasFamily(Family(counterpart)))
        installed.append(Family(counterpart));
    }
    if (!installed.isEmpty()) QFont::insertSubstitutions(Family(family), installed);
  }
}

}  // namespace tavrel
