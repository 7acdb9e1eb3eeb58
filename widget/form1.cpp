#include "widget/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include "core/app_files.h"
#include "core/atomic_write.h"
#include "core/autorun_script.h"
#include "core/date_time.h"
#include "core/edge_snap.h"
#include "core/event_file.h"
#include "core/listed_file.h"
#include "core/lunar_calendar.h"
#include "core/repeat.h"
#include "core/screen_placement.h"
#include "core/twips.h"
#include "forms/ansi_text.h"
#include "forms/key_codes.h"
#include "forms/module_style.h"
#include "forms/mouse_router.h"
#include "forms/problem_report.h"
#include "platform/app_dir.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/media_player.h"
#include "platform/message_box.h"
#include "platform/picture_file.h"
#include "platform/screens.h"
#include "platform/script_opener.h"
#include "platform/see_through.h"
#include "platform/window_manager.h"

namespace tavrel {
namespace {

const QString kEndText = QStringLiteral("已经结束");
const std::string kBeyondLunarTable =
    "农历日期只知道到 " + std::to_string(kLastLunarYear) +
    " 年，这个每年（农历）的事件算不出下一次，不再重复。";
constexpr int kTickMs = 1000;
// Ticks land just after the clock's second changes, so the display turns
// with the clock and a comparison with it is exact.
constexpr int kTickMarginMs = 15;
// Saves killed part-way leave their temporary files behind; this long
// after, none belongs to a save still running.
constexpr std::chrono::minutes kStaleTemporaryAge{10};

}  // namespace

Form1::Form1(ProgramLocation location, WindowServices services)
    : TwipsWindow(FrameQuery::Of(services.windows, services.screens),
                  Qt::FramelessWindowHint | Qt::Tool),
      location_(std::move(location)),
      services_(std::move(services)) {
  setWindowTitle(QStringLiteral("Tavrel"));
  setFocusPolicy(Qt::StrongFocus);

  Picture1 = new QLabel(this);
  Picture1->move(0, 0);
  for (auto& label : Label1) {
    label = new TwipsLabel(Picture1);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Created last, so it lies above the modules and gets every mouse event.
  Label2 = new QWidget(Picture1);
  Label2->setAttribute(Qt::WA_TranslucentBackground);
  Label2->move(0, 0);
  MouseRouter::Route(
      *Label2,
      {[this](int b, double x, double y) { Label2_MouseDown(b, x, y); },
       [this](int b, double x, double y) { Label2_MouseMove(b, x, y); },
       [this](int, double, double) { Label2_MouseUp(); }, [this] { Label2_DblClick(); }});

  menu = new QMenu(QStringLiteral("文件"), this);
  Event = menu->addAction(QStringLiteral("定义事件"));
  Back = menu->addAction(QStringLiteral("设计界面"));
  Autorun = menu->addAction(QStringLiteral("自动运行"));
  About = menu->addAction(QStringLiteral("关于"));
  menu->addSeparator();
  Exit = menu->addAction(QStringLiteral("退出"));

  Timer1.setTimerType(Qt::PreciseTimer);
  connect(&Timer1, &QTimer::timeout, this, [this] {
    if (Timer1.interval() != kTickMs) Timer1.setInterval(kTickMs);  // aligned now
    Timer1_Timer();
  });
  connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

void Form1::Form_Load() {
  RunTF = 0;
  services_.windows.SkipTaskbar(*this);
  services_.windows.ShowOnEveryWorkspace(*this);
  std::vector<std::string> saved;
  for (std::string_view name :
       {kEventFileName, kLayoutFileName, kAutorunFileName, kRepeatFileName}) {
    saved.push_back(AppFile(location_.appDir(), name).filename().string());
  }
  RemoveStaleTemporaries(location_.appDir(), saved, kStaleTemporaryAge);
  std::vector<std::string> problems;
  LoadEvent(problems);
  shown_ = LoadPicture(problems);
  const LoadedLayout loaded =
      LoadLayout(location_.appDir(), DefaultFileBytes(kLayoutFileName));
  for (const std::string& problem : loaded.Problems()) problems.push_back(problem);
  ApplyLayout(loaded.layout);
  KeepOnAScreen();
  LoadCountdown(problems);
  Report(problems);
}

void Form1::LoadEvent(std::vector<std::string>& problems) {
  const LoadedEvent loaded = tavrel::LoadEvent(location_.appDir(), EventLines::All,
                                               DefaultFileBytes(kEventFileName));
  for (const std::string& problem : loaded.Problems()) problems.push_back(problem);
  Move(loaded.place.left, loaded.place.top);
  eventName_ = loaded.record.name;
  target_ = loaded.record.target;
  ReadRepeat(problems);
}

void Form1::ReadRepeat(std::vector<std::string>& problems) {
  // Bad lines cost only themselves: the event then does not repeat.
  const LoadedRepeat loaded = LoadRepeat(location_.appDir());
  for (const std::string& problem : loaded.Problems()) problems.push_back(problem);
  repeat_ = loaded.settings;
}

QBitmap Form1::LoadPicture(std::vector<std::string>& problems) {
  const Background background = LoadBackground(location_.appDir(), DefaultBackground);
  if (background.problem) problems.push_back(*background.problem);
  const QPixmap& picture = background.picture;
  Picture1->setPixmap(picture);
  Picture1->resize(picture.size());
  setFixedSize(picture.size());
  Label2->resize(picture.size());
  // The window takes the picture's shape: its see-through pixels show, and
  // pass clicks to, whatever lies below, and so do the parts of modules
  // placed over them.
  QBitmap shown = ShownPart(picture.toImage());
  if (!shown.isNull()) setMask(shown);
  return shown;
}

void Form1::ApplyLayout(const MendedLayout& layout) {
  const LayoutValues& values = layout.values;
  layout_ = layout.settings;
  const bool onDesktop = values.stacking == Stacking::Desktop;
  services_.windows.SetZOrder(*this, onDesktop ? kNotTopmost : kTopmost);
  for (int m = 0; m < kModuleCount; ++m) {
    StyleModuleLabel(*Label1[m], values.styles[m], values.colours[m].colour);
    // Magenta is see-through on the face.
    if (values.colours[m].magenta) Label1[m]->setVisible(false);
  }
  // Laid out once, in its own font: a Chinese name in the default font would
  // send Qt looking for fallback fonts first.
  Label1[kTextModule]->SetCaption(EventName());
  centred_ = values.centred;
  CentreTextModule();
  if (onDesktop) services_.windows.PutOnDesktop(*this);
  if (DecodeSoundMode(layout_.soundMode) == SoundMode::Repeat) {
    services_.player.SetLoop(true);
  }
}

void Form1::Form_Activate() {
  Timer2.stop();
  StartTicking();
  std::vector<std::string> problems;
  ReadEvent(static_cast<int>(EventLines::NameAndTarget), problems);
  Label1[kTextModule]->SetCaption(EventName());
  LoadCountdown(problems);
  CentreTextModule();
  Report(problems);
}

void Form1::ReadEvent(int lines, std::vector<std::string>& problems) {
  auto event = ReadEventFile(location_.appDir(), static_cast<EventLines>(lines));
  if (!event) {
    // Go on with what was read before.
    problems.push_back(event.error().Describe());
    return;
  }
  eventName_ = event.value().name;
  target_ = event.value().target;
  ReadRepeat(problems);
}

void Form1::LoadCountdown(std::vector<std::string>& problems) {
  EventRecord record{
      eventName_, target_, {}, {}, AppFile(location_.appDir(), kEventFileName)};
  const std::time_t now = services_.clock.Seconds();
  countingUpFrom_.reset();
  auto remaining = EventRemainingSeconds(record, now);
  if (!remaining) {
    // No date, no countdown and no alert: the display rests at zero.
    count_.Start(now, std::nullopt);
    Timer1.stop();
    Show(count_.Texts());
    problems.push_back(remaining.error().Describe());
    return;
  }
  count_.Start(now, CountedInstant(*ParseDateTime(target_), now, problems));
  // An event whose end was announced and that counts after it goes on
  // counting up at once when the face is shown again.
  if (RunTF != 0 && remaining.value() <= 0 && repeat_.CountsUpAfterEnd()) {
    countingUpFrom_ = LocalToInstant(*ParseDateTime(target_));
  }
  if (!Timer1.isActive()) StartTicking();
  Show(countingUpFrom_ ? CountedUpTexts(now) : count_.Texts());
}

std::time_t Form1::CountedInstant(const LocalDateTime& target, std::time_t now,
                                  std::vector<std::string>& problems) const {
  auto counted = tavrel::CountedInstant(target, repeat_.rule, now);
  if (counted) return counted.value();
  // Past the lunar table: no guess, the event ends as one that does not
  // repeat.
  problems.push_back(kBeyondLunarTable);
  return LocalToInstant(target);
}

void Form1::StartTicking() {
  auto now = services_.clock.Now().time_since_epoch();
  auto intoSecond = std::chrono::duration_cast<std::chrono::milliseconds>(
                        now - std::chrono::floor<std::chrono::seconds>(now))
                        .count();
  Timer1.start(static_cast<int>(kTickMs - intoSecond + kTickMarginMs));
}

void Form1::Timer1_Timer() {
  if (countingUpFrom_) {
    Show(CountedUpTexts(services_.clock.Seconds()));
    return;
  }
  switch (count_.Tick(services_.clock.Seconds())) {
    case TickResult::Ended:
      EndBranch();
      return;
    case TickResult::Corrected:
      // A paused machine, a late timer or a changed clock: the count
      // follows the clock and ticks with its seconds again, as a timer that
      // fell behind goes on from wherever it woke.
      StartTicking();
      break;
    case TickResult::Counting:
      break;
  }
  Show(count_.Texts());
}

void Form1::EndBranch() {
  Timer1.stop();
  Timer2.start(kTickMs);
  Label1[kTextModule]->SetCaption(kEndText);
  if (RunTF == 0) Alert();
  AfterEnd();
}

void Form1::Alert() {
  if (DecodeSoundMode(layout_.soundMode) != SoundMode::None &&
      !layout_.soundPath.empty()) {
    // A path as the designer's dialog gave it is whole; one typed into the
    // file relative is taken from the program's folder, where the shipped
    // files are, and not from wherever the program was started.
    std::filesystem::path sound = ToPath(FromAnsi(layout_.soundPath));
    if (sound.is_relative()) sound = location_.appDir() / sound;
    if (IsListedFile(sound)) {
      services_.player.SetUrl(PathText(sound));
    } else {
      // Told beside the end message, as a sound that cannot be played is.
      QTimer::singleShot(0, this, [this, sound] {
        services_.messages.Show(
            this,
            QStringLiteral("找不到声音文件“%1”，结束时没有声音。").arg(PathText(sound)));
      });
    }
  }
  services_.messages.Show(this, QStringLiteral("Time's UP!"));
  services_.player.Stop();
  RunTF = 1;
}

void Form1::AfterEnd() {
  if (repeat_.rule == Repeat::None && !repeat_.countAfterEnd) return;
  const std::time_t now = services_.clock.Seconds();
  const LocalDateTime target = *ParseDateTime(target_);  // it has ended, so it parsed
  if (repeat_.CountsUpAfterEnd()) {
    countingUpFrom_ = LocalToInstant(target);
  } else {
    auto next = NextOccurrence(target, repeat_.rule, now);
    if (!next) {
      Report({kBeyondLunarTable});
      return;
    }
    count_.Start(now, LocalToInstant(next.value()));
    // The next occurrence is an end of its own, with its own alert.
    RunTF = 0;
  }
  Timer2.stop();
  Label1[kTextModule]->SetCaption(EventName());
  CentreTextModule();
  StartTicking();
  Show(countingUpFrom_ ? CountedUpTexts(now) : count_.Texts());
}

CountdownTexts Form1::CountedUpTexts(std::time_t now) const {
  // Read from the clock at each tick; a clock set back before the event
  // shows zeros rather than a negative time.
  return SplitCountdown(std::max<std::int64_t>(0, now - *countingUpFrom_));
}

void Form1::Timer2_Timer() {
  if (!Timer2.isActive()) return;
  TwipsLabel* text = Label1[kTextModule];
  text->SetCaption(text->text() == kEndText ? EventName() : kEndText);
}

void Form1::Label2_MouseDown(int button, double x, double y) {
  // The user sees the face where it stands: a drag starts from there, and
  // the mouse-up saves it.
  SyncPlace();
  if (button == Qt::RightButton) {
    QAction* chosen = menu->exec(QCursor::pos());
    if (chosen == Event) Event_Click();
    if (chosen == Back) Back_Click();
    if (chosen == Autorun) Autorun_Click();
    if (chosen == About) About_Click();
    if (chosen == Exit) Exit_Click();
  }
  DragAnchor = QPointF(x, y);
}

void Form1::Label2_MouseMove(int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  // The edges of the screen the widget is on, which need not be the first.
  const QRectF screen = services_.screens.GeometryTwips(*this);
  const Point to =
      DraggedPlace({Left(), Top()}, WidthTwips(), {x, y},
                   {DragAnchor.x(), DragAnchor.y()}, screen.right(), screen.top());
  Move(to.x, to.y);
}

void Form1::Label2_MouseUp() {
  // A mouse-up moves the widget and nothing else: the name and date stay as
  // the file holds them now, which may be newer than what is shown (edited
  // by hand since the last activation). A file that holds a name and a date
  // gets the place lines, also where they were missing or held no number. A
  // missing file is made anew from what is shown; any other file is left
  // for the user to repair (its problem was told when it was read), and one
  // that cannot be read at all is told.
  auto onDisk = ReadEventFile(location_.appDir(), EventLines::NameAndTarget);
  if (!onDisk) {
    if (onDisk.error().problem == ReadProblem::Unreadable) {
      Report({onDisk.error().Describe()});
    }
    if (onDisk.error().problem != ReadProblem::Missing) return;
  } else if (!ParseDateTime(onDisk.value().target)) {
    return;
  }
  auto written =
      WriteEventFile(location_.appDir(), onDisk ? onDisk.value().name : eventName_,
                     onDisk ? onDisk.value().target : target_, static_cast<float>(Left()),
                     static_cast<float>(Top()));
  if (!written) Report({written.error().Describe()});
}

void Form1::Label2_DblClick() { Event_Click(); }

void Form1::Form_KeyPress(int key) {
  if (key == kEscapeCode) services_.endProgram();
}

void Form1::Autorun_Click() {
  MessageAnswer answer =
      services_.messages.Show(this, QStringLiteral("确定设置程序为自动运行么?"),
                              MessageButtons::YesNoCancel, QStringLiteral("确认对话框"));
  if (answer != MessageAnswer::Yes && answer != MessageAnswer::No) return;
  std::filesystem::path script = AppFile(location_.appDir(), kAutorunFileName);
  auto written = AtomicWriteFile(
      script, AutorunScriptText(location_.appDir().string(), location_.baseName,
                                answer == MessageAnswer::Yes ? AutorunChoice::Start
                                                             : AutorunChoice::Stop,
                                services_.scripts.Form()));
  if (!written) {
    services_.messages.Show(this, ProblemReport({written.error().Describe()}));
    return;
  }
  services_.scripts.Open(this, script);
}

void Form1::Exit_Click() { services_.endProgram(); }

void Form1::Event_Click() {
  // An event set anew deserves its alert, even if the old one was given.
  RunTF = 0;
  SyncPlace();
  hide();
  Editor().OpenAt(Left(), Top());
}

Form2& Form1::Editor() {
  if (!editor_) {
    editor_ = std::make_unique<Form2>(
        location_, services_,
        EditorHandBack{[this](double left, double top) {
                         Move(left, top);
                         ShowAgain();
                       },
                       [this] { editor_.release()->deleteLater(); },
                       [this](double left, double top) { OpenDesigner(left, top); },
                       [this] { return ShownEventBytes(); }});
    editor_->Form_Load();
  }
  return *editor_;
}

void Form1::Back_Click() {
  SyncPlace();
  hide();
  OpenDesigner(Left(), Top());
}

void Form1::OpenDesigner(double left, double top) {
  designer_ = std::make_unique<Form3>(
      location_, services_,
      DesignerHandBack{[this](double l, double t) {
                         Move(l, t);
                         ShowAgain();
                       },
                       [this] { designer_.release()->deleteLater(); },
                       [this] { return ShownEventBytes(); }, [this] { return repeat_; }});
  designer_->Form_Load();
  designer_->ShowAt(left, top);
}

void Form1::About_Click() {
  hide();
  if (!about_) {
    about_ = std::make_unique<frmAbout>(services_, [this] {
      about_.release()->deleteLater();
      ShowAgain();
    });
    about_->Form_Load();
  }
  about_->show();
}

void Form1::ComeForward() {
  QWidget* front = this;
  for (QWidget* open :
       {static_cast<QWidget*>(editor_.get()), static_cast<QWidget*>(designer_.get()),
        static_cast<QWidget*>(about_.get())}) {
    if (open && open->isVisible()) front = open;
  }
  // A message box waiting for an answer comes first.
  if (QWidget* modal = QApplication::activeModalWidget()) front = modal;
  front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
  front->show();
  front->raise();
  front->activateWindow();
}

void Form1::ShowAgain() {
  show();
  Form_Activate();
}

void Form1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Form_KeyPress(kEscapeCode);
    return;
  }
  TwipsWindow::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event) {
  // Alt+F4 or the window manager's close: the widget has no other window to
  // come back from, so closing it ends the program, as "退出" does.
  event->accept();
  services_.endProgram();
}

void Form1::CentreTextModule() {
  if (centred_) {
    TwipsLabel* text = Label1[kTextModule];
    text->SetLeft((WidthTwips() - text->WidthTwips()) / 2);
  }
}

void Form1::KeepOnAScreen() {
  // Only a pixel that shows can be right-clicked or dragged.
  auto placed = PlaceOnNearestScreen({Left(), Top()}, ShownPixelsOf(shown_, size()),
                                     ScreensTwips());
  if (placed) Move(placed->x, placed->y);
}

void Form1::FrameSettled(const QRect& frame) {
  // Asked once: a window manager that pushes the face where it was asked
  // again is not argued with.
  auto again = PlaceAfterPush({Left(), Top()}, {frame.x(), frame.y()},
                              ShownPixelsOf(shown_, size()), ScreensTwips());
  if (again) Move(again->x, again->y);
}

void Form1::Show(const CountdownTexts& texts) {
  for (int i = 0; i < 4; ++i) Label1[i]->SetCaption(QString::fromStdString(texts[i]));
}

QString Form1::EventName() const { return FromAnsi(eventName_); }

std::string Form1::ShownEventBytes() const {
  return EventFileBytes(eventName_, target_, static_cast<float>(Left()),
                        static_cast<float>(Top()));
}

double Form1::WidthTwips() const { return ToTwips(width()); }

void Form1::Report(const std::vector<std::string>& problems) {
  std::vector<std::string> fresh;
  for (const std::string& problem : problems) {
    if (reported_.insert(problem).second) fresh.push_back(problem);
  }
  if (!fresh.empty()) services_.messages.Show(this, ProblemReport(fresh));
}

}  // namespace tavrel
