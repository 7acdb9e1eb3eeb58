/*
 * Translates a control's mouse events into twips and button codes for its window's handlers,
 * through an event filter that the control owns. Every press, move, release and double-click it
 * sees is consumed, whether or not a handler is set.
 */
#include "forms/mouse_router.h"

#include <QMouseEvent>
#include <QWidget>

#include "core/twips.h"

namespace tavrel {

void MouseRouter::Route(QWidget& control, MouseHandlers handlers) {
  control.installEventFilter(new MouseRouter(control, std::move(handlers)));
}

MouseRouter::MouseRouter(QWidget& control, MouseHandlers handlers)
    : QObject(&control), handlers_(std::move(handlers)) {}

bool MouseRouter::eventFilter(QObject* /*the control*/, QEvent* event) {
  const MouseHandlers::Handler* handler = nullptr;
  switch (event->type()) {
    // The second press of a double-click is still a press.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      handler = &handlers_.down;
      break;
    case QEvent::MouseMove:
      handler = &handlers_.move;
      break;
    case QEvent::MouseButtonRelease:
      handler = &handlers_.up;
      break;
    default:
      return false;
  }
  // The cast holds because only the mouse event types handled above reach this line.
  const auto& mouse = static_cast<const QMouseEvent&>(*event);
  if (*handler) {
    // A move has no single button of its own, so the set of held buttons is passed, while a press
    // or release passes the one button that changed.
    const int buttons = event->type() == QEvent::MouseMove
                            ? static_cast<int>(mouse.buttons().toInt())
                            : static_cast<int>(mouse.button());
    (*handler)(buttons, ToTwips(mouse.position().x()), ToTwips(mouse.position().y()));
  }
  if (event->type() == QEvent::MouseButtonDblClick && handlers_.doubleClick) {
    handlers_.doubleClick();
  }
  return true;
}

}  // namespace tavrel
