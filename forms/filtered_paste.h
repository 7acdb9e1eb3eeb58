// Pasting into a box whose key filter lets only some characters through.
#pragma once

class QKeyEvent;
class QLineEdit;

namespace tavrel {

// For a paste key (Ctrl+V, Shift+Insert) in `box`: pastes the clipboard's
// text less every character that the box's validator refuses on its own
// (a paste of "20a27" into a digit box gives 2027), as one edit that Ctrl+Z
// takes back, and returns true. A clipboard with nothing the box takes
// changes nothing. False for every other key, which goes on as usual.
bool PasteFiltered(QLineEdit& box, const QKeyEvent& key);

}  // namespace tavrel
