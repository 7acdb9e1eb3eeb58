// The screens as Qt sees them, in twips.
#pragma once

#include "platform/screens.h"

namespace tavrel {

class QtScreens final : public Screens {
 public:
  QRectF GeometryTwips(const QWidget& window) const override;
  QList<QRectF> GeometriesTwips() const override;
};

}  // namespace tavrel
