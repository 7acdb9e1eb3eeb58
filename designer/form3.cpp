#include "designer/form3.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/app_files.h"
#include "core/encoding.h"
#include "core/event_file.h"
#include "core/numbers.h"
#include "core/twips.h"
#include "designer/preview_mouse.h"
#include "forms/filtered_paste.h"
#include "forms/key_codes.h"
#include "forms/problem_report.h"
#include "forms/typed_character.h"
#include "platform/defaults.h"
#include "platform/font_list.h"
#include "platform/message_box.h"
#include "platform/picture_file.h"
#include "platform/program_icon.h"
#include "platform/screens.h"
#include "platform/see_through.h"
#include "platform/window_manager.h"

namespace tavrel {
namespace {

struct TwipsRect {
  int left, top, width, height;
};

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

void Place(QWidget* control, const TwipsRect& r) {
  control->setGeometry(ToPixels(r.left), ToPixels(r.top), ToPixels(r.width),
                       ToPixels(r.height));
}

QString FromAnsi(const std::string& bytes) {
  return QString::fromStdString(AnsiToUtf8(bytes));
}

std::string Text(const QLineEdit& field) { return field.text().toStdString(); }

// Sets a field's text as an assignment does: only a real change runs its
// change handling (and setText would also move the cursor to the end).
void SetText(QLineEdit& field, const QString& text) {
  if (field.text() != text) field.setText(text);
}

// The fields' validators let only digits (and points in the size field) in,
// and the program writes numbers only, so every non-empty text converts.
double Number(const QLineEdit& field) { return StrictNumber(Text(field)).value_or(0); }

// Shortest plain decimal text of a number, without blanks or exponent.
QString PlainDecimal(double value) {
  std::array<char, 400> buffer{};
  auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                           std::chars_format::fixed)
                 .ptr;
  return QString::fromLatin1(buffer.data(), end - buffer.data());
}

// Rounded to a whole number, halves away from zero.
QString WholeText(double value) {
  const double rounded = std::round(value);
  return PlainDecimal(rounded == 0 ? 0 : rounded);
}

// A single-precision number as plain decimal, up to 7 significant digits.
QString SingleText(float value) {
  return QString::fromStdString(NumberLineText(value, '.')).trimmed();
}

// Twips as a number of position units, rounded to single precision.
QString UnitsText(double twips) {
  return SingleText(static_cast<float>(twips / kPositionUnit));
}

bool IsDigit(int key) { return key >= '0' && key <= '9'; }

// Lets in what `pattern` matches, and of that only numbers up to `largest`:
// a number the field cannot hold is refused like any other bad input, not
// taken as another number.
class FieldValidator final : public QRegularExpressionValidator {
  Q_OBJECT

 public:
  FieldValidator(const QString& pattern, std::optional<double> largest, QObject* parent)
      : QRegularExpressionValidator(QRegularExpression(pattern), parent),
        largest_(largest) {}

  State validate(QString& input, int& pos) const override {
    const State state = QRegularExpressionValidator::validate(input, pos);
    if (state == Invalid || !largest_ || input.isEmpty()) return state;
    const std::optional<double> value = StrictNumber(input.toStdString());
    return value && *value <= *largest_ ? state : Invalid;
  }

 private:
  std::optional<double> largest_;
};

// `largest` unset: the field's own change handling copes with any text.
QLineEdit* NewField(QWidget* parent, const TwipsRect& place, const QString& pattern,
                    std::optional<double> largest) {
  auto* field = new QLineEdit(parent);
  Place(field, place);
  // Pasting and dropping let in only what typing does.
  field->setValidator(new FieldValidator(pattern, largest, field));
  return field;
}

// Pixels a line edit needs around its text: its frame, text margins,
// Qt's own 2 pixels on each side, the cursor and a pixel for glyphs that
// reach past their advance.
int LineEditChrome(const QLineEdit& field) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.rect = field.rect();
  option.lineWidth =
      field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
  const QRect contents =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
  const QMargins margins = field.textMargins();
  return field.width() - contents.width() + margins.left() + margins.right() + 2 * 2 + 1 +
         1;
}

QLabel* NewLabel(QWidget* parent, const QString& caption, const TwipsRect& place) {
  auto* label = new QLabel(caption, parent);
  Place(label, place);
  return label;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& caption, const TwipsRect& place) {
  auto* box = new QCheckBox(caption, parent);
  Place(box, place);
  return box;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const TwipsRect& place) {
  auto* button = new QPushButton(caption, parent);
  Place(button, place);
  button->setAutoDefault(false);
  return button;
}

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
    PreviewMouse::Route(
        *Label6[m],
        {[this, m](int b, double x, double y) { Label6_MouseDown(m, b, x, y); },
         [this, m](int b, double x, double y) { Label6_MouseMove(m, b, x, y); },
         {}});
  }
  PreviewMouse::Route(*Picture1,
                      {[this](int b, double x, double y) { Picture1_MouseDown(b, x, y); },
                       [this](int b, double x, double y) { Picture1_MouseMove(b, x, y); },
                       [this] { Picture1_DblClick(); }});
  PreviewMouse::Route(*Frame1,
                      {[this](int b, double x, double y) { Frame1_MouseDown(b, x, y); },
                       [this](int b, double x, double y) { Frame1_MouseMove(b, x, y); },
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
  LoadEventName();
  const LayoutValues values = ReadLayout();
  const std::string openingSoundMode = layout_.soundMode;
  for (int m = 0; m < kModuleCount; ++m) {
    Label6[m]->Style(values.styles[m], values.colours[m].colour);
  }
  // Ticking the box makes the stacking "-1": only an exact "-2" stays.
  Check4->setChecked(layout_.zOrder != "-2");
  Check1->setChecked(StrictInt32(layout_.centre, kNumberLineSeparator) == 1);
  if (StrictNumber(layout_.centre, kNumberLineSeparator) == 1) CentreTextLabel();
  Label5->setText(kStatusPrefix + kModuleNames[0]);
  SelectedModule = 0;
  Combo2->AddItems(services_.fonts.Families());
  FitLayout();
  WriteEditors();
  Picture1->SetLeft((ToTwips(Frame1->width()) - Picture1->WidthTwips()) / 2);
  Picture1->SetTop((ToTwips(Frame1->height()) - ToTwips(Picture1->height())) / 2);
  Combo1->SetText(kModuleNames[0]);
  SetOptionsAsRead(openingSoundMode);
}

void Form3::LoadPicture() {
  const Background background = LoadBackground(location_.appDir, DefaultBackground);
  if (background.problem) ReportProblem(*background.problem);
  ShowPicture(background.picture);
}

std::filesystem::path Form3::BackgroundFile() const {
  return AppFile(location_.appDir, kBackgroundFileName);
}

QPixmap Form3::UserPicture() const { return LoadPictureFile(BackgroundFile()); }

void Form3::ShowPicture(const QPixmap& picture) {
  // See-through pixels show the frame behind, as the face shows the desktop;
  // the modules stay drawn over them, so that one moved there can be seen
  // and dragged back.
  QPixmap shown = picture;
  const QBitmap part = ShownPart(picture.toImage());
  if (!part.isNull()) shown.setMask(part);
  Picture1->setPixmap(shown);
  Picture1->resize(picture.size());
  FitLayout();
}

void Form3::FitLayout() {
  // Left to right in each row, so that a widened field moves those after it.
  const QString largestPosition = PlainDecimal(kLargestPosition);
  const std::pair<QLineEdit*, QString> fields[] = {{Text1, largestPosition},
                                                   {Text2, largestPosition},
                                                   {Text3, QStringLiteral("127.9999")},
                                                   {Text4, QStringLiteral("255")},
                                                   {Text5, QStringLiteral("255")},
                                                   {Text6, QStringLiteral("255")}};
  for (const auto& [field, widest] : fields) {
    Widen(*field,
          field->fontMetrics().horizontalAdvance(widest) + LineEditChrome(*field));
  }
  Widen(*Combo2, Combo2->WidthFor(kCommonFontName));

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

void Form3::Widen(QWidget& control, int width) {
  const int by = width - control.width();
  if (by <= 0) return;
  for (QWidget* other : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other != Frame1 && other->y() == control.y() && other->x() > control.x()) {
      other->move(other->x() + by, other->y());
    }
  }
  control.resize(width, control.height());
}

bool Form3::RefreshPicture() {
  const QPixmap picture = UserPicture();
  if (picture.isNull()) {
    ReportProblem("无法载入背景图片“" + BackgroundFile().string() +
                  "”，预览保留原来的图片。");
    return false;
  }
  ShowPicture(picture);
  return true;
}

void Form3::LoadEventName() {
  auto event = ReadEventFile(location_.appDir, EventLines::Name);
  if (!event) {
    ReportProblem(event.error().Describe());
    event = ParseEventFile(DefaultFileBytes(kEventFileName), EventLines::Name,
                           kEventFileName);
  }
  Label6[kTextModule]->SetCaption(FromAnsi(event.value().name));
}

LayoutValues Form3::ReadLayout() {
  const LoadedLayout loaded =
      LoadLayout(location_.appDir, DefaultFileBytes(kLayoutFileName));
  ReportProblems(loaded.Problems());
  layout_ = loaded.layout.settings;
  return loaded.layout.values;
}

void Form3::ShowSoundName() {
  const QString path = FromAnsi(layout_.soundPath);
  // Either separator: a layout saved on Windows names its file with "\".
  const QString name =
      path.mid(path.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
  Label8->setText(
      Label8->fontMetrics().elidedText(name, Qt::ElideMiddle, Label8->width()));
  Label8->setToolTip(path);
}

void Form3::SetOptionsAsRead(const std::string& openingSoundMode) {
  ShowSoundName();
  // The boxes' click handling rewrites the sound mode on the way: a mode
  // other than zero becomes "1", or "2" when the file asked for repeating.
  // A mode that is no number plays once, as on the widget.
  Check5->setChecked(StrictNumber(layout_.soundMode, kNumberLineSeparator) != 0);
  if (StrictNumber(layout_.soundMode, kNumberLineSeparator) == 0) {
    Command3->setEnabled(false);
    Check6->setEnabled(false);
  }
  Check6->setChecked(StrictNumber(openingSoundMode, kNumberLineSeparator) == 2);
}

void Form3::Combo1_Click() {
  const int module = Combo1->currentIndex();  // the entries are in module order
  if (module == kTextModule) {
    SelectedModule = module;
    Check1->setEnabled(true);
    Check1->setChecked(StrictInt32(layout_.centre, kNumberLineSeparator) == 1);
  } else {
    Check1->setEnabled(false);
    SelectedModule = module;
  }
  EditorRefresh();
}

void Form3::EditorRefresh() {
  Label5->setText(kStatusPrefix + kModuleNames[SelectedModule]);
  WriteEditors();
}

void Form3::WriteEditors() {
  SetText(*Text1, UnitsText(Selected().Left()));
  SetText(*Text2, UnitsText(Selected().Top()));
  WriteStyleEditors();
}

void Form3::WriteStyleEditors() {
  // Every selection comes through here; the preview shows it too.
  for (int m = 0; m < kModuleCount; ++m) Label6[m]->SetMarked(m == SelectedModule);
  SetText(*Text3, SingleText(Selected().FontSize()));
  SetFontListText(Selected().FontName());
  const ModuleColour& colour = layout_.colours[SelectedModule];
  SetText(*Text4, FromAnsi(colour.red));
  SetText(*Text5, FromAnsi(colour.green));
  SetText(*Text6, FromAnsi(colour.blue));
  Check2->setChecked(Selected().Bold());
  Check3->setChecked(Selected().Italic());
}

void Form3::SetFontListText(const QString& name) {
  if (Combo2->SetText(name)) return;
  // A face the layout names but the system lacks: listed all the same, so
  // the load goes on and a save keeps the name; Qt draws its fallback.
  const int index = Combo2->AddItem(name);
  Combo2->setItemData(index, QStringLiteral("未安装此字体，预览使用替代字体"),
                      Qt::ToolTipRole);
  FitLayout();
  Combo2->SetText(name);
}

void Form3::Label6_MouseDown(int index, int /*any button selects*/, double x, double y) {
  Label5->setText(kStatusPrefix + kModuleNames[index]);
  SelectedModule = index;
  SetText(*Text1, UnitsText(Label6[index]->Left()));
  SetText(*Text2, UnitsText(Label6[index]->Top()));
  if (index == kTextModule) {
    Check1->setEnabled(true);
    Check1->setChecked(StrictInt32(layout_.centre, kNumberLineSeparator) == 1);
  } else {
    Check1->setEnabled(false);
  }
  DragAnchor = QPointF(x, y);
  WriteStyleEditors();
  Combo1->SetText(kModuleNames[index]);
}

bool Form3::TextModuleCentred() const {
  return SelectedModule == kTextModule && Check1->isChecked();
}

void Form3::CentreTextLabel() {
  PreviewLabel& text = *Label6[kTextModule];
  text.SetLeft((Picture1->WidthTwips() - text.WidthTwips()) / 2);
}

void Form3::CentreTextModule() {
  CentreTextLabel();
  SetText(*Text1, UnitsText(Label6[kTextModule]->Left()));
}

void Form3::Text1_Change() { PositionChange(*Text1, true); }
void Form3::Text2_Change() { PositionChange(*Text2, false); }

void Form3::PositionChange(QLineEdit& field, bool horizontal) {
  if (field.text().isEmpty()) SetText(field, QStringLiteral("0"));
  const double units = Number(field);
  if (!horizontal) {
    Selected().SetTop(kPositionUnit * units);
  } else if (!TextModuleCentred()) {
    Selected().SetLeft(kPositionUnit * units);
  }
  // Runs this handling again, nested, when the text was not whole; that run
  // finds the text whole and ends the chain.
  SetText(field, WholeText(units));
}

void Form3::Text3_Change() {
  if (Text3->text().isEmpty()) SetText(*Text3, QStringLiteral("1"));
  if (StrictNumber(Text(*Text3)) > kLargestFontSize) {
    SetText(*Text3, PlainDecimal(kLargestFontSize));
  }
  const auto size = StrictSingle(Text(*Text3));
  if (!size) {
    // No number (a lone point, a second one): the last good size stays.
    SetText(*Text3, SingleText(Selected().FontSize()));
    return;
  }
  Selected().SetFontSize(*size);
  if (TextModuleCentred()) CentreTextModule();
}

void Form3::Text4_Change() { ColourChange(*Text4, &ModuleColour::red); }
void Form3::Text5_Change() { ColourChange(*Text5, &ModuleColour::green); }
void Form3::Text6_Change() { ColourChange(*Text6, &ModuleColour::blue); }

void Form3::ColourChange(QLineEdit& field, std::string ModuleColour::*component) {
  if (field.text().isEmpty()) SetText(field, QStringLiteral("0"));
  if (Number(field) > kLargestColour) SetText(field, PlainDecimal(kLargestColour));
  ModuleColour& colour = layout_.colours[SelectedModule];
  colour.*component = Text(field);
  Selected().SetForeColour(ColourValue(StrictInt32(colour.red).value_or(0),
                                       StrictInt32(colour.green).value_or(0),
                                       StrictInt32(colour.blue).value_or(0)));
}

void Form3::Text1_KeyPress(int& keyAscii) { FieldKeyPress(*Text1, keyAscii); }
void Form3::Text2_KeyPress(int& keyAscii) { FieldKeyPress(*Text2, keyAscii); }
void Form3::Text3_KeyPress(int& keyAscii) { FieldKeyPress(*Text3, keyAscii); }
void Form3::Text4_KeyPress(int& keyAscii) { FieldKeyPress(*Text4, keyAscii); }
void Form3::Text5_KeyPress(int& keyAscii) { FieldKeyPress(*Text5, keyAscii); }
void Form3::Text6_KeyPress(int& keyAscii) { FieldKeyPress(*Text6, keyAscii); }

void Form3::FieldKeyPress(QLineEdit& field, int& keyAscii) {
  // What each field's keys do: "+" and "-" step its number by one, from 0
  // up to the largest it takes, in the fields that have steps; else only
  // digits, backspace and, in the size field, a point are typed.
  struct FieldKeys {
    QLineEdit* field;
    std::optional<double> stepsUpTo;
    bool point;
  };
  const FieldKeys rules[] = {
      {Text1, kLargestPosition, false}, {Text2, kLargestPosition, false},
      {Text3, std::nullopt, true},      {Text4, kLargestColour, false},
      {Text5, kLargestColour, false},   {Text6, kLargestColour, false}};
  const FieldKeys& keys =
      *std::find_if(std::begin(rules), std::end(rules),
                    [&](const FieldKeys& r) { return r.field == &field; });
  if (keys.stepsUpTo && (keyAscii == '+' || keyAscii == '-')) {
    const bool up = keyAscii == '+';
    keyAscii = 0;
    if (up && field.text().isEmpty()) SetText(field, QStringLiteral("0"));
    const double number = Number(field);
    if (up ? number < *keys.stepsUpTo : number > 0) {
      SetText(field, PlainDecimal(number + (up ? 1 : -1)));
    }
    return;
  }
  const bool typed =
      keyAscii == kBackspaceCode || IsDigit(keyAscii) || (keys.point && keyAscii == '.');
  if (!typed) keyAscii = 0;
}

void Form3::Combo2_Click() {
  Selected().SetFontName(Combo2->currentText());
  if (TextModuleCentred()) CentreTextModule();
}

void Form3::Check1_Click() {
  if (SelectedModule != kTextModule) return;
  layout_.centre = Check1->isChecked() ? "1" : "0";
  if (Check1->isChecked()) {
    CentreTextModule();
  } else {
    Label6[kTextModule]->SetLeft(kPositionUnit * Number(*Text1));
  }
}

void Form3::Check2_Click() {
  Selected().SetBold(Check2->isChecked());
  if (TextModuleCentred()) CentreTextModule();
}

void Form3::Check3_Click() {
  Selected().SetItalic(Check3->isChecked());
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

void Form3::Label6_MouseMove(int index, int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  PreviewLabel& label = *Label6[index];
  // The fields' change handling moves the module again, to 5 times their
  // whole number: the drag goes in steps of 5 twips.
  if (!(index == kTextModule && Check1->isChecked())) {
    label.SetLeft(x + label.Left() - DragAnchor.x());
    SetText(*Text1, UnitsText(label.Left()));
  }
  label.SetTop(y + label.Top() - DragAnchor.y());
  SetText(*Text2, UnitsText(label.Top()));
}

void Form3::Picture1_MouseDown(int /*any button*/, double x, double y) {
  DragAnchor = QPointF(x, y);
}

void Form3::Picture1_MouseMove(int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  Picture1->SetLeft(x + Picture1->Left() - DragAnchor.x());
  Picture1->SetTop(y + Picture1->Top() - DragAnchor.y());
}

void Form3::Picture1_DblClick() {
  if (RefreshPicture()) Label5->setText(QStringLiteral("已刷新背景图片"));
}

void Form3::Frame1_MouseDown(int /*any button*/, double x, double y) {
  // The press as seen from the picture's corner, so the picture follows the
  // pointer as if grabbed there, even when it lies outside the frame's view.
  DragAnchor = QPointF(x - Picture1->Left(), y - Picture1->Top());
}

void Form3::Frame1_MouseMove(int buttons, double x, double y) {
  if (buttons != Qt::LeftButton) return;
  Picture1->SetLeft(x - DragAnchor.x());
  Picture1->SetTop(y - DragAnchor.y());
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

void Form3::ReportProblem(const std::string& problem) {
  services_.messages.Show(this, QString::fromStdString(problem));
}

void Form3::ReportProblems(const std::vector<std::string>& problems) {
  if (!problems.empty()) services_.messages.Show(this, ProblemReport(problems));
}

}  // namespace tavrel

#include "form3.moc"
