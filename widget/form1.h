// The countdown widget: a borderless face showing the days, hours, minutes
// and seconds left until the event, ticking once a second; dragged by its
// face, commanded through a right-click menu.
#pragma once

#include <QAction>
#include <QBitmap>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "about/frm_about.h"
#include "core/countdown.h"
#include "core/layout_file.h"
#include "core/repeat_file.h"
#include "designer/form3.h"
#include "editor/form2.h"
#include "forms/twips_label.h"
#include "forms/twips_window.h"
#include "platform/window_services.h"

namespace tavrel {

class Form1 final : public TwipsWindow {
  Q_OBJECT

 public:
  Form1(ProgramLocation location, WindowServices services);

  // Start-up, before the window is first shown.
  void Form_Load();
  // Runs after the first show and whenever another of our windows hands the
  // screen back: re-reads the event and meets the clock again.
  void Form_Activate();
  // Another start from the same folder asks this copy to show itself: the
  // window the user sees now (the widget, or the one open in its place)
  // comes to the front where it is.
  void ComeForward();

  // Handlers, named after control and event.
  void Timer1_Timer();
  void Timer2_Timer();
  void Label2_MouseDown(int button, double x, double y);
  void Label2_MouseMove(int buttons, double x, double y);
  void Label2_MouseUp();
  void Label2_DblClick();
  void Form_KeyPress(int key);
  void Event_Click();
  void Back_Click();
  void Autorun_Click();
  void About_Click();
  void Exit_Click();

  // The editor, the designer and the About window while they are loaded,
  // else null.
  Form2* LoadedEditor() const { return editor_.get(); }
  Form3* LoadedDesigner() const { return designer_.get(); }
  frmAbout* LoadedAbout() const { return about_.get(); }

  QLabel* Picture1;
  std::array<TwipsLabel*, kModuleCount> Label1{};
  // A transparent surface over the whole face that takes all its mouse.
  QWidget* Label2;
  QTimer Timer1;
  QTimer Timer2;
  QMenu* menu;
  QAction* Event;
  QAction* Back;
  QAction* Autorun;
  QAction* About;
  QAction* Exit;

  std::int16_t RunTF = 0;
  QPointF DragAnchor;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Where the window manager pushed the face off the screen, asks again.
  void FrameSettled(const QRect& frame) override;

 private:
  // Problems found on the way join `problems`, to be told together.
  //
  // Start-up, in steps: the event and the window's place; the picture and
  // the window's shape; then the layout, read and mended, styles the modules
  // and sets the stacking and the sound. The first two fall back on what the
  // program ships where the user's file cannot be used.
  void LoadEvent(std::vector<std::string>& problems);
  // Gives back the picture's shown part (null when every pixel shows).
  QBitmap LoadPicture(std::vector<std::string>& problems);
  void ApplyLayout(const MendedLayout& layout);
  void ReadEvent(int lines, std::vector<std::string>& problems);
  void LoadCountdown(std::vector<std::string>& problems);
  void StartTicking();
  void CentreTextModule();
  void EndBranch();
  // The end's alert: its sound and "Time's UP!", given once per event.
  void Alert();
  // Once the alert was answered: a repeating event counts to its next
  // occurrence, one that counts after its end counts up; else the face
  // blinks on.
  void AfterEnd();
  // The instant the count runs to: the typed target, or for a repeating
  // event its next occurrence after `now`.
  std::time_t CountedInstant(const LocalDateTime& target, std::time_t now,
                             std::vector<std::string>& problems) const;
  CountdownTexts CountedUpTexts(std::time_t now) const;
  void ReadRepeat(std::vector<std::string>& problems);
  // Brings the face where a screen shows at least one pixel of its shown
  // part.
  void KeepOnAScreen();
  void Show(const CountdownTexts& texts);
  QString EventName() const;
  // The event as counted and the place, in Time.ini's form.
  std::string ShownEventBytes() const;
  double WidthTwips() const;
  // Each distinct problem is told once, not at every activation or click;
  // problems found together share one message box.
  void Report(const std::vector<std::string>& problems);
  // Loads the editor on first touch.
  Form2& Editor();
  // Loads the designer afresh from the files and shows it at `left`, `top`.
  void OpenDesigner(double left, double top);
  // Another of our windows hands the screen back.
  void ShowAgain();

  ProgramLocation location_;
  WindowServices services_;
  std::string eventName_;  // as read, code page 936
  std::string target_;     // as read
  RepeatSettings repeat_;
  // Counting up from this instant: an event that has passed and counts the
  // time since it.
  std::optional<std::time_t> countingUpFrom_;
  // The count the face shows; the labels only show its texts.
  Countdown count_;
  LayoutSettings layout_;
  QBitmap shown_;  // the face's shown part; null when every pixel shows
  bool centred_ = false;
  std::set<std::string> reported_;
  std::unique_ptr<Form2> editor_;
  std::unique_ptr<Form3> designer_;
  std::unique_ptr<frmAbout> about_;
};

}  // namespace tavrel
