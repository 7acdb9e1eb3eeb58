#include "editor/one_line_validator.h"

#include <algorithm>

namespace tavrel {
namespace {

bool IsLineBreak(QChar c) {
  return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
         c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool IsControl(QChar c) { return c.category() == QChar::Other_Control; }

}  // namespace

OneLineValidator::OneLineValidator(QLineEdit* box)
    : QValidator(box), shown_(box->text()) {
  connect(box, &QLineEdit::textChanged, this,
          [this](const QString& text) { shown_ = text; });
  box->setValidator(this);
}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
  // An insertion ends at the cursor; what follows it is the old text's end.
  qsizetype after = input.size() - pos;
  if (after < 0 || after > shown_.size() || input.right(after) != shown_.right(after)) {
    after = 0;
    while (after < std::min(input.size(), shown_.size()) &&
           input[input.size() - 1 - after] == shown_[shown_.size() - 1 - after]) {
      ++after;
    }
  }
  const qsizetype end = input.size() - after;
  qsizetype start = 0;
  while (start < std::min(end, shown_.size() - after) && input[start] == shown_[start]) {
    ++start;
  }
  QString inserted = input.mid(start, end - start);
  const auto lineBreak = std::find_if(inserted.begin(), inserted.end(), IsLineBreak);
  inserted.truncate(lineBreak - inserted.begin());
  inserted.removeIf(IsControl);
  if (inserted.size() != end - start) {
    input = input.left(start) + inserted + input.right(after);
    pos = static_cast<int>(start + inserted.size());
  }
  return Acceptable;
}

}  // namespace tavrel
