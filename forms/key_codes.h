// The typed characters that print nothing, by the codes key-press handlers
// get for them (see TypedCharacter); a handler swallows a key by setting
// its code to 0.
#pragma once

namespace tavrel {

inline constexpr int kBackspaceCode = 8;
inline constexpr int kEnterCode = 13;
inline constexpr int kEscapeCode = 27;

}  // namespace tavrel
