// Keeps a window where someone can see and grab it.
#pragma once

#include <optional>
#include <vector>

namespace tavrel {

struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

struct Point {
  double x = 0;
  double y = 0;
};

// When no screen shows at least `minShown` of `window` across and down (a
// monitor that was unplugged, a file from another machine), the place that
// puts it inside the nearest screen, as near as it fits to where it was;
// nothing when a screen shows that much of it. `minShown` is the smallest
// part that is still drawn (one pixel): less would be rounded away, leaving
// a window that seems on a screen but shows nothing.
std::optional<Point> PlaceOnNearestScreen(const Rect& window,
                                          const std::vector<Rect>& screens,
                                          double minShown);

}  // namespace tavrel
