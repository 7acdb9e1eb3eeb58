#include "platform/qt/qt_font_list.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <algorithm>

namespace tavrel {

QStringList QtFontList::Families() const {
  return FamilyNames(QFontDatabase::families());
}

bool QtFontList::Has(const QString& family) const {
  return QFontDatabase::hasFamily(family);
}

QStringList FamilyNames(const QStringList& entries) {
  static const QRegularExpression foundry(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
  QStringList names;
  for (QString entry : entries) names.append(entry.remove(foundry));
  // Case aside first, so "arial" stands beside "Arial"; exact order breaks
  // ties, so equal names meet and go.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  names.removeDuplicates();
  return names;
}

}  // namespace tavrel
