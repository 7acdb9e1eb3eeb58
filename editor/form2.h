// The event editor: the event's name and its target date and time in six
// digit boxes, written to Time.ini by "完成", with how the event comes back
// written beside it to Repeat.ini. It stands where the widget
// stood, and gives the screen back to the widget when it is done.
#pragma once

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>

#include "editor/month_calendar.h"
#include "forms/drop_down_list.h"
#include "forms/twips_window.h"
#include "platform/window_services.h"

namespace tavrel {

// How the editor talks back to the widget that opened it.
struct EditorHandBack {
  // Shows the widget again at `left`, `top` (twips) and lets it count down.
  std::function<void(double left, double top)> showWidgetAt;
  // The editor was closed for good: its holder drops it (later, since the
  // editor's own handler is still running), so the next opening loads afresh.
  std::function<void()> unload;
  // Opens the designer at `left`, `top` (twips); the editor stays loaded.
  std::function<void(double left, double top)> openDesigner;
  // The event the widget counts, as Time.ini's bytes: where the file cannot
  // be read it stands in, so the editor shows the event the face shows.
  std::function<std::string()> shownEvent;
};

class Form2 final : public TwipsWindow {
  Q_OBJECT

 public:
  Form2(ProgramLocation location, WindowServices services, EditorHandBack handBack);

  // Reads the event's name and target into the boxes.
  void Form_Load();
  // Shows the editor with its frame's top-left at the widget's place
  // (twips), moved only as far as it takes to have the whole frame, title
  // bar included, on that screen; it takes the focus.
  void OpenAt(double left, double top);

  // Handlers, named after control and event. Key handlers take the typed
  // character's code and swallow the key by setting it to 0.
  void Form_KeyPress(int& keyAscii);
  void Text2_Change(int index);
  void Text2_KeyPress(int index, int& keyAscii);
  void Command1_Click();
  // The repeat list: counting after the end is for events that do not
  // repeat, and the calendar shows lunar dates for lunar ones.
  void Combo1_Click();
  // "日历": the month view under the button, at the boxes' date.
  void Command2_Click();
  // A day picked in the month view goes into the year, month and day boxes.
  void Calendar_Click(QDate date);
  // The hotspot over the painted "设计界面": the designer in the editor's
  // place, the editor hidden with whatever its boxes hold.
  void Label1_Click();

  QLineEdit* Text1;
  std::array<QLineEdit*, 6> Text2{};
  QPushButton* Command1;
  QLabel* Label1;
  DropDownList* Combo1;
  QCheckBox* Check1;
  QPushButton* Command2;
  // The month view, in a popup of its own.
  MonthCalendar* Calendar;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void ReturnToWidget();
  // What Text2(index)'s change rule leaves of `text`.
  QString RuledText(int index, const QString& text) const;

  ProgramLocation location_;
  WindowServices services_;
  EditorHandBack handBack_;
  // The name as read (code page 936): written back byte for byte unless
  // the user changed it.
  std::string name_;
  QFrame* calendarPopup_;
};

}  // namespace tavrel
