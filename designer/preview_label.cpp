#include "designer/preview_label.h"

#include <QPainter>
#include <algorithm>

namespace tavrel {

void PreviewLabel::SetFontSize(float points) {
  fontSize_ = points;
  ApplyFont();
}

void PreviewLabel::SetFontName(const QString& name) {
  fontName_ = name;
  ApplyFont();
}

void PreviewLabel::SetBold(bool bold) {
  bold_ = bold;
  ApplyFont();
}

void PreviewLabel::SetItalic(bool italic) {
  italic_ = italic;
  ApplyFont();
}

void PreviewLabel::SetForeColour(std::int32_t colour) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText,
                   QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  setPalette(palette);
}

void PreviewLabel::SetMarked(bool marked) {
  marked_ = marked;
  update();
}

void PreviewLabel::paintEvent(QPaintEvent* event) {
  TwipsLabel::paintEvent(event);
  if (!marked_) return;
  // Black dashes on white show on any picture.
  QPainter painter(this);
  const QRect edge = rect().adjusted(0, 0, -1, -1);
  painter.setPen(Qt::white);
  painter.drawRect(edge);
  painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
  painter.drawRect(edge);
}

void PreviewLabel::ApplyFont() {
  QFont font(fontName_);
  // Qt refuses sizes of 0 and below; the widget draws what is below 1 point
  // at 1 point, and so does its preview.
  font.setPointSizeF(std::max(1.0, static_cast<double>(fontSize_)));
  font.setBold(bold_);
  font.setItalic(italic_);
  setFont(font);
  adjustSize();
}

}  // namespace tavrel
