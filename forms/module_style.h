// How a module of the face is drawn: its place, font and colour. The widget
// and the designer's preview both draw their modules through here, so the
// preview shows what the widget will.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <cstdint>

#include "core/layout_file.h"
#include "forms/twips_label.h"

namespace tavrel {

// The module's font. Qt refuses sizes of 0 and below: what is below 1 point
// is drawn at 1 point, while the file keeps the size as chosen.
QFont ModuleFont(const QString& name, float points, bool bold, bool italic);

// The text's colour, red + 256 green + 65536 blue.
void SetModuleColour(QLabel& label, std::int32_t colour);

// Places `label` at the module's twips and draws its text in the module's
// font and colour, the label fitted to its text.
void StyleModuleLabel(TwipsLabel& label, const ModuleStyleValues& style,
                      std::int32_t colour);

}  // namespace tavrel
