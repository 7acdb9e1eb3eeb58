// A field that holds a number: what typing, pasting and dropping let in,
// and what its keys do.
#pragma once

#include <QLineEdit>
#include <QString>
#include <optional>

#include "forms/controls.h"

namespace tavrel {

// A field at `place` that lets in what `pattern` matches, and of that only
// numbers up to `largest`: a number the field cannot hold is refused like
// any other bad input, not taken as another number. With `largest` unset
// the field's own change handling copes with any text.
QLineEdit* NewField(QWidget* parent, const TwipsRect& place, const QString& pattern,
                    std::optional<double> largest);

// What a number field's keys type.
struct NumberKeys {
  // "+" and "-" step the number by one, from 0 up to this; unset, they are
  // swallowed like any other character.
  std::optional<double> stepsUpTo;
  // A point is typed (a field of fractions).
  bool point = false;
};

// The key handling of a number field, by character code: digits and
// backspace are typed, and what `keys` allow; every other key is swallowed
// (set to 0).
void NumberFieldKeyPress(QLineEdit& field, const NumberKeys& keys, int& keyAscii);

}  // namespace tavrel
