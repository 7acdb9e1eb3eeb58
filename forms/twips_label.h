// A label placed in twips. It keeps the twips it was given, fractions
// included (a module centred at 827.5), and shows at the nearest pixel; its
// size follows its text.
#pragma once

#include <QLabel>

namespace tavrel {

class TwipsLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TwipsLabel(QWidget* parent);

  double Left() const { return left_; }
  double Top() const { return top_; }
  void SetLeft(double twips);
  void SetTop(double twips);
  double WidthTwips() const;

  // Sets the caption and fits the label to it at once.
  void SetCaption(const QString& text);

 private:
  double left_ = 0;
  double top_ = 0;
};

}  // namespace tavrel
