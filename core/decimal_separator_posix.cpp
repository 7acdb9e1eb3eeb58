#include <clocale>

#include "core/numbers.h"

namespace tavrel {

char SystemDecimalSeparator() {
  const char* point = std::localeconv()->decimal_point;
  return point && point[0] && !point[1] ? point[0] : '.';
}

}  // namespace tavrel
