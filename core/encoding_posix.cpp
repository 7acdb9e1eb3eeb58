#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "core/encoding.h"

namespace tavrel {
namespace {

// Converts with iconv; on an invalid or truncated sequence it writes
// `replacement` and skips one input byte, so conversion never stops early.
std::string Convert(std::string_view input, const char* to, const char* from,
                    std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv cannot convert between GB18030 and UTF-8");
  }
  std::string out;
  out.reserve(input.size() * 2);
  char buffer[1024];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, outPtr);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      out.append(replacement);
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset shift state
    }
  }
  iconv_close(cd);
  return out;
}

// Converts with iconv and stops at the first character it cannot convert:
// nothing then, as for a code page iconv does not know.
std::optional<std::string> ConvertStrictly(std::string_view input, const std::string& to,
                                           const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buffer[1024];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  bool failed = false;
  while (inLeft > 0 && !failed) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    failed = iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) &&
             errno != E2BIG;
    out.append(buffer, outPtr);
  }
  iconv_close(cd);
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToCodePage(std::string_view utf8, unsigned codePage) {
  // glibc names the Windows code pages "CP" and their number.
  const std::string name = "CP" + std::to_string(codePage);
  std::optional<std::string> bytes = ConvertStrictly(utf8, name, "UTF-8");
  if (!bytes || ConvertStrictly(*bytes, "UTF-8", name) != utf8) return std::nullopt;
  return bytes;
}

std::string AnsiToUtf8(std::string_view ansi) {
  return Convert(ansi, "UTF-8", "GB18030", "\xEF\xBF\xBD");
}

std::string Utf8ToAnsi(std::string_view utf8) {
  return Convert(utf8, "GB18030", "UTF-8", "?");
}

}  // namespace tavrel
