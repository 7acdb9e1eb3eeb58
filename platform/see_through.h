// Background pictures mark their see-through pixels with one colour, which
// the face never shows: the widget's window takes the shape of the rest, and
// the designer's preview shows what lies behind it there.
#pragma once

#include <QBitmap>
#include <QImage>

namespace tavrel {

// Magenta, 255,0,255: the colour that already means "hidden" in the layout.
inline constexpr QRgb kSeeThroughColour = qRgb(255, 0, 255);

// The shown part of `picture`, set where a pixel is not the see-through
// colour; a null bitmap when no pixel is, so a plain picture stays a plain
// rectangle at no cost.
QBitmap ShownPart(const QImage& picture);

}  // namespace tavrel
