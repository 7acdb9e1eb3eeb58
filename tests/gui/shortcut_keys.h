// Editing shortcuts pressed in a text box with real key events, as each
// way of sending them spells the key's text: QTest gives Ctrl+A the text
// "a", the X server gives it the control character 1.
#pragma once

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <string_view>

namespace tavrel::test {

enum class KeyText { Letter, ControlCharacter };
constexpr KeyText kKeyTexts[] = {KeyText::Letter, KeyText::ControlCharacter};

inline const char* Describe(KeyText form) {
  return form == KeyText::Letter ? "as QTest spells the keys"
                                 : "as the X server spells the keys";
}

// Presses `keys` in `box` one by one, each with its shortcut override
// first, as the application gets them from the window system: "a", "c",
// "x", "v", "z" are Ctrl and that letter, "I" is Shift+Insert, and every
// other character is typed.
inline void PressKeys(QLineEdit* box, std::string_view keys, KeyText form) {
  for (char key : keys) {
    if (key == 'I') {
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Insert, QString(),
                          Qt::ShiftModifier);
    } else if (key >= 'a' && key <= 'z') {
      const QChar text = form == KeyText::Letter ? QChar(key) : QChar(key - 'a' + 1);
      QTest::sendKeyEvent(QTest::Click, box,
                          static_cast<Qt::Key>(Qt::Key_A + (key - 'a')), QString(text),
                          Qt::ControlModifier);
    } else {
      QTest::keyClick(box, key);
    }
  }
}

// A shortcut or paste in a box: its text and the clipboard before, the keys
// as PressKeys takes them, then what the box shows and the clipboard holds.
struct ShortcutCase {
  const char* name;
  int box;  // which of the window's boxes, as its test counts them
  const char* start;
  const char* clipboard;
  const char* keys;
  const char* shown;
  const char* clipboardAfter;
};

inline void CheckShortcut(QLineEdit* box, const ShortcutCase& c, KeyText form) {
  box->setText(QString::fromUtf8(c.start));
  box->setFocus();
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
  PressKeys(box, c.keys, form);
  EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboardAfter));
}

}  // namespace tavrel::test
