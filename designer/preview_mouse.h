// The mouse on the designer's preview: a module, the picture or the frame
// hands its presses, moves and double-clicks on in twips from its own
// top-left corner, with the buttons as 1 left, 2 right, 4 middle.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tavrel {

struct PreviewMouseHandlers {
  using Handler = std::function<void(int buttons, double x, double y)>;
  Handler down;  // the button pressed; the second press of a double-click too
  Handler move;  // the buttons held
  std::function<void()> doubleClick;  // after its press; may be unset
};

class PreviewMouse final : public QObject {
  Q_OBJECT

 public:
  // Routes `control`'s mouse to `handlers` for as long as the control lives.
  // The control keeps its mouse: a press on a module does not reach the
  // picture below it, nor one on the picture the frame, or Qt would hand
  // the drag's moves to the control below.
  static void Route(QWidget& control, PreviewMouseHandlers handlers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PreviewMouse(QWidget& control, PreviewMouseHandlers handlers);

  PreviewMouseHandlers handlers_;
};

}  // namespace tavrel
