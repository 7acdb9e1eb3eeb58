#include "core/edge_snap.h"

namespace tavrel {

Point DraggedPlace(Point place, double width, Point pointer, Point anchor,
                   double screenRight, double screenTop) {
  // The comparisons are those of "the right edge lies within kSnapTwips of
  // the screen's" and "the top within kSnapTwips of the screen's", with the
  // place the pointer leads to worked in.
  const bool snapRight =
      screenRight - pointer.x < kSnapTwips + width - anchor.x + place.x;
  const bool snapTop = pointer.y < kSnapTwips + anchor.y - place.y + screenTop;
  return {snapRight ? screenRight - width : place.x - anchor.x + pointer.x,
          snapTop ? screenTop : place.y - anchor.y + pointer.y};
}

}  // namespace tavrel
