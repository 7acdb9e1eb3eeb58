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

// When `window` lies wholly outside every screen (a monitor that was
// unplugged, a file from another machine), the place that puts it inside the
// nearest screen, as near as it fits to where it was; nothing when any part
// of it is on a screen.
std::optional<Point> PlaceOnNearestScreen(const Rect& window,
                                          const std::vector<Rect>& screens);

}  // namespace tavrel
