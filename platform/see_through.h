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

// The shown part of `picture`, set where a pixel is not the see-through
// colour; a null bitmap when no pixel is, so a plain picture stays a plain
// rectangle at no cost.
QBitmap ShownPart(const QImage& picture);

// The bits of a shown part, one a pixel, the leftmost the least significant
// of its byte (QImage::Format_MonoLSB): 1 where the part shows.
QImage ShownBits(const QBitmap& shown);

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
