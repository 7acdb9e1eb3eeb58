// Code page 936 through Windows' own tables: GB18030 (code page 54936), its
// superset, as on the iconv side. A Windows without it (wine 8 lacks it)
// converts through code page 936, where characters outside it become "?".
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/encoding.h"

namespace tavrel {
namespace {

UINT CodePage() {
  static const UINT codePage = IsValidCodePage(54936) ? 54936 : 936;
  return codePage;
}

bool InRange(unsigned char c, unsigned char low, unsigned char high) {
  return c >= low && c <= high;
}

// The length of the GB18030 sequence at the front of `text` by its form
// (one byte below 0x80; a lead 0x81-0xFE with a trail 0x40-0xFE but 0x7F;
// or lead, digit, lead, digit), 0 when no sequence starts there.
size_t Gb18030Length(std::string_view text) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  if (at(0) < 0x80) return 1;
  if (!InRange(at(0), 0x81, 0xFE) || text.size() < 2) return 0;
  if (InRange(at(1), 0x40, 0xFE) && at(1) != 0x7F) return 2;
  if (InRange(at(1), 0x30, 0x39) && text.size() >= 4 && InRange(at(2), 0x81, 0xFE) &&
      InRange(at(3), 0x30, 0x39)) {
    return 4;
  }
  return 0;
}

// The length of the well-formed UTF-8 sequence at the front of `text`
// (no overlong forms, no surrogates, nothing past U+10FFFF), 0 when none.
size_t Utf8Length(std::string_view text) {
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed second byte
  if (lead < 0x80) return 1;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || !InRange(at(1), low, high)) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!InRange(at(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

// Decodes `text` one sequence at a time; a byte that starts no sequence the
// code page accepts becomes `replacement`, and decoding goes on after it.
std::wstring ToWide(std::string_view text, UINT codePage,
                    size_t (*length)(std::string_view), wchar_t replacement) {
  std::wstring wide;
  wide.reserve(text.size());
  while (!text.empty()) {
    const auto first = static_cast<unsigned char>(text.front());
    if (first < 0x80) {  // ASCII in both code pages
      wide += static_cast<wchar_t>(first);
      text.remove_prefix(1);
      continue;
    }
    const size_t n = length(text);
    wchar_t units[2];
    const int got = n == 0
                        ? 0
                        : MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(),
                                              static_cast<int>(n), units, 2);
    if (got > 0) {
      wide.append(units, static_cast<size_t>(got));
      text.remove_prefix(n);
    } else {
      wide += replacement;
      text.remove_prefix(1);
    }
  }
  return wide;
}

std::string FromWide(const std::wstring& wide, UINT codePage) {
  if (wide.empty()) return {};
  // Code page 936 would otherwise write a look-alike ("n" for "ñ").
  const DWORD flags = codePage == 936 ? WC_NO_BEST_FIT_CHARS : 0;
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), length, out.data(), size, nullptr,
                      nullptr);
  return out;
}

}  // namespace

std::optional<std::string> Utf8ToCodePage(std::string_view utf8, unsigned codePage) {
  const std::wstring wide = ToWide(utf8, CP_UTF8, Utf8Length, L'\uFFFD');
  if (wide.empty()) return std::string();
  // The code pages that take neither the flag nor the question (UTF-8 among
  // them) fail here, and the caller takes another form.
  BOOL usedDefault = FALSE;
  const int length = static_cast<int>(wide.size());
  const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(),
                                       length, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), length, out.data(),
                      size, nullptr, &usedDefault);
  // A look-alike the flag let through does not read back as itself.
  std::wstring back(out.size(), L'\0');
  const int backSize =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, out.data(), size, back.data(),
                          static_cast<int>(back.size()));
  back.resize(backSize > 0 ? static_cast<size_t>(backSize) : 0);
  if (usedDefault || back != wide) return std::nullopt;
  return out;
}

std::string AnsiToUtf8(std::string_view ansi) {
  return FromWide(ToWide(ansi, CodePage(), Gb18030Length, L'\uFFFD'), CP_UTF8);
}

std::string Utf8ToAnsi(std::string_view utf8) {
  return FromWide(ToWide(utf8, CP_UTF8, Utf8Length, L'?'), CodePage());
}

}  // namespace tavrel
