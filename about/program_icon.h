// The program's icon, drawn in code at the sizes desktops ask for: a deep
// blue glass tile, as the widget's face, holding a countdown ring.
#pragma once

#include <QIcon>

namespace tavrel {

QIcon ProgramIcon();

}  // namespace tavrel
