#include "core/screen_placement.h"

#include <algorithm>
#include <limits>

namespace tavrel {
namespace {

// Whether `screen` shows at least `least` of `window` across and down (all
// of it, where the window is smaller than that).
bool Shows(const Rect& screen, const Rect& window, double least) {
  auto enough = [least](double start, double size, double screenStart,
                        double screenSize) {
    double shown =
        std::min(start + size, screenStart + screenSize) - std::max(start, screenStart);
    return shown > 0 && shown >= std::min(least, size);
  };
  return enough(window.left, window.width, screen.left, screen.width) &&
         enough(window.top, window.height, screen.top, screen.height);
}

// Squared distance between the two rectangles (0 when they touch).
double Distance(const Rect& a, const Rect& b) {
  double dx = std::max({0.0, b.left - (a.left + a.width), a.left - (b.left + b.width)});
  double dy = std::max({0.0, b.top - (a.top + a.height), a.top - (b.top + b.height)});
  return dx * dx + dy * dy;
}

double Clamp(double value, double low, double high) {
  return high < low ? low : std::clamp(value, low, high);
}

}  // namespace

std::optional<Point> PlaceOnNearestScreen(const Rect& window,
                                          const std::vector<Rect>& screens,
                                          double minShown) {
  const Rect* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const Rect& screen : screens) {
    if (Shows(screen, window, minShown)) return std::nullopt;
    double distance = Distance(window, screen);
    if (distance < best) {
      best = distance;
      nearest = &screen;
    }
  }
  if (!nearest) return std::nullopt;
  return Point{
      Clamp(window.left, nearest->left, nearest->left + nearest->width - window.width),
      Clamp(window.top, nearest->top, nearest->top + nearest->height - window.height)};
}

}  // namespace tavrel
