#include "editor/form2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/app_files.h"
#include "core/date_time.h"
#include "core/encoding.h"
#include "core/event_file.h"
#include "core/numbers.h"
#include "core/repeat_file.h"
#include "core/twips.h"
#include "editor/editor_backdrop.h"
#include "editor/one_line_validator.h"
#include "forms/ansi_text.h"
#include "forms/controls.h"
#include "forms/filtered_paste.h"
#include "forms/key_codes.h"
#include "forms/number_field.h"
#include "forms/problem_report.h"
#include "forms/typed_character.h"
#include "platform/defaults.h"
#include "platform/message_box.h"
#include "platform/program_icon.h"
#include "platform/screens.h"
#include "platform/window_manager.h"

namespace tavrel {
namespace {

constexpr int kClientWidthTwips = 2805;
constexpr int kClientHeightTwips = 2400;

// Year, month, day, hour, minute, second: where each box stands and the
// largest number it takes.
struct DateBox {
  TwipsRect place;
  const char* tag;
};
constexpr std::array<DateBox, 6> kDateBoxes = {{
    {{120, 960, 615, 270}, "9999"},
    {{1080, 960, 495, 270}, "12"},
    {{1920, 960, 495, 270}, "31"},
    {{120, 1320, 375, 270}, "24"},
    {{720, 1320, 375, 270}, "60"},
    {{1320, 1320, 375, 270}, "60"},
}};

QString Tag(int index) { return QString::fromLatin1(kDateBoxes[index].tag); }

// "完成" writes the year as its number, so leading zeros (a box emptied to
// "0" and typed on: "02027") never reach the file, whose year is four
// digits; a year given short is completed: 5 is 2005, 0 is 2000.
QString CompletedYear(const QString& year) {
  const double number = LenientNumber(year.toStdString());
  return QString::fromStdString(
      PlainInteger(std::llround(number >= 1000 ? number : 2000 + number)));
}

}  // namespace

Form2::Form2(ProgramLocation location, WindowServices services, EditorHandBack handBack)
    : TwipsWindow(FrameQuery::Of(services.windows, services.screens),
                  Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint),
      location_(std::move(location)),
      services_(std::move(services)),
      handBack_(std::move(handBack)) {
  UseProgramIcon();
  setWindowTitle(QStringLiteral("事件设定"));
  setFixedSize(ToPixels(kClientWidthTwips), ToPixels(kClientHeightTwips));
  // Key preview: the form sees each key before the control that has the focus.
  installEventFilter(this);

  Text1 = new QLineEdit(this);
  Place(Text1, {1200, 600, 1455, 270});
  Text1->setFrame(false);
  QFont nameFont(QStringLiteral("宋体"));
  nameFont.setPointSizeF(10.5);
  Text1->setFont(nameFont);
  Text1->installEventFilter(this);
  new OneLineValidator(Text1);

  QFont digitFont;
  // A four-digit year must fit its box: where the chosen face is missing,
  // narrow faces come before the wide default.
  digitFont.setFamilies(
      {QStringLiteral("Chaparral Pro"), QStringLiteral("Nimbus Sans Narrow"),
       QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial Narrow"),
       QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("WenQuanYi Micro Hei")});
  digitFont.setPointSizeF(12);
  digitFont.setBold(true);
  // Typing, pasting and dropping give digits only; what the program itself
  // sets is the change rule's business.
  auto* digitsOnly =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  QWidget* previous = Text1;
  for (int i = 0; i < static_cast<int>(Text2.size()); ++i) {
    QLineEdit* box = new QLineEdit(this);
    Text2[i] = box;
    Place(box, kDateBoxes[i].place);
    box->setFrame(false);
    box->setFont(digitFont);
    box->setValidator(digitsOnly);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, i] { Text2_Change(i); });
    setTabOrder(previous, box);
    previous = box;
  }

  Command1 = NewButton(this, QStringLiteral("完成"), {2040, 1320, 615, 255});
  Command1->setDefault(false);
  Command1->installEventFilter(this);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  setTabOrder(previous, Command1);

  Label1 = NewLabel(this, QString(), {1920, 120, 735, 255});
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->installEventFilter(this);

  // How the event comes back, in a row below the date.
  Combo1 = new DropDownList(this, false);
  for (std::string_view label : kRepeatLabels) {
    Combo1->AddItem(
        QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
  }
  Place(Combo1, {600, 1680, 1215, 285});
  // Wide enough for its longest entry, which the fonts decide.
  Combo1->resize(
      std::max(Combo1->width(),
               Combo1->WidthFor(Combo1->itemText(static_cast<int>(Repeat::LunarYearly)))),
      Combo1->height());
  Combo1->onClick = [this] { Combo1_Click(); };
  setTabOrder(Command1, Combo1);

  Check1 = NewCheckBox(this, QStringLiteral("结束后正计时"), {120, 2040, 1800, 255});
  // Readable on the dark panel, as the painted captions are.
  QPalette light = Check1->palette();
  light.setColor(QPalette::WindowText, Qt::white);
  Check1->setPalette(light);
  setTabOrder(Combo1, Check1);

  Command2 = NewButton(this, QStringLiteral("日历"), {2040, 2040, 615, 255});
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  setTabOrder(Check1, Command2);

  calendarPopup_ = new QFrame(this, Qt::Popup);
  calendarPopup_->setFrameShape(QFrame::Box);
  Calendar = new MonthCalendar(calendarPopup_);
  auto* popupLayout = new QVBoxLayout(calendarPopup_);
  popupLayout->setContentsMargins(1, 1, 1, 1);
  popupLayout->addWidget(Calendar);
  connect(Calendar, &QCalendarWidget::clicked, this,
          [this](QDate date) { Calendar_Click(date); });
  // Enter (or a double-click) on a day picks it too, for the keyboard's hand.
  connect(Calendar, &QCalendarWidget::activated, this,
          [this](QDate date) { Calendar_Click(date); });
}

void Form2::Form_Load() {
  services_.windows.SkipTaskbar(*this);
  services_.windows.SetZOrder(*this, kTopmost);
  const LoadedEvent loaded =
      LoadEvent(location_.appDir(), EventLines::NameAndTarget, handBack_.shownEvent());
  const LoadedRepeat repeat = LoadRepeat(location_.appDir());
  std::vector<std::string> problems = loaded.Problems();
  for (const std::string& problem : repeat.Problems()) problems.push_back(problem);
  if (!problems.empty()) services_.messages.Show(this, ProblemReport(problems));
  Combo1->setCurrentIndex(static_cast<int>(repeat.settings.rule));
  Combo1_Click();
  Check1->setChecked(repeat.settings.countAfterEnd);
  name_ = loaded.record.name;
  SetText(*Text1, FromAnsi(name_));
  const TargetSlices slices = SliceTarget(loaded.record.target);
  const std::array<const std::string*, 6> texts = {&slices.year,   &slices.month,
                                                   &slices.day,    &slices.hour,
                                                   &slices.minute, &slices.second};
  for (int i = 0; i < static_cast<int>(Text2.size()); ++i) {
    SetText(*Text2[i], FromAnsi(*texts[i]));
    // An assignment that changes nothing (an empty slice into an empty box)
    // runs no handler; the rule must see every slice all the same.
    Text2_Change(i);
  }
  Text1->setFocus();
}

void Form2::OpenAt(double left, double top) {
  ShowAt(left, top);
  // Typing goes to the editor at once, as the user asked for it.
  activateWindow();
}

void Form2::Form_KeyPress(int& keyAscii) {
  if (keyAscii != kEscapeCode) return;
  keyAscii = 0;
  ReturnToWidget();
}

QString Form2::RuledText(int index, const QString& text) const {
  if (LenientNumber(Tag(index).toStdString()) < LenientNumber(text.toStdString())) {
    return Tag(index);
  }
  return text.isEmpty() ? QStringLiteral("0") : text;
}

void Form2::Text2_Change(int index) {
  // The assignment runs this handler again, nested; it then finds the text
  // as it should be.
  QLineEdit* box = Text2[index];
  SetText(*box, RuledText(index, box->text()));
}

void Form2::Text2_KeyPress(int index, int& keyAscii) {
  // Digits and backspace only: the boxes have no steps.
  NumberFieldKeyPress(*Text2[index], NumberKeys{}, keyAscii);
}

void Form2::Command1_Click() {
  auto month = StrictInt32(Text2[1]->text().toStdString());
  auto day = StrictInt32(Text2[2]->text().toStdString());
  // Test the date the boxes are about to hold before changing any of them,
  // so a refused date leaves the boxes as the user typed them.
  std::array<QString, 6> texts;
  texts[0] = RuledText(0, CompletedYear(Text2[0]->text()));
  for (int i = 1; i < static_cast<int>(texts.size()); ++i) {
    texts[i] = QString::fromStdString(
        FormatPadded(LenientNumber(Text2[i]->text().toStdString()), 2));
  }
  auto target = [&texts] {
    return BuildTarget(texts[0].toStdString(), texts[1].toStdString(),
                       texts[2].toStdString(), texts[3].toStdString(),
                       texts[4].toStdString(), texts[5].toStdString());
  };
  if (!month || !day || *month == 0 || *day == 0 || !ParseDateTime(target())) {
    services_.messages.Show(this, QStringLiteral("日期有误!"));
    return;
  }

  SetText(*Text2[0], CompletedYear(Text2[0]->text()));
  for (int i = 1; i < static_cast<int>(Text2.size()); ++i) SetText(*Text2[i], texts[i]);
  for (int i = 0; i < static_cast<int>(Text2.size()); ++i) texts[i] = Text2[i]->text();

  const std::string nameBytes = Utf8ToAnsiKeeping(Text1->text().toStdString(), name_);
  const QPointF place = HandBackPlace();
  auto written =
      WriteEventFile(location_.appDir(), nameBytes, target(),
                     static_cast<float>(place.x()), static_cast<float>(place.y()));
  if (!written) {
    services_.messages.Show(this, ProblemReport({written.error().Describe()}));
    return;
  }
  const RepeatSettings repeat{static_cast<Repeat>(Combo1->currentIndex()),
                              Check1->isChecked()};
  if (auto saved = WriteRepeatFile(location_.appDir(), repeat); !saved) {
    services_.messages.Show(this, ProblemReport({saved.error().Describe()}));
    return;
  }
  ReturnToWidget();
}

void Form2::Combo1_Click() {
  const auto rule = static_cast<Repeat>(Combo1->currentIndex());
  Check1->setEnabled(rule == Repeat::None);
  Calendar->ShowLunar(rule == Repeat::LunarYearly);
}

void Form2::Command2_Click() {
  const QDate typed(Text2[0]->text().toInt(), Text2[1]->text().toInt(),
                    Text2[2]->text().toInt());
  if (typed.isValid()) Calendar->setSelectedDate(typed);
  // Placed once shown, when its size, frame included, is known.
  calendarPopup_->show();
  // The keys go to the month: arrows move the day, Enter picks it.
  Calendar->setFocus();
  // Under the button where the screen has room; else moved up or left until
  // the whole month shows.
  const QRectF twips = services_.screens.GeometryTwips(*this);
  const QRect screen(ToPixels(twips.left()), ToPixels(twips.top()),
                     ToPixels(twips.width()), ToPixels(twips.height()));
  const QPoint below = Command2->mapToGlobal(QPoint(0, Command2->height()));
  const QSize size = calendarPopup_->size();
  calendarPopup_->move(
      std::clamp(below.x(), screen.left(),
                 std::max(screen.left(), screen.right() + 1 - size.width())),
      std::clamp(below.y(), screen.top(),
                 std::max(screen.top(), screen.bottom() + 1 - size.height())));
}

void Form2::Calendar_Click(QDate date) {
  // Set as typing would: each box's rule still applies.
  SetText(*Text2[0], QString::number(date.year()));
  SetText(*Text2[1], QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
  SetText(*Text2[2], QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
  calendarPopup_->hide();
}

void Form2::Label1_Click() {
  const QPointF place = HandBackPlace();
  hide();
  handBack_.openDesigner(place.x(), place.y());
}

void Form2::ReturnToWidget() {
  const QPointF place = HandBackPlace();
  hide();
  handBack_.showWidgetAt(place.x(), place.y());
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<QKeyEvent&>(*event);
    for (QLineEdit* box : Text2) {
      if (watched == box && PasteFiltered(*box, key)) return true;
    }
    std::optional<int> typed = TypedCharacter(key);
    if (!typed) return false;
    int keyAscii = *typed;
    Form_KeyPress(keyAscii);
    for (int i = 0; i < static_cast<int>(Text2.size()) && keyAscii != 0; ++i) {
      if (watched == Text2[i]) Text2_KeyPress(i, keyAscii);
    }
    return keyAscii == 0;
  }
  if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
    auto& mouse = static_cast<QMouseEvent&>(*event);
    if (mouse.button() == Qt::LeftButton &&
        Label1->rect().contains(mouse.position().toPoint())) {
      Label1_Click();
    }
  }
  return false;
}

void Form2::closeEvent(QCloseEvent* event) {
  TwipsWindow::closeEvent(event);
  ReturnToWidget();
  handBack_.unload();
}

void Form2::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  EditorBackdropPlaces places;
  places.name = Text1->geometry();
  for (int i = 0; i < static_cast<int>(Text2.size()); ++i) {
    places.dateBoxes[i] = Text2[i]->geometry();
  }
  places.designer = Label1->geometry();
  places.repeat = Combo1->geometry();
  PaintEditorBackdrop(painter, rect(), places);
}

}  // namespace tavrel
