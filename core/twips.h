// Positions and sizes are twips in the model (1440 per inch): 15 per
// device-independent pixel, so HiDPI scaling stays Qt's business.
#pragma once

#include <cmath>

namespace tavrel {

inline constexpr double kTwipsPerPixel = 15;

inline int ToPixels(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline double ToTwips(double pixels) { return pixels * kTwipsPerPixel; }

}  // namespace tavrel
