// What the conversions mean on every system; the conversions themselves are
// the system's own.
#include "core/encoding.h"

namespace tavrel {

std::string Utf8ToAnsiKeeping(std::string_view utf8, const std::string& held) {
  return AnsiToUtf8(held) == utf8 ? held : Utf8ToAnsi(utf8);
}

}  // namespace tavrel
