// The installed fonts as Qt's font database lists them.
#pragma once

#include "platform/font_list.h"

namespace tavrel {

class QtFontList final : public FontList {
 public:
  QStringList Families() const override;
  bool Has(const QString& family) const override;
};

// The font database's entries as family names: a family that several
// foundries make is listed once per foundry, as "Family [Foundry]"; this
// gives each family once, by the name a font is asked for, sorted.
QStringList FamilyNames(const QStringList& entries);

}  // namespace tavrel
