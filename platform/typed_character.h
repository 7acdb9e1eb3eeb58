// The character code a key press types, as key-press handlers see it:
// 8 backspace, 13 Enter, 27 Esc, else the character typed.
#pragma once

#include <optional>

class QKeyEvent;

namespace tavrel {

// Nothing for keys that type nothing (arrows, Delete, function keys) and for
// Tab, which moves the focus: they reach no key-press handler.
std::optional<int> TypedCharacter(const QKeyEvent& key);

}  // namespace tavrel
