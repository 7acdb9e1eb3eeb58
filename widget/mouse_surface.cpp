#include "widget/mouse_surface.h"

#include <QMouseEvent>

#include "core/twips.h"

namespace tavrel {
namespace {

void Forward(const MouseSurface::Handler& handler, int buttons, QMouseEvent* event) {
  if (handler) {
    handler(buttons, ToTwips(event->position().x()), ToTwips(event->position().y()));
  }
}

}  // namespace

MouseSurface::MouseSurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void MouseSurface::mousePressEvent(QMouseEvent* event) {
  Forward(onMouseDown, static_cast<int>(event->button()), event);
}

void MouseSurface::mouseMoveEvent(QMouseEvent* event) {
  Forward(onMouseMove, static_cast<int>(event->buttons().toInt()), event);
}

void MouseSurface::mouseReleaseEvent(QMouseEvent* event) {
  Forward(onMouseUp, static_cast<int>(event->button()), event);
}

void MouseSurface::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double-click is still a press.
  Forward(onMouseDown, static_cast<int>(event->button()), event);
  if (onDoubleClick) onDoubleClick();
}

}  // namespace tavrel
