/*
 * Positions a transparent plain-text label from stored twips, so a caption is never read as
 * markup. Each setter updates one coordinate and moves by both rounded values, so fractions
 * survive repeated moves.
 */
#include "forms/twips_label.h"

#include "core/twips.h"

namespace tavrel {

TwipsLabel::TwipsLabel(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setTextFormat(Qt::PlainText);
}

void TwipsLabel::SetLeft(double twips) {
  left_ = twips;
  move(ToPixels(left_), ToPixels(top_));
}

void TwipsLabel::SetTop(double twips) {
  top_ = twips;
  move(ToPixels(left_), ToPixels(top_));
}

double TwipsLabel::WidthTwips() const { return ToTwips(width()); }

void TwipsLabel::SetCaption(const QString& text) {
  setText(text);
  adjustSize();
}

}  // namespace tavrel
