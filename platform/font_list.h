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

 protected:
  FontList() = default;
};

}  // namespace tavrel
