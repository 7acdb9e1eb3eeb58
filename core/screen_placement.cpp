#include "core/screen_placement.h"

#include <algorithm>
#include <limits>

namespace tavrel {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width &&
         a.top < b.top + b.height && b.top < a.top + a.height;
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
                                          const std::vector<Rect>& screens) {
  const Rect* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  for (const Rect& screen : screens) {
    if (Overlaps(window, screen)) return std::nullopt;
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
