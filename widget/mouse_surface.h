// A transparent surface over the whole face that takes all its mouse input
// and hands it on in twips, with the buttons as 1 left, 2 right, 4 middle.
#pragma once

#include <QWidget>
#include <functional>

namespace tavrel {

class MouseSurface final : public QWidget {
  Q_OBJECT

 public:
  using Handler = std::function<void(int buttons, double x, double y)>;

  explicit MouseSurface(QWidget* parent);

  Handler onMouseDown;  // the button pressed
  Handler onMouseMove;  // the buttons held
  Handler onMouseUp;    // the button released
  std::function<void()> onDoubleClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace tavrel
