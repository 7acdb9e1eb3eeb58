#include "platform/see_through.h"

namespace tavrel {
namespace {

bool HasSeeThroughPixel(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (line[x] == kSeeThroughColour) return true;
    }
  }
  return false;
}

}  // namespace

QBitmap ShownPart(const QImage& picture) {
  // Opaque 32-bit pixels, so that one colour is one value.
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  if (!HasSeeThroughPixel(pixels)) return {};
  return QBitmap::fromImage(
      pixels.createMaskFromColor(kSeeThroughColour, Qt::MaskInColor));
}

}  // namespace tavrel
