#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "core/numbers.h"

namespace tavrel {

char SystemDecimalSeparator() {
  wchar_t point[4] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, 4);
  // The length counts the ending zero.
  return length == 2 && point[0] > L' ' && point[0] < 0x7F ? static_cast<char>(point[0])
                                                           : '.';
}

}  // namespace tavrel
