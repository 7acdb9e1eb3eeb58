#include "designer/preview_label.h"

#include <QPainter>

#include "forms/ansi_text.h"
#include "forms/module_style.h"

namespace tavrel {

QString PreviewLabel::FontName() const { return FromAnsi(style_.fontName); }

void PreviewLabel::Draw(const ModuleStyleValues& style, std::int32_t colour) {
  style_ = style;
  StyleModuleLabel(*this, style, colour);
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

}  // namespace tavrel
