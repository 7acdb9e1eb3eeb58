#include "platform/typed_character.h"

#include <QKeyEvent>

namespace tavrel {

std::optional<int> TypedCharacter(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  if (key.text().isEmpty()) return std::nullopt;
  return key.text().front().unicode();
}

}  // namespace tavrel
