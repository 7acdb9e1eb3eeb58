/*
 * Converts the data files' bytes to a QString for display, through UTF-8.
 */
#include "forms/ansi_text.h"

#include "core/encoding.h"

namespace tavrel {

QString FromAnsi(const std::string& bytes) {
  return QString::fromStdString(AnsiToUtf8(bytes));
}

}  // namespace tavrel
