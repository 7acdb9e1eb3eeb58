#include "editor/month_calendar.h"

#include <QPainter>

#include "core/lunar_calendar.h"

namespace tavrel {

MonthCalendar::MonthCalendar(QWidget* parent) : QCalendarWidget(parent) {
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setGridVisible(true);
  // Month and weekday names in Chinese, like the rest of the program.
  setLocale(QLocale(QLocale::Chinese, QLocale::China));
  // Room for a second line in each cell.
  setMinimumSize(360, 280);
}

void MonthCalendar::ShowLunar(bool on) {
  lunar_ = on;
  updateCells();
}

QString MonthCalendar::LunarLabel(QDate date) {
  const auto lunar = LunarFromCivil({date.year(), date.month(), date.day()});
  return lunar ? QString::fromStdString(LunarCalendarLabel(*lunar)) : QString();
}

void MonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
  if (!lunar_) {
    QCalendarWidget::paintCell(painter, rect, date);
    return;
  }
  painter->save();
  const bool selected = date == selectedDate();
  const QPalette& colours = palette();
  if (selected) painter->fillRect(rect, colours.color(QPalette::Highlight));
  QColor text = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // Days of the months beside the one shown are greyed, as Qt's own cells.
  if (!selected && date.month() != monthShown()) {
    text = colours.color(QPalette::Disabled, QPalette::Text);
  }
  painter->setPen(text);
  QRect upper = rect;
  upper.setBottom(rect.top() + rect.height() * 11 / 20);
  painter->drawText(upper, Qt::AlignHCenter | Qt::AlignBottom,
                    QString::number(date.day()));
  QFont small = painter->font();
  if (small.pointSizeF() > 0) {
    small.setPointSizeF(small.pointSizeF() * 0.75);
  } else {
    small.setPixelSize(small.pixelSize() * 3 / 4);
  }
  painter->setFont(small);
  QRect lower = rect;
  lower.setTop(upper.bottom() + 1);
  painter->drawText(lower, Qt::AlignHCenter | Qt::AlignTop, LunarLabel(date));
  painter->restore();
}

}  // namespace tavrel
