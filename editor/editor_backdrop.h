// The editor's background picture, drawn in code so that it is sharp at any
// scale: a dark glossy panel with the captions of the boxes painted on, each
// placed by the box it names.
#pragma once

#include <QPainter>
#include <QRect>
#include <array>

namespace tavrel {

struct EditorBackdropPlaces {
  QRect name;                      // the event name's box
  std::array<QRect, 6> dateBoxes;  // year, month, day, hour, minute, second
  QRect designer;                  // the hotspot that opens the designer
  QRect repeat;                    // the list of how the event comes back
};

void PaintEditorBackdrop(QPainter& painter, const QRect& area,
                         const EditorBackdropPlaces& places);

}  // namespace tavrel
