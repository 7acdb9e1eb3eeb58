// The fonts installed on the system, as a service so that tests can give a
// fixed list instead of whatever the machine has.
#pragma once

#include <QStringList>

namespace tavrel {

class FontList {
 public:
  virtual ~FontList() = default;
  // Shared by reference: a copy would slice the implementation away.
  FontList(const FontList&) = delete;
  FontList& operator=(const FontList&) = delete;
  // Every installed font family once, by the name a font is asked for,
  // sorted.
  virtual QStringList Families() const = 0;
  // Whether a font asked for by `family` is drawn in that family: by any of
  // its names (Windows lists a family by its name in the system's language
  // and knows it by its English name too), case aside.
  virtual bool Has(const QString& family) const = 0;

 protected:
  FontList() = default;
};

}  // namespace tavrel
