#include "platform/see_through.h"

#include <bit>
#include <utility>
#include <vector>

namespace tavrel {
namespace {

bool IsShown(QRgb pixel) { return pixel != kSeeThroughColour; }

// Counts the rectangles of the shown part as a window system makes them of
// a region: each line's runs of shown pixels, where a line whose runs are
// the same as the line above's adds none to them. Stops past `most`.
int ShapeRectangles(const QImage& pixels, int most) {
  int count = 0;
  std::vector<int> above;  // where the line above's runs start and end
  std::vector<int> runs;
  for (int y = 0; y < pixels.height() && count <= most; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    runs.clear();
    for (int x = 0; x < pixels.width(); ++x) {
      if (IsShown(line[x]) != (runs.size() % 2 == 1)) runs.push_back(x);
    }
    if (runs != above) count += static_cast<int>((runs.size() + 1) / 2);
    std::swap(above, runs);
  }
  return count;
}

bool HasSeeThroughPixel(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (!IsShown(line[x])) return true;
    }
  }
  return false;
}

bool IsSet(const uchar* line, int x) { return ((line[x >> 3] >> (x & 7)) & 1) != 0; }

// The smallest rectangle that holds every set bit, a byte at a time: a
// picture of 4000 x 4000 pixels is 2 MB of bits.
PixelRect SetBitsBounds(const QImage& bits) {
  const int bytes = (bits.width() + 7) / 8;
  // The bits past the width in the last byte of a line are undefined.
  const auto lastByte = static_cast<uchar>(0xFFU >> ((8 - bits.width() % 8) % 8));
  int left = bits.width(), right = 0, top = -1, bottom = 0;
  for (int y = 0; y < bits.height(); ++y) {
    const uchar* line = bits.constScanLine(y);
    for (int i = 0; i < bytes; ++i) {
      const auto byte = static_cast<uchar>(line[i] & (i == bytes - 1 ? lastByte : 0xFF));
      if (byte == 0) continue;
      left = std::min(left, i * 8 + std::countr_zero(byte));
      right = std::max(right, i * 8 + 8 - std::countl_zero(byte));
      if (top < 0) top = y;
      bottom = y + 1;
    }
  }
  return top < 0 ? PixelRect{} : PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

QBitmap ShownPart(const QImage& picture) {
  // Opaque 32-bit pixels, so that one colour is one value.
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  if (!HasSeeThroughPixel(pixels)) return {};
  if (ShapeRectangles(pixels, kMostShapeRectangles) > kMostShapeRectangles) return {};
  return QBitmap::fromImage(
      pixels.createMaskFromColor(kSeeThroughColour, Qt::MaskInColor));
}

ShownPixelsOf::ShownPixelsOf(const QBitmap& shown, QSize size)
    // A bitmap's image holds its set pixels, color1, at index 1.
    : bits_(shown.isNull() ? QImage()
                           : shown.toImage().convertToFormat(QImage::Format_MonoLSB)),
      bounds_(bits_.isNull() ? PixelRect{0, 0, size.width(), size.height()}
                             : SetBitsBounds(bits_)) {}

bool ShownPixelsOf::AnyIn(const PixelRect& area) const {
  if (bits_.isNull()) return !area.Empty();
  for (int y = area.top; y < area.Bottom(); ++y) {
    const uchar* line = bits_.constScanLine(y);
    for (int x = area.left; x < area.Right(); ++x) {
      if (IsSet(line, x)) return true;
    }
  }
  return false;
}

}  // namespace tavrel
