/*
 * Filters the clipboard's text one character at a time through the box's validator, then inserts
 * the characters it keeps in a single insert.
 */
#include "forms/filtered_paste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace tavrel {
namespace {

bool Takes(const QLineEdit& box, QChar c) {
  const QValidator* validator = box.validator();
  if (validator == nullptr) return true;
  // The character is validated alone with the cursor after it, so a check on the whole text sees
  // only this one character, and an Intermediate verdict still counts as taken.
  QString alone(c);
  int cursor = 1;
  return validator->validate(alone, cursor) != QValidator::Invalid;
}

}  // namespace

bool PasteFiltered(QLineEdit& box, const QKeyEvent& key) {
  if (box.isReadOnly() || !key.matches(QKeySequence::Paste)) return false;
  const QString pasted = QGuiApplication::clipboard()->text();
  QString taken;
  for (QChar c : pasted) {
    if (Takes(box, c)) taken += c;
  }
  if (!taken.isEmpty()) box.insert(taken);
  return true;
}

}  // namespace tavrel
