// A top-level window placed in twips. It keeps the twips it was given,
// fractions included, and shows at the nearest pixel; the place is the
// frame's top-left, as the window manager reports it.
#pragma once

#include <QWidget>

namespace tavrel {

class TwipsWindow : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

  double Left() const { return left_; }
  double Top() const { return top_; }
  void Move(double left, double top);

 protected:
  void moveEvent(QMoveEvent* event) override;

 private:
  double left_ = 0;
  double top_ = 0;
};

}  // namespace tavrel
