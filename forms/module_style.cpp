/*
 * Builds a module label's font, colour and place from its stored style. StyleModuleLabel sets the
 * place first, then the font and colour, and fits the label to its text last so that the size
 * reflects the new font.
 */
#include "forms/module_style.h"

#include <QColor>
#include <QPalette>
#include <algorithm>

#include "core/encoding.h"

namespace tavrel {

QFont ModuleFont(const QString& name, float points, bool bold, bool italic) {
  QFont font(name);
  font.setPointSizeF(std::max(1.0, static_cast<double>(points)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

void SetModuleColour(QLabel& label, std::int32_t colour) {
  QPalette palette = label.palette();
  // For example, 0x8040FF gives red 255, green 64 and blue 128, and the top byte is ignored.
  palette.setColor(QPalette::WindowText,
                   QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  label.setPalette(palette);
}

void StyleModuleLabel(TwipsLabel& label, const ModuleStyleValues& style,
                      std::int32_t colour) {
  label.SetLeft(style.left);
  label.SetTop(style.top);
  label.setFont(ModuleFont(QString::fromStdString(AnsiToUtf8(style.fontName)),
                           style.fontSize, style.bold, style.italic));
  SetModuleColour(label, colour);
  label.adjustSize();
}

}  // namespace tavrel
