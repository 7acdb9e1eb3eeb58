// The mouse of a control handed on as its window's handlers see it: the
// place in twips from the control's top-left corner, the buttons as 1 left,
// 2 right, 4 middle.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tavrel {

struct MouseHandlers {
  using Handler = std::function<void(int buttons, double x, double y)>;
  // Each may be unset.
  Handler down;  // the button pressed; the second press of a double-click too
  Handler move;  // the buttons held
  Handler up;    // the button released
  std::function<void()> doubleClick;  // after its press
};

class MouseRouter final : public QObject {
  Q_OBJECT

 public:
  // Routes `control`'s mouse to `handlers` for as long as the control lives.
  // The control keeps its mouse: a press on it does not reach the control
  // below it, or Qt would hand the drag's moves to that one.
  static void Route(QWidget& control, MouseHandlers handlers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MouseRouter(QWidget& control, MouseHandlers handlers);

  MouseHandlers handlers_;
};

}  // namespace tavrel
