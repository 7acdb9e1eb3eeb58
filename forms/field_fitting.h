// Controls widened to show their widest values whole in their own fonts,
// whatever fonts the system has and at any scale.
#pragma once

#include <QLineEdit>
#include <QString>

namespace tavrel {

// The width in pixels that shows `widest` whole in `field`: the text's
// advance and what the field takes around it.
int FieldWidthFor(const QLineEdit& field, const QString& widest);

// Widens `control` to `width` pixels (never narrows it), moving the controls
// right of it in its row, its siblings with the same top, along by as much.
void WidenInRow(QWidget& control, int width);

}  // namespace tavrel
