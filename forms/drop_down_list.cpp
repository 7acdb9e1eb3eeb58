#include "forms/drop_down_list.h"

#include <QStylePainter>
#include <algorithm>

namespace tavrel {
namespace {

bool NameBefore(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

DropDownList::DropDownList(QWidget* parent, bool sorted)
    : QComboBox(parent), sorted_(sorted) {
  connect(this, &QComboBox::activated, this, [this] {
    if (onClick) onClick();
  });
}

bool DropDownList::SetText(const QString& text) {
  const int index = findText(text, Qt::MatchFixedString);
  if (index < 0) return false;
  setCurrentIndex(index);
  if (onClick) onClick();
  return true;
}

void DropDownList::AddItems(QStringList names) {
  if (!sorted_ || count() > 0) {
    for (const QString& name : names) AddItem(name);
    return;
  }
  // One insertion of a sorted block: the font list can hold hundreds.
  std::stable_sort(names.begin(), names.end(), NameBefore);
  addItems(names);
}

int DropDownList::AddItem(const QString& name) {
  int index = count();
  if (sorted_) {
    index = 0;
    while (index < count() && !NameBefore(name, itemText(index))) ++index;
  }
  insertItem(index, name);
  return index;
}

int DropDownList::WidthFor(const QString& text) const {
  // As Qt sizes a list for its longest entry.
  QStyleOptionComboBox option;
  initStyleOption(&option);
  const QSize contents(fontMetrics().horizontalAdvance(text), fontMetrics().height());
  return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this).width();
}

void DropDownList::paintEvent(QPaintEvent* /*event*/) {
  // As QComboBox draws itself, but a text wider than the whole box ends in
  // "…" before the arrow, where the style would cut it off mid-letter. One
  // that only runs under the arrow is drawn as the style draws it.
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                              QStyle::SC_ComboBoxEditField, this);
  if (fontMetrics().horizontalAdvance(option.currentText) > width() - field.left()) {
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                QStyle::SC_ComboBoxArrow, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight,
                                                  arrow.left() - field.left() - 1);
  }
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace tavrel
