// The character code a key press types, as key-press handlers see it:
// 8 backspace, 13 Enter, 27 Esc, else the character typed.
#pragma once

#include <optional>

class QKeyEvent;

namespace tavrel {

// Nothing for keys that type nothing (arrows, Delete, function keys), for
// Tab, which moves the focus, and for shortcuts (Ctrl+A, Ctrl+V,
// Shift+Insert ...), which keep their usual meaning: none of them reaches a
// key-press handler, so no filter can take a shortcut for a character.
std::optional<int> TypedCharacter(const QKeyEvent& key);

}  // namespace tavrel
