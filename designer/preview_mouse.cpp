#include "designer/preview_mouse.h"

#include <QMouseEvent>
#include <QWidget>

#include "core/twips.h"

namespace tavrel {

void PreviewMouse::Route(QWidget& control, PreviewMouseHandlers handlers) {
  control.installEventFilter(new PreviewMouse(control, std::move(handlers)));
}

PreviewMouse::PreviewMouse(QWidget& control, PreviewMouseHandlers handlers)
    : QObject(&control), handlers_(std::move(handlers)) {}

bool PreviewMouse::eventFilter(QObject* /*the control*/, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      break;
    default:
      return false;
  }
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  const double x = ToTwips(mouse.position().x());
  const double y = ToTwips(mouse.position().y());
  // The second press of a double-click is still a press.
  if (mouse.type() == QEvent::MouseButtonPress ||
      mouse.type() == QEvent::MouseButtonDblClick) {
    handlers_.down(static_cast<int>(mouse.button()), x, y);
  }
  if (mouse.type() == QEvent::MouseMove) {
    handlers_.move(static_cast<int>(mouse.buttons().toInt()), x, y);
  }
  if (mouse.type() == QEvent::MouseButtonDblClick && handlers_.doubleClick) {
    handlers_.doubleClick();
  }
  return true;
}

}  // namespace tavrel
