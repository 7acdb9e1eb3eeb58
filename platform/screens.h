// The screens the widget can stand on, in twips.
#pragma once

#include <QList>
#include <QRectF>

class QWidget;

namespace tavrel {

class Screens {
 public:
  virtual ~Screens() = default;
  // Shared by reference: a copy would slice the implementation away.
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;
  // Geometry of the screen that holds `window`, in twips.
  virtual QRectF GeometryTwips(const QWidget& window) const = 0;
  // Every screen's geometry, in twips.
  virtual QList<QRectF> GeometriesTwips() const = 0;

 protected:
  Screens() = default;
};

}  // namespace tavrel
