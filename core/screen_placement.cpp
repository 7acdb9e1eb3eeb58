#include "core/screen_placement.h"

#include <algorithm>
#include <limits>

#include "core/twips.h"

namespace tavrel {
namespace {

PixelRect InPixels(const Rect& twips) {
  const int left = ToPixels(twips.left);
  const int top = ToPixels(twips.top);
  return {left, top, ToPixels(twips.left + twips.width) - left,
          ToPixels(twips.top + twips.height) - top};
}

PixelRect Moved(PixelRect rect, int dx, int dy) {
  rect.left += dx;
  rect.top += dy;
  return rect;
}

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.left, b.left);
  const int top = std::max(a.top, b.top);
  return {left, top, std::min(a.Right(), b.Right()) - left,
          std::min(a.Bottom(), b.Bottom()) - top};
}

// Whether `screen` shows a shown pixel of the window whose top-left corner
// is at x, y; `bounds` holds the shown pixels, from that corner.
bool Shows(const PixelRect& screen, const ShownPixels& shown, const PixelRect& bounds,
           int x, int y) {
  const PixelRect area = Intersection(Moved(screen, -x, -y), bounds);
  return !area.Empty() && shown.AnyIn(area);
}

// Squared distance between the two rectangles (0 when they touch).
double Distance(const PixelRect& a, const PixelRect& b) {
  const double dx = std::max({0, b.left - a.Right(), a.left - b.Right()});
  const double dy = std::max({0, b.top - a.Bottom(), a.top - b.Bottom()});
  return dx * dx + dy * dy;
}

// Where a part `size` long that starts at `start` goes to lie within the
// `room` from `low`, as near as it fits; at `low` when it does not fit.
int Fit(int start, int size, int low, int room) {
  return size > room ? low : std::clamp(start, low, low + room - size);
}

// The column of the first shown pixel of the top row of `bounds`, which
// holds one by its definition: halves the row until one pixel is left.
int FirstShownOfTopRow(const ShownPixels& shown, const PixelRect& bounds) {
  int left = bounds.left;
  int width = bounds.width;
  while (width > 1) {
    const int half = width / 2;
    if (shown.AnyIn({left, bounds.top, half, 1})) {
      width = half;
    } else {
      left += half;
      width -= half;
    }
  }
  return left;
}

}  // namespace

std::optional<Point> PlaceOnNearestScreen(Point place, const ShownPixels& shown,
                                          const std::vector<Rect>& screens) {
  const PixelRect bounds = shown.Bounds();
  if (bounds.Empty()) return std::nullopt;
  const int x = ToPixels(place.x);
  const int y = ToPixels(place.y);
  const PixelRect part = Moved(bounds, x, y);
  std::optional<PixelRect> nearest;
  double best = std::numeric_limits<double>::infinity();
  for (const Rect& twips : screens) {
    const PixelRect screen = InPixels(twips);
    if (screen.Empty()) continue;
    if (Shows(screen, shown, bounds, x, y)) return std::nullopt;
    const double distance = Distance(part, screen);
    if (distance < best) {
      best = distance;
      nearest = screen;
    }
  }
  if (!nearest) return std::nullopt;
  const PixelRect& screen = *nearest;
  int left = Fit(part.left, part.width, screen.left, screen.width) - bounds.left;
  const int top = Fit(part.top, part.height, screen.top, screen.height) - bounds.top;
  if (!Shows(screen, shown, bounds, left, top)) {
    // Only a part wider than the screen can miss it now, and its top row
    // is on the screen: that row's first shown pixel is brought onto it.
    const int column = left + FirstShownOfTopRow(shown, bounds);
    left += std::clamp(column, screen.left, screen.Right() - 1) - column;
  }
  // An axis that did not move keeps its twips, fractions included.
  return Point{left == x ? place.x : ToTwips(left), top == y ? place.y : ToTwips(top)};
}

PixelPoint FrameOnScreen(Point place, int width, int height,
                         const std::vector<Rect>& screens) {
  const PixelRect at{ToPixels(place.x), ToPixels(place.y), 1, 1};
  std::optional<PixelRect> chosen;
  double best = std::numeric_limits<double>::infinity();
  for (const Rect& twips : screens) {
    const PixelRect screen = InPixels(twips);
    if (screen.Empty()) continue;
    // Touching a screen's edge is not standing on it: the one that holds
    // the pixel comes first.
    const double distance = Intersection(at, screen).Empty() ? Distance(at, screen) : -1;
    if (distance < best) {
      best = distance;
      chosen = screen;
    }
  }
  if (!chosen) return {at.left, at.top};
  return {Fit(at.left, width, chosen->left, chosen->width),
          Fit(at.top, height, chosen->top, chosen->height)};
}

Point HandBackPlace(Point asked, PixelPoint placed, PixelPoint standing) {
  return {asked.x + ToTwips(standing.x - placed.x),
          asked.y + ToTwips(standing.y - placed.y)};
}

std::optional<Point> PlaceAfterPush(Point asked, PixelPoint standing,
                                    const ShownPixels& shown,
                                    const std::vector<Rect>& screens) {
  const int pushedX = standing.x - ToPixels(asked.x);
  const int pushedY = standing.y - ToPixels(asked.y);
  if (pushedX == 0 && pushedY == 0) return std::nullopt;
  if (!PlaceOnNearestScreen({ToTwips(standing.x), ToTwips(standing.y)}, shown, screens)) {
    return std::nullopt;
  }
  const Point again{asked.x - ToTwips(pushedX), asked.y - ToTwips(pushedY)};
  return PlaceOnNearestScreen(again, shown, screens).value_or(again);
}

}  // namespace tavrel
