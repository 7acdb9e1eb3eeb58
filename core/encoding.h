// Data files are bytes in code page 936. The program keeps those bytes as
// read and converts only where a text is shown or newly typed, so a round
// trip never changes a byte, not even of a malformed sequence.
#pragma once

#include <optional>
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

// UTF-8 text in the Windows code page `codePage`, only where every character
// has its own form there and reads back as itself: nothing where one would
// become a look-alike or the default character, and nothing for a code page
// the system cannot convert to.
std::optional<std::string> Utf8ToCodePage(std::string_view utf8, unsigned codePage);

// UTF-8 text as a UTF-16 little-endian file: the byte-order mark, then each
// character in one unit or a surrogate pair. A byte that starts no
// well-formed UTF-8 sequence becomes U+FFFD.
std::string Utf8ToUtf16File(std::string_view utf8);

}  // namespace tavrel
