// The screens the widget can stand on, in twips.
#pragma once

#include <QRectF>
#include <QList>

class QWidget;

namespace tavrel {

class Screens {
 public:
  virtual ~Screens() = default;
  // Width of the screen that holds `window`, in twips.
  virtual double WidthTwips(const QWidget& window) const = 0;
  // Every screen's geometry, in twips.
  virtual QList<QRectF> GeometriesTwips() const = 0;
};

}  // namespace tavrel
