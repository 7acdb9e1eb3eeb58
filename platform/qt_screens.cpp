#include "platform/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/twips.h"

namespace tavrel {

double QtScreens::WidthTwips(const QWidget& window) const {
  const QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 0 : ToTwips(screen->geometry().width());
}

QList<QRectF> QtScreens::GeometriesTwips() const {
  QList<QRectF> geometries;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect pixels = screen->geometry();
    geometries.append(QRectF(ToTwips(pixels.x()), ToTwips(pixels.y()),
                             ToTwips(pixels.width()), ToTwips(pixels.height())));
  }
  return geometries;
}

}  // namespace tavrel
