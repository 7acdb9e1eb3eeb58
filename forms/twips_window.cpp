#include "forms/twips_window.h"

#include <QMoveEvent>

#include "core/twips.h"

namespace tavrel {

void TwipsWindow::Move(double left, double top) {
  left_ = left;
  top_ = top;
  move(ToPixels(left_), ToPixels(top_));
}

void TwipsWindow::moveEvent(QMoveEvent* event) {
  // Keep our own twips unless the window really went somewhere else.
  if (pos() != QPoint(ToPixels(left_), ToPixels(top_))) {
    left_ = ToTwips(pos().x());
    top_ = ToTwips(pos().y());
  }
  QWidget::moveEvent(event);
}

}  // namespace tavrel
