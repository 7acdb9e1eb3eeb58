// Keeps a line box to one line, as a one-line text box of the system does:
// what is pasted or dropped into it keeps only its text before the first
// line break, and no control character gets in at all. A name holding a
// line break would split the file it is saved in.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace tavrel {

class OneLineValidator final : public QValidator {
  Q_OBJECT

 public:
  // Becomes `box`'s validator and follows its text.
  explicit OneLineValidator(QLineEdit* box);

  // Cleans the part of `input` that differs from the text the box held, so
  // that what was there stays as it was.
  State validate(QString& input, int& pos) const override;

 private:
  QString shown_;
};

}  // namespace tavrel
