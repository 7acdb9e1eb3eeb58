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

// A rectangle of whole pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  int Right() const { return left + width; }  // one past the last column
  int Bottom() const { return top + height; }
};

struct PixelPoint {
  int x = 0;
  int y = 0;

  bool operator==(const PixelPoint&) const = default;
};

// The pixels of a window that can be seen and clicked (the others are
// see-through), asked about in pixels from the window's top-left corner.
class ShownPixels {
 public:
  virtual ~ShownPixels() = default;
  // The smallest rectangle that holds every shown pixel; empty when none
  // shows.
  virtual PixelRect Bounds() const = 0;
  // Whether any pixel of `area`, a part of Bounds(), shows.
  virtual bool AnyIn(const PixelRect& area) const = 0;

 protected:
  ShownPixels() = default;
  ShownPixels(const ShownPixels&) = default;
  ShownPixels& operator=(const ShownPixels&) = default;
};

// When no screen shows a shown pixel of the window whose top-left corner is
// at `place` (a monitor that was unplugged, a file from another machine, a
// place where only see-through pixels are on a screen), the place that puts
// the shown part inside the nearest screen, as near as it fits to where it
// was; nothing when a screen shows one, or when no pixel shows at all.
// Places and screens are in twips; the window stands on the pixel its place
// rounds to, as the forms put it, so the test is made in those pixels. A
// shown part larger than the screen lands with one of its pixels on it.
std::optional<Point> PlaceOnNearestScreen(Point place, const ShownPixels& shown,
                                          const std::vector<Rect>& screens);

// Where a window's frame (title bar and borders included), `width` x
// `height` pixels, goes to stand wholly on the screen that holds `place`
// (twips; the screen nearest it when none does): its top-left corner in
// pixels, as near `place` as that allows. A frame larger than the screen
// keeps its left or top edge on the screen's, where its title bar and
// close box are. Screens are in twips; with none, the place stays.
PixelPoint FrameOnScreen(Point place, int width, int height,
                         const std::vector<Rect>& screens);

// Where a window opened for a place `asked` (twips) hands that place back:
// the frame was put at `placed` to be seen whole and stands at `standing`
// now (pixels), so `asked` moves as far as the user moved the frame, and
// not as far as it was put to be seen. Unmoved, `asked` comes back exactly,
// fractions included.
Point HandBackPlace(Point asked, PixelPoint placed, PixelPoint standing);

// Where to ask again for a window asked for at `asked` (twips) that the
// window manager put at `standing` (pixels) instead, where no screen shows a
// shown pixel of it (openbox keeps a tenth of a window's width on the screen,
// rounded down: nothing of a window under 10 px at the right edge): `asked`
// moved in as far as the window was pushed out, so that the push that comes
// again leaves it on the screen. Nothing where it stands where asked, or
// where a screen shows a shown pixel of it.
std::optional<Point> PlaceAfterPush(Point asked, PixelPoint standing,
                                    const ShownPixels& shown,
                                    const std::vector<Rect>& screens);

}  // namespace tavrel
