// The installed fonts as Qt's font database lists them.
#pragma once

#include "platform/font_list.h"

namespace tavrel {

class QtFontList final : public FontList {
 public:
  QStringList Families() const override;
};

}  // namespace tavrel
