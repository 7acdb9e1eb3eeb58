// The screens as Qt sees them, in twips.
#pragma once

#include "platform/screens.h"

namespace tavrel {

class QtScreens final : public Screens {
 public:
  double WidthTwips(const QWidget& window) const override;
  QList<QRectF> GeometriesTwips() const override;
};

}  // namespace tavrel
