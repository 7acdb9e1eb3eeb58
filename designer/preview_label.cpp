#include "designer/preview_label.h"

#include <QPainter>

#include "forms/ansi_text.h"
#include "forms/module_style.h"

namespace tavrel {

void PreviewLabel::Style(const ModuleStyleValues& style, std::int32_t colour) {
  fontSize_ = style.fontSize;
  fontName_ = FromAnsi(style.fontName);
  bold_ = style.bold;
  italic_ = style.italic;
  StyleModuleLabel(*this, style, colour);
}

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

void PreviewLabel::SetForeColour(std::int32_t colour) { SetModuleColour(*this, colour); }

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
  setFont(ModuleFont(fontName_, fontSize_, bold_, italic_));
  adjustSize();
}

}  // namespace tavrel
