#include "platform/qt/qt_screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/twips.h"

namespace tavrel {
namespace {

QRectF InTwips(const QScreen& screen) {
  const QRect pixels = screen.geometry();
  return QRectF(ToTwips(pixels.x()), ToTwips(pixels.y()), ToTwips(pixels.width()),
                ToTwips(pixels.height()));
}

}  // namespace

QRectF QtScreens::GeometryTwips(const QWidget& window) const {
  // By the place the window was last given: under X the screen Qt keeps for
  // a window on the second screen was seen to stay the primary one.
  const QScreen* screen = QGuiApplication::screenAt(window.frameGeometry().center());
  if (screen == nullptr) screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? QRectF() : InTwips(*screen);
}

QList<QRectF> QtScreens::GeometriesTwips() const {
  QList<QRectF> geometries;
  for (const QScreen* screen : QGuiApplication::screens()) {
    geometries.append(InTwips(*screen));
  }
  return geometries;
}

}  // namespace tavrel
