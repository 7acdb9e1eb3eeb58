/*
 * Builds number fields whose validator caps a pattern match at a largest value. It also filters
 * their key presses by character code, stepping the value on plus and minus and swallowing every
 * key the field must not get.
 */
#include "forms/number_field.h"

#include <QRegularExpressionValidator>

#include "core/numbers.h"
#include "forms/key_codes.h"

namespace tavrel {
namespace {

class FieldValidator final : public QRegularExpressionValidator {
  Q_OBJECT

 public:
  FieldValidator(const QString& pattern, std::optional<double> largest, QObject* parent)
      : QRegularExpressionValidator(QRegularExpression(pattern), parent),
        largest_(largest) {}

  State validate(QString& input, int& pos) const override {
    const State state = QRegularExpressionValidator::validate(input, pos);
    // Empty text and an unset ceiling need no number check, so the pattern's verdict stands.
    if (state == Invalid || !largest_ || input.isEmpty()) return state;
    const std::optional<double> value = StrictNumber(input.toStdString());
    // A text that the pattern accepts but StrictNumber rejects, or one above the ceiling, is
    // refused: with a ceiling of 99, typing a third digit into "99" is refused.
    return value && *value <= *largest_ ? state : Invalid;
  }

 private:
  std::optional<double> largest_;
};

bool IsDigit(int key) { return key >= '0' && key <= '9'; }

}  // namespace

QLineEdit* NewField(QWidget* parent, const TwipsRect& place, const QString& pattern,
                    std::optional<double> largest) {
  auto* field = new QLineEdit(parent);
  Place(field, place);
  // Pasting and dropping let in only what typing does.
  field->setValidator(new FieldValidator(pattern, largest, field));
  return field;
}

void NumberFieldKeyPress(QLineEdit& field, const NumberKeys& keys, int& keyAscii) {
  if (keys.stepsUpTo && (keyAscii == '+' || keyAscii == '-')) {
    const bool up = keyAscii == '+';
    keyAscii = 0;
    // Plus on an empty field first writes 0, which the step then raises to 1 if stepsUpTo allows
    // it.
    if (up && field.text().isEmpty()) SetText(field, QStringLiteral("0"));
    // The validators let only numbers in, so every non-empty text converts.
    const double number = StrictNumber(field.text().toStdString()).value_or(0);
    if (up ? number < *keys.stepsUpTo : number > 0) {
      SetText(field, QString::fromStdString(PlainDecimal(number + (up ? 1 : -1))));
    }
    return;
  }
  const bool typed =
      keyAscii == kBackspaceCode || IsDigit(keyAscii) || (keys.point && keyAscii == '.');
  if (!typed) keyAscii = 0;
}

}  // namespace tavrel

#include "number_field.moc"
