// Data files are bytes in code page 936. The program keeps those bytes as
// read and converts only where a text is shown or newly typed, so a round
// trip never changes a byte, not even of a malformed sequence.
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// File bytes to UTF-8 for display. A byte that starts no valid sequence
// becomes U+FFFD; the rest of the text is still converted.
std::string AnsiToUtf8(std::string_view ansi);

// UTF-8 typed by the user to file bytes. GB18030 is a superset of code page
// 936, so every character survives instead of turning into "?". Invalid
// UTF-8 input bytes become "?".
std::string Utf8ToAnsi(std::string_view utf8);

// The file bytes to save for a text first shown from `held`: `held` itself
// while the text still reads as `held` does, so an untouched text keeps
// even bytes no code page has; the text converted once it was changed.
std::string Utf8ToAnsiKeeping(std::string_view utf8, const std::string& held);

}  // namespace tavrel
