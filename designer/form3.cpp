#include "designer/form3.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/app_files.h"
#include "core/countdown.h"
#include "core/days_sample.h"
#include "core/event_file.h"
#include "core/font_counterparts.h"
#include "core/numbers.h"
#include "core/repeat.h"
#include "core/twips.h"
#include "forms/ansi_text.h"
#include "forms/controls.h"
#include "forms/field_fitting.h"
#include "forms/filtered_paste.h"
#include "forms/mouse_router.h"
#include "forms/number_field.h"
#include "forms/problem_report.h"
#include "forms/typed_character.h"
#include "platform/clock.h"
#include "platform/defaults.h"
#include "platform/font_list.h"
#include "platform/message_box.h"
#include "platform/program_icon.h"
#include "platform/screens.h"
#include "platform/window_manager.h"

namespace tavrel {
namespace {

// Outer size of the window, and of the preview frame, caption band included.
constexpr int kOuterWidthTwips = 4560;
// A common family's name, the shipped face's own: names as long show whole
// in the font list.
const QString kCommonFontName = QStringLiteral("WenQuanYi Micro Hei");
constexpr int kOuterHeightTwips = 4245;
constexpr int kFrameWidthTwips = 4215;
constexpr int kFrameHeightTwips = 2295;
// The window's room right of the controls, and right of and below the frame.
constexpr int kControlsMarginTwips = 105;
constexpr int kFrameMarginTwips = 120;
// Room around a picture larger than the frame: the caption band above it
// and as much below, a margin either side.
constexpr int kPictureRoomTwips[] = {2 * 120, 2 * 240};

// Positions count in units of this many twips in the X and Y fields.
constexpr double kPositionUnit = 5;
// The largest position the fields take, in units: its twips stay a whole
// number in the file's single precision (up to 2^24), so what is typed is
// what is saved.
constexpr double kLargestPosition = 3355443;
constexpr double kLargestColour = 255;
// Colours above 255 become 255 as typed; only a number too long to convert
// at all is refused.
constexpr double kAnyNumber = std::numeric_limits<double>::max();
constexpr double kLargestFontSize = 128;

const QString kStatusPrefix = QStringLiteral("选择的目标:");
const std::array<QString, kModuleCount> kModuleNames = {
    QStringLiteral("天数模块"), QStringLiteral("小时模块"), QStringLiteral("分钟模块"),
    QStringLiteral("秒数模块"), QStringLiteral("文本模块")};
const std::array<QString, kModuleCount> kSampleCaptions = {
    QStringLiteral("365"), QStringLiteral("24"), QStringLiteral("60"),
    QStringLiteral("60"), QStringLiteral("文本")};

// A number text of the core as a field shows it.
QString Shown(const std::string& number) { return QString::fromStdString(number); }

std::string Text(const QLineEdit& field) { return field.text().toStdString(); }

// The fields' validators let only digits (and points in the size field) in,
// and the program writes numbers only, so every non-empty text converts.
double Number(const QLineEdit& field) { return StrictNumber(Text(field)).value_or(0); }

}  // namespace

Form3::Form3(ProgramLocation location, WindowServices services, DesignerHandBack handBack)
    : TwipsWindow(FrameQuery::Of(services.windows, services.screens),
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                      Qt::WindowCloseButtonHint),
      location_(std::move(location)),
      services_(std::move(services)),
      handBack_(std::move(handBack)) {
  UseProgramIcon();
  setWindowTitle(QStringLiteral("自定义界面"));
  const QString digits = QStringLiteral("[0-9]*");

  Label3 = NewLabel(this, QStringLiteral("横坐标:"), {120, 120, 735, 255});
  Text1 = NewField(this, {840, 120, 615, 270}, digits, kLargestPosition);
  Label2 = NewLabel(this, QStringLiteral("字体:"), {1560, 120, 495, 255});
  Combo2 = new DropDownList(this, true);
  // Wide enough for common names whole, whatever fonts are installed or the
  // layout names: a longer name ends in "…" in the box, and the list that
  // drops down is as wide as its longest entry.
  Combo2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Place(Combo2, {2040, 120, 2295, 300});
  Label4 = NewLabel(this, QStringLiteral("纵坐标:"), {120, 480, 735, 255});
  Text2 = NewField(this, {840, 480, 615, 270}, digits, kLargestPosition);
  Label1 = NewLabel(this, QStringLiteral("字号:"), {1560, 480, 495, 255});
  Text3 = NewField(this, {2040, 480, 735, 270}, QStringLiteral("[0-9.]*"), std::nullopt);
  Check2 = NewCheckBox(this, QStringLiteral("粗体"), {2880, 480, 735, 255});
  Check3 = NewCheckBox(this, QStringLiteral("斜体"), {3600, 480, 735, 255});
  Combo1 = new DropDownList(this, false);
  Place(Combo1, {120, 840, 1095, 300});
  Combo1->AddItems(QStringList(kModuleNames.begin(), kModuleNames.end()));
  Combo1->setCurrentIndex(-1);
  Check1 = NewCheckBox(this, QStringLiteral("居中"), {1320, 840, 735, 255});
  Check1->setEnabled(false);
  Label7 = NewLabel(this, QStringLiteral("颜色(RGB):"), {2160, 840, 975, 255});
  Text4 = NewField(this, {3120, 840, 375, 270}, digits, kAnyNumber);
  Text5 = NewField(this, {3600, 840, 375, 270}, digits, kAnyNumber);
  Text6 = NewField(this, {4080, 840, 375, 270}, digits, kAnyNumber);
  for (QLineEdit* colour : {Text4, Text5, Text6}) colour->setText(QStringLiteral("0"));
  Check5 = NewCheckBox(this, QStringLiteral("结束提示音"), {120, 1200, 1215, 255});
  Command3 = NewButton(this, QStringLiteral("选择文件"), {1680, 1200, 975, 255});
  Check6 = NewCheckBox(this, QStringLiteral("重复播放"), {2760, 1200, 1095, 255});
  // Its width is what the window has left right of it, set by FitLayout.
  Label8 = NewLabel(this, QString(), {3960, 1200, 0, 255});
  Label5 = NewLabel(this, QString(), {120, 1560, 1815, 255});
  Check4 = NewCheckBox(this, QStringLiteral("前端运行"), {1920, 1560, 1095, 255});
  Command2 = NewButton(this, QStringLiteral("重置"), {3000, 1560, 615, 255});
  Command1 = NewButton(this, QStringLiteral("完成"), {3720, 1560, 615, 255});

  Frame1 = new QGroupBox(QStringLiteral("界面预览"), this);
  Place(Frame1, {120, 1920, kFrameWidthTwips, kFrameHeightTwips});
  Picture1 = new TwipsLabel(Frame1);
  Picture1->SetLeft(120);
  Picture1->SetTop(240);
  Picture1->resize(ToPixels(2055), ToPixels(1335));
  for (int m = 0; m < kModuleCount; ++m) {
    Label6[m] = new PreviewLabel(Picture1);
    Label6[m]->SetCaption(kSampleCaptions[m]);
    // Each keeps its mouse: a press on a module does not reach the picture
    // below it, nor one on the picture the frame.
    MouseRouter::Route(
        *Label6[m],
        {[this, m](int b, double x, double y) { Label6_MouseDown(m, b, x, y); },
         [this, m](int b, double x, double y) { Label6_MouseMove(m, b, x, y); },
         {},
         {}});
  }
  MouseRouter::Route(*Picture1,
                     {[this](int b, double x, double y) { Picture1_MouseDown(b, x, y); },
                      [this](int b, double x, double y) { Picture1_MouseMove(b, x, y); },
                      {},
                      [this] { Picture1_DblClick(); }});
  MouseRouter::Route(*Frame1,
                     {[this](int b, double x, double y) { Frame1_MouseDown(b, x, y); },
                      [this](int b, double x, double y) { Frame1_MouseMove(b, x, y); },
                      {},
                      {}});

  for (QLineEdit* field : {Text1, Text2, Text3, Text4, Text5, Text6}) {
    field->installEventFilter(this);
  }
  connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
  connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
  connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
  connect(Text4, &QLineEdit::textChanged, this, [this] { Text4_Change(); });
  connect(Text5, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
  connect(Text6, &QLineEdit::textChanged, this, [this] { Text6_Change(); });
  Combo1->onClick = [this] { Combo1_Click(); };
  Combo2->onClick = [this] { Combo2_Click(); };
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
  connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
  connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
  connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
  connect(Check5, &QCheckBox::toggled, this, [this] { Check5_Click(); });
  connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

  FitOuterSize();
}

void Form3::Form_Load() {
  LoadPicture();
  LoadEvent();
  ReadLayout();
  const SoundMode openingSound = face_.Sound();
  for (int m = 0; m < kModuleCount; ++m) DrawModule(m);
  // Ticking the box sets the stacking anew: only a desktop level stays as
  // the file wrote it.
  Check4->setChecked(face_.Stacked() != Stacking::Desktop);
  Check1->setChecked(face_.Centred());
  if (face_.Centred()) CentreTextLabel();
  Label5->setText(kStatusPrefix + kModuleNames[0]);
  SelectedModule = 0;
  Combo2->AddItems(services_.fonts.Families());
  FitLayout();
  WriteEditors();
  Picture1->SetLeft((ToTwips(Frame1->width()) - Picture1->WidthTwips()) / 2);
  Picture1->SetTop((ToTwips(Frame1->height()) - ToTwips(Picture1->height())) / 2);
  Combo1->SetText(kModuleNames[0]);
  SetOptionsAsRead(openingSound);
}

void Form3::FitLayout() {
  // Left to right in each row, so that a widened field moves those after it.
  const QString largestPosition = Shown(PlainDecimal(kLargestPosition));
  const std::pair<QLineEdit*, QString> fields[] = {{Text1, largestPosition},
                                                   {Text2, largestPosition},
                                                   {Text3, QStringLiteral("127.9999")},
                                                   {Text4, QStringLiteral("255")},
                                                   {Text5, QStringLiteral("255")},
                                                   {Text6, QStringLiteral("255")}};
  for (const auto& [field, widest] : fields) {
    WidenInRow(*field, FieldWidthFor(*field, widest));
  }
  WidenInRow(*Combo2, Combo2->WidthFor(kCommonFontName));

  // The frame holds the whole picture, and the window the frame and every
  // control, with the room it had around them.
  Frame1->resize(std::max(ToPixels(kFrameWidthTwips),
                          Picture1->width() + ToPixels(kPictureRoomTwips[0])),
                 std::max(ToPixels(kFrameHeightTwips),
                          Picture1->height() + ToPixels(kPictureRoomTwips[1])));
  int controlsRight = 0;
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control != Frame1 && control != Label8) {
      controlsRight = std::max(controlsRight, control->geometry().right());
    }
  }
  const QRect frame = Frame1->geometry();
  needed_ = QSize(std::max(frame.right() + 1 + ToPixels(kFrameMarginTwips),
                           controlsRight + 1 + ToPixels(kControlsMarginTwips)),
                  frame.bottom() + 1 + ToPixels(kFrameMarginTwips));
  Label8->resize(needed_.width() - ToPixels(kControlsMarginTwips) - Label8->x(),
                 Label8->height());
  ShowSoundName();
  FitOuterSize();
}

void Form3::LoadEvent() {
  const LoadedEvent loaded = tavrel::LoadEvent(
      location_.appDir(), EventLines::NameAndTarget, handBack_.shownEvent());
  ReportProblems(loaded.Problems());
  Label6[kTextModule]->SetCaption(FromAnsi(loaded.record.name));
  // The preview needs no date: without one the design's sample stays, and
  // the widget tells what is wrong with the file.
  const std::optional<LocalDateTime> target = ParseDateTime(loaded.record.target);
  if (!target) return;
  // The days the face shows: to the next occurrence of an event that comes
  // back, since the end of one that counts after it.
  const std::time_t now = services_.clock.Seconds();
  const RepeatSettings repeat = handBack_.shownRepeat();
  const auto counted = CountedInstant(*target, repeat.rule, now);
  const std::time_t instant = counted ? counted.value() : LocalToInstant(*target);
  const std::int64_t seconds = repeat.CountsUpAfterEnd() && instant <= now
                                   ? std::int64_t{now} - instant
                                   : RemainingSeconds(now, instant);
  Label6[0]->SetCaption(
      QString::fromStdString(DaysSample(kSampleCaptions[0].toStdString(), seconds)));
}

void Form3::ReadLayout() {
  const LoadedLayout loaded =
      LoadLayout(location_.appDir(), DefaultFileBytes(kLayoutFileName));
  ReportProblems(loaded.Problems());
  face_ = FaceEdit(loaded.layout);
}

void Form3::DrawModule(int module) {
  Label6[module]->Draw(face_.Style(module), face_.Colour(module));
}

void Form3::SelectModule(int module) {
  SelectedModule = module;
  Check1->setEnabled(module == kTextModule);
  if (module == kTextModule) Check1->setChecked(face_.Centred());
}

void Form3::Combo1_Click() {
  SelectModule(Combo1->currentIndex());  // the entries are in module order
  EditorRefresh();
}

void Form3::EditorRefresh() {
  Label5->setText(kStatusPrefix + kModuleNames[SelectedModule]);
  WriteEditors();
}

void Form3::WritePosition(QLineEdit& field, double twips) {
  SetText(field, Shown(SingleText(static_cast<float>(twips / kPositionUnit))));
}

void Form3::WriteEditors() {
  // Each write may change the face through its field's handling: every
  // value is read from the face afresh.
  WritePosition(*Text1, Selected().left);
  WritePosition(*Text2, Selected().top);
  // Every selection comes through here; the preview shows it too.
  for (int m = 0; m < kModuleCount; ++m) Label6[m]->SetMarked(m == SelectedModule);
  SetText(*Text3, Shown(SingleText(Selected().fontSize)));
  SetFontListText(FromAnsi(Selected().fontName));
  SetText(*Text4, FromAnsi(face_.Lines().colours[SelectedModule].red));
  SetText(*Text5, FromAnsi(face_.Lines().colours[SelectedModule].green));
  SetText(*Text6, FromAnsi(face_.Lines().colours[SelectedModule].blue));
  Check2->setChecked(Selected().bold);
  Check3->setChecked(Selected().italic);
}

void Form3::SetFontListText(const QString& name) {
  if (Combo2->SetText(name)) return;
  // A name the list does not hold is listed all the same, so the load goes
  // on and a save keeps the name. It may still be drawn as named: by
  // another name of an installed family, or by the installed counterpart
  // of a family from the other system; else Qt draws its own fallback.
  const int index = Combo2->AddItem(name);
  const auto installed = [this](std::string_view family) {
    return services_.fonts.Has(QString::fromStdString(std::string(family)));
  };
  const auto drawn = DrawnFamily(name.toStdString(), installed);
  if (!drawn) {
    Combo2->setItemData(index, QStringLiteral("未安装此字体，预览使用替代字体"),
                        Qt::ToolTipRole);
  } else if (QString::fromStdString(*drawn) != name) {
    Combo2->setItemData(
        index,
        QStringLiteral("本系统以“%1”显示此字体").arg(QString::fromStdString(*drawn)),
        Qt::ToolTipRole);
  }
  FitLayout();
  Combo2->SetText(name);
}

void Form3::Label6_MouseDown(int index, int /*any button selects*/, double x, double y) {
  // The centre box already shows the layout's flag (only the text module's
  // selection lets the user change it, and that change goes to the flag at
  // once), so setting it before the position fields changes nothing there.
  SelectModule(index);
  EditorRefresh();
  DragAnchor = QPointF(x, y);
  // Runs the selection by the list, which finds every editor in place.
  Combo1->SetText(kModuleNames[index]);
}

bool Form3::TextModuleCentred() const {
  return SelectedModule == kTextModule && face_.Centred();
}

void Form3::CentreTextLabel() {
  // The label's width is its text's in the module's font, as drawn now.
  face_.SetLeft(kTextModule,
                static_cast<float>(
                    (Picture1->WidthTwips() - Label6[kTextModule]->WidthTwips()) / 2));
  DrawModule(kTextModule);
}

void Form3::CentreTextModule() {
  CentreTextLabel();
  WritePosition(*Text1, face_.Style(kTextModule).left);
}

void Form3::Text1_Change() { PositionChange(*Text1, true); }
void Form3::Text2_Change() { PositionChange(*Text2, false); }

void Form3::PositionChange(QLineEdit& field, bool horizontal) {
  if (field.text().isEmpty()) SetText(field, QStringLiteral("0"));
  const double units = Number(field);
  const auto twips = static_cast<float>(kPositionUnit * units);
  if (!horizontal) {
    face_.SetTop(SelectedModule, twips);
  } else if (!TextModuleCentred()) {
    face_.SetLeft(SelectedModule, twips);
  }
  DrawModule(SelectedModule);
  // Runs this handling again, nested, when the text was not whole; that run
  // finds the text whole and ends the chain.
  SetText(field, Shown(WholeText(units)));
}

void Form3::Text3_Change() {
  if (Text3->text().isEmpty()) SetText(*Text3, QStringLiteral("1"));
  if (StrictNumber(Text(*Text3)) > kLargestFontSize) {
    SetText(*Text3, Shown(PlainDecimal(kLargestFontSize)));
  }
  const auto size = StrictSingle(Text(*Text3));
  if (!size) {
    // No number (a lone point, a second one): the last good size stays.
    SetText(*Text3, Shown(SingleText(Selected().fontSize)));
    return;
  }
  face_.SetFontSize(SelectedModule, *size);
  DrawModule(SelectedModule);
  if (TextModuleCentred()) CentreTextModule();
}

void Form3::Text4_Change() { ColourChange(*Text4, ColourComponent::Red); }
void Form3::Text5_Change() { ColourChange(*Text5, ColourComponent::Green); }
void Form3::Text6_Change() { ColourChange(*Text6, ColourComponent::Blue); }

void Form3::ColourChange(QLineEdit& field, ColourComponent component) {
  if (field.text().isEmpty()) SetText(field, QStringLiteral("0"));
  if (Number(field) > kLargestColour) SetText(field, Shown(PlainDecimal(kLargestColour)));
  face_.SetColour(SelectedModule, component, Text(field));
  DrawModule(SelectedModule);
}

void Form3::Text1_KeyPress(int& keyAscii) { FieldKeyPress(*Text1, keyAscii); }
void Form3::Text2_KeyPress(int& keyAscii) { FieldKeyPress(*Text2, keyAscii); }
void Form3::Text3_KeyPress(int& keyAscii) { FieldKeyPress(*Text3, keyAscii); }
void Form3::Text4_KeyPress(int& keyAscii) { FieldKeyPress(*Text4, keyAscii); }
void Form3::Text5_KeyPress(int& keyAscii) { FieldKeyPress(*Text5, keyAscii); }
void Form3::Text6_KeyPress(int& keyAscii) { FieldKeyPress(*Text6, keyAscii); }

void Form3::FieldKeyPress(QLineEdit& field, int& keyAscii) {
  // "+" and "-" step the positions and colours within their bounds; only
  // the size field takes a point.
  const std::pair<QLineEdit*, NumberKeys> rules[] = {
      {Text1, {kLargestPosition, false}}, {Text2, {kLargestPosition, false}},
      {Text3, {std::nullopt, true}},      {Text4, {kLargestColour, false}},
      {Text5, {kLargestColour, false}},   {Text6, {kLargestColour, false}}};
  for (const auto& [ruled, keys] : rules) {
    if (ruled == &field) NumberFieldKeyPress(field, keys, keyAscii);
  }
}

void Form3::Combo2_Click() {
  face_.SetFontName(SelectedModule, Combo2->currentText().toStdString());
  DrawModule(SelectedModule);
  if (TextModuleCentred()) CentreTextModule();
}

void Form3::Check1_Click() {
  if (SelectedModule != kTextModule) return;
  face_.SetCentred(Check1->isChecked());
  if (face_.Centred()) {
    CentreTextModule();
  } else {
    face_.SetLeft(kTextModule, static_cast<float>(kPositionUnit * Number(*Text1)));
    DrawModule(kTextModule);
  }
}

void Form3::Check2_Click() {
  face_.SetBold(SelectedModule, Check2->isChecked());
  DrawModule(SelectedModule);
  if (TextModuleCentred()) CentreTextModule();
}

void Form3::Check3_Click() {
  face_.SetItalic(SelectedModule, Check3->isChecked());
  DrawModule(SelectedModule);
  if (TextModuleCentred()) CentreTextModule();
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const std::pair<QLineEdit*, void (Form3::*)(int&)> handlers[] = {
      {Text1, &Form3::Text1_KeyPress}, {Text2, &Form3::Text2_KeyPress},
      {Text3, &Form3::Text3_KeyPress}, {Text4, &Form3::Text4_KeyPress},
      {Text5, &Form3::Text5_KeyPress}, {Text6, &Form3::Text6_KeyPress}};
  const auto& key = static_cast<QKeyEvent&>(*event);
  for (const auto& [field, handler] : handlers) {
    if (watched == field && PasteFiltered(*field, key)) return true;
  }
  const std::optional<int> typed = TypedCharacter(key);
  if (!typed) return false;
  int keyAscii = *typed;
  for (const auto& [field, handler] : handlers) {
    if (watched == field) (this->*handler)(keyAscii);
  }
  return keyAscii == 0;
}

void Form3::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Before hiding, while the window system still tells where it stands.
  const QPointF place = HandBackPlace();
  hide();
  handBack_.showWidgetAt(place.x(), place.y());
  handBack_.unload();
}

void Form3::showEvent(QShowEvent* event) {
  TwipsWindow::showEvent(event);
  FitOuterSize();
}

void Form3::moveEvent(QMoveEvent* event) {
  TwipsWindow::moveEvent(event);
  // The window manager tells the frame's size once the window is mapped.
  FitOuterSize();
}

void Form3::FitOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize designed =
      QSize(ToPixels(kOuterWidthTwips), ToPixels(kOuterHeightTwips)) - frame;
  setFixedSize(designed.expandedTo(needed_));
}

void Form3::ReportProblems(const std::vector<std::string>& problems) {
  if (!problems.empty()) services_.messages.Show(this, ProblemReport(problems));
}

}  // namespace tavrel
