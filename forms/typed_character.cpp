#include "forms/typed_character.h"

#include <QKeyEvent>

#include "forms/key_codes.h"

namespace tavrel {

std::optional<int> TypedCharacter(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Escape:
      return kEscapeCode;
    case Qt::Key_Backspace:
      return kBackspaceCode;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kEnterCode;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
      return std::nullopt;
    default:
      break;
  }
  const QString text = key.text();
  if (text.isEmpty()) return std::nullopt;
  // As Qt's text boxes decide what they insert: Ctrl and Ctrl+Shift make a
  // shortcut even where the key has a printable text (Ctrl+Alt, AltGr on
  // some keyboards, still types), and a control character (Ctrl+A gives
  // 1, Ctrl+V 22) is a shortcut's, not the user's typing.
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers == Qt::ControlModifier ||
      modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    return std::nullopt;
  }
  const QChar first = text.front();
  if (!first.isPrint() && first.category() != QChar::Other_PrivateUse &&
      !first.isHighSurrogate()) {
    return std::nullopt;
  }
  return first.unicode();
}

}  // namespace tavrel
