// What the conversions mean on every system; the conversions themselves are
// the system's own, but for UTF-16, which needs no table.
#include "core/encoding.h"

namespace tavrel {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// The code point of the well-formed UTF-8 sequence at the front of `text`
// (no overlong forms, no surrogates, nothing past U+10FFFF), which is taken
// off; U+FFFD and one byte taken off where none starts there.
char32_t TakeCodePoint(std::string_view& text) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  size_t length = 1;
  char32_t point = lead;
  unsigned char low = 0x80, high = 0xBF;  // the allowed second byte
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
    point = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else if (lead >= 0x80) {
    length = 0;
  }
  if (length > 1 && (text.size() < length || !InRange(at(1), low, high))) length = 0;
  for (size_t i = 1; i < length; ++i) {
    if (!InRange(at(i), 0x80, 0xBF)) {
      length = 0;
      break;
    }
    point = (point << 6) | (at(i) & 0x3F);
  }
  if (length == 0) {
    text.remove_prefix(1);
    return U'\uFFFD';
  }
  text.remove_prefix(length);
  return point;
}

void AppendUnit(std::string& out, char32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

}  // namespace

std::string Utf8ToAnsiKeeping(std::string_view utf8, const std::string& held) {
  return AnsiToUtf8(held) == utf8 ? held : Utf8ToAnsi(utf8);
}

std::string Utf8ToUtf16File(std::string_view utf8) {
  std::string out = "\xFF\xFE";
  while (!utf8.empty()) {
    const char32_t point = TakeCodePoint(utf8);
    if (point < 0x10000) {
      AppendUnit(out, point);
    } else {
      AppendUnit(out, 0xD800 + ((point - 0x10000) >> 10));
      AppendUnit(out, 0xDC00 + ((point - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace tavrel
