// The program's icon, drawn in code at the sizes desktops ask for: a deep
// blue glass tile, as the widget's face, holding a countdown ring.
#pragma once

#include <QIcon>

namespace tavrel {

QIcon ProgramIcon();

// Makes it the icon of every window. Called by the windows that show one,
// not at start-up: the borderless widget shows none, and drawing the icon
// is a good part of what starting would otherwise cost.
void UseProgramIcon();

}  // namespace tavrel
