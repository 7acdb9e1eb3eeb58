// Where the widget goes while it is dragged by its face: it follows the
// pointer, and snaps to the right or top edge of its screen once it comes
// near.
#pragma once

#include "core/screen_placement.h"

namespace tavrel {

// How near, in twips, the widget's right edge must come to the screen's
// right edge (or its top edge to the screen's top) to snap to it.
inline constexpr double kSnapTwips = 150;

// The widget's new top-left corner, in twips. `place` is where it stands,
// `width` its width; `pointer` is where the pointer is now and `anchor`
// where it was pressed, both from the widget's top-left corner at `place`.
// Each axis snaps on its own: within kSnapTwips of the screen's right edge
// the widget's right edge lies on it, within kSnapTwips of the top edge its
// top lies on it, and a widget dragged past an edge snaps back to it.
Point DraggedPlace(Point place, double width, Point pointer, Point anchor,
                   double screenRight, double screenTop);

}  // namespace tavrel
