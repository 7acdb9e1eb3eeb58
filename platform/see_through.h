// Background pictures mark their see-through pixels with one colour, which
// the face never shows: the widget's window takes the shape of the rest, and
// the designer's preview shows what lies behind it there.
#pragma once

#include <QBitmap>
#include <QImage>
#include <QSize>

#include "core/screen_placement.h"

namespace tavrel {

// Magenta, 255,0,255: the colour that already means "hidden" in the layout.
inline constexpr QRgb kSeeThroughColour = qRgb(255, 0, 255);

// The most rectangles a shape may take. A window system keeps a shape as
// rectangles, and its drawing in a shaped window grows steeply with their
// number: an X server under a window manager took seconds to draw a window
// of 20000 and tens of seconds for 45000, and broke down under more. A
// picture dithered to the pixel takes one rectangle a pixel.
inline constexpr int kMostShapeRectangles = 8192;

// The shown part of `picture`, set where a pixel is not the see-through
// colour; a null bitmap when no pixel is, so a plain picture stays a plain
// rectangle at no cost, and when the part would take more than
// kMostShapeRectangles, so a picture that fine is shown whole.
QBitmap ShownPart(const QImage& picture);

// The shown pixels of a window `size` large whose shown part is `shown` (a
// null bitmap: every pixel shows), for keeping the window on a screen.
class ShownPixelsOf final : public ShownPixels {
 public:
  ShownPixelsOf(const QBitmap& shown, QSize size);
  PixelRect Bounds() const override { return bounds_; }
  bool AnyIn(const PixelRect& area) const override;

 private:
  QImage bits_;  // null when every pixel shows
  PixelRect bounds_;
};

}  // namespace tavrel
