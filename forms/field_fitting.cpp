#include "forms/field_fitting.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace tavrel {

int FieldWidthFor(const QLineEdit& field, const QString& widest) {
  // Around the text: the frame, the text margins, Qt's own 2 pixels on each
  // side, the cursor and a pixel for glyphs that reach past their advance.
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.rect = field.rect();
  option.lineWidth =
      field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
  const QRect contents =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
  const QMargins margins = field.textMargins();
  const int chrome =
      field.width() - contents.width() + margins.left() + margins.right() + 2 * 2 + 1 + 1;
  return field.fontMetrics().horizontalAdvance(widest) + chrome;
}

void WidenInRow(QWidget& control, int width) {
  const int by = width - control.width();
  if (by <= 0) return;
  if (QWidget* parent = control.parentWidget()) {
    for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other->y() == control.y() && other->x() > control.x()) {
        other->move(other->x() + by, other->y());
      }
    }
  }
  control.resize(width, control.height());
}

}  // namespace tavrel
