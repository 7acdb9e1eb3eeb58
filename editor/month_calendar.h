// The month view the editor's "日历" opens: Qt's calendar, whose day cells
// can show the lunar date under the day's number for events kept by the
// lunar calendar.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QString>

namespace tavrel {

class MonthCalendar final : public QCalendarWidget {
  Q_OBJECT

 public:
  explicit MonthCalendar(QWidget* parent);

  void ShowLunar(bool on);
  bool ShowsLunar() const { return lunar_; }

  // What a cell shows under the day's number: its festival, the month's
  // name on its first day, else the day (春节, 二月, 十五); empty outside
  // the lunar table.
  static QString LunarLabel(QDate date);

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

 private:
  bool lunar_ = false;
};

}  // namespace tavrel
