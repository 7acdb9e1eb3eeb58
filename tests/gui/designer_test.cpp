/*
 * Tests the layout designer window (Form3) on fake services in a temporary program folder. Each
 * test first writes or breaks Setting.ini, back.bmp or the event file, then opens the designer
 * with Open, which constructs it, runs Form_Load and shows it. It then works the controls by
 * clicks, typed keys, pastes or hand-built mouse events. It checks the preview labels, the editor
 * fields, the values behind Layout() and what reached the fakes: message texts, log calls, end
 * calls and file-dialog answers. Positions are in twips, the X and Y fields show twips divided by
 * 5, and the pixel numbers used here take 15 twips to a pixel (a press 3, 4 pixels into a label
 * gives a 45, 60 twip anchor). Files must be written before Open, because the designer reads them
 * while it loads; only Reset (Command2) and a double-click on the picture read them again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <map>

#include "core/encoding.h"
#include "core/line_file.h"
#include "core/numbers.h"
#include "core/twips.h"
#include "designer/form3.h"
#include "platform/defaults.h"
#include "program_folder.h"
#include "shortcut_keys.h"

namespace tavrel {
namespace {

// The shipped files in a program folder, the designer loaded from them on
// fake services, and what it hands back to the widget recorded.
class DesignerTest : public test::ProgramFolderTest {
 protected:
  // The fixture's own designer is destroyed before DeleteUnloadedWindows runs, the same sweep the
  // widget tests call after closing a designer they opened from the widget.
  ~DesignerTest() override {
    designer.reset();
    DeleteUnloadedWindows();
  }

  // The shipped layout with some lines (1-based) replaced.
  void WriteLayout(const std::map<int, std::string>& changes) {
    auto lines = SplitLines(dir.Read("Setting.ini"), 49, "Setting.ini").value();
    // Keys are 1-based, so {{47, "-2"}} replaces lines[46]; each text goes in unchanged, so blanks
    // and leading zeros such as " 363 " or "007" survive.
    for (const auto& [line, text] : changes) lines[line - 1] = text;
    // The lines are written back through LineWriter so the file keeps the line form the designer
    // reads; SavedFace below shows it as CR LF endings.
    LineWriter writer;
    for (const auto& line : lines) writer.Text(line);
    dir.Write("Setting.ini", writer.bytes());
  }

  // A solid dark-blue picture has no magenta pixel, so the preview shows all of it opaque (see the
  // magenta test).
  void WritePicture(int widthPixels, int heightPixels) {
    QImage picture(widthPixels, heightPixels, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // ASSERT_TRUE inside a void helper leaves only this helper; the calling test carries on after
    // a failed save.
    ASSERT_TRUE(picture.save(QString::fromStdString((dir.path() / "back.bmp").string())));
  }

  // Each call builds a new Form3 and the unique_ptr destroys the one before, so tests that loop
  // over cases get a fresh designer that reads the files as they now are.
  Form3& Open() {
    designer = std::make_unique<Form3>(
        ProgramLocation{dir.path(), "tavrel", dir.path() / "tavrel"}, fakes.Services(),
        DesignerHandBack{
            [this](double left, double top) { handedBack.push_back(QPointF(left, top)); },
            [this] { ++unloads; }});
    // Form_Load reads the layout, the picture and the event file; it runs before show so the first
    // drawn face is the loaded one.
    designer->Form_Load();
    designer->show();
    return *designer;
  }

  // X, Y, size, font, red, green, blue, bold, italic as the editors show them.
  QStringList Editors() const {
    // The editors always show the selected module, which is the days module (index 0) right after
    // Open.
    const Form3& d = *designer;
    return {d.Text1->text(),
            d.Text2->text(),
            d.Text3->text(),
            d.Combo2->currentText(),
            d.Text4->text(),
            d.Text5->text(),
            d.Text6->text(),
            d.Check2->isChecked() ? "bold" : "-",
            d.Check3->isChecked() ? "italic" : "-"};
  }

  // The place in twips, as Left and Top give it, not the widget's pixel position.
  static QPointF Place(const TwipsLabel& label) { return {label.Left(), label.Top()}; }

  // Twips as whole position units, halves away from zero.
  static QString WholeUnits(double twips) {
    // std::round takes halves away from zero: a centred left of 412.5 twips is 82.5 units and
    // shows as "83", as the centring test below expects.
    return QString::number(static_cast<long long>(std::round(twips / 5)));
  }

  // Replaces a field's whole text by typing, key by key.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    // With the old text selected, Backspace leaves the field empty, a state the designer settles
    // itself (the emptied-fields test expects "0" for positions and "1" for the size).
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(field, text);
    }
  }

  // Owned here so the destructor can drop it before the windows are swept.
  std::unique_ptr<Form3> designer;
  // Every position the designer hands back to the widget through the first callback, in twips.
  std::vector<QPointF> handedBack;
  // Counts the second hand-back callback, which the designer calls when it unloads.
  int unloads = 0;
};

// Checks captions and geometry against the designed twips, allowing only fields to widen and
// pushing later controls in their row along by the same amount.
TEST_F(DesignerTest, WindowHasItsControlsAtTheirPlacesWithTheirCaptions) {
  Form3& d = Open();
  EXPECT_EQ(d.windowTitle(), "自定义界面");
  // Wider than its 4560 x 4245 twips: the frame holds the shipped 340-pixel
  // picture with 8 pixels either side, and the window the frame with 8
  // pixels right of it and below.
  EXPECT_EQ(d.Frame1->size(), QSize(8 + 340 + 8, 153));
  // The window height is the frame's top, 1920 twips = 128 pixels, plus its 153-pixel height (2295
  // twips) and an 8-pixel margin below.
  EXPECT_EQ(d.size(), QSize(8 + 356 + 8, 128 + 153 + 8));
  EXPECT_TRUE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
  // Equal minimum and maximum sizes keep the window from being resized by hand.
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  struct Control {
    QWidget* widget;
    QString caption;
    QRect twips;
  };
  // Listed row by row, left to right, as the row test in the loop needs: a control is compared
  // with the one listed just before it.
  const Control controls[] = {
      {d.Label3, "横坐标:", {120, 120, 735, 255}},
      {d.Text1, "", {840, 120, 615, 270}},
      {d.Label2, "字体:", {1560, 120, 495, 255}},
      {d.Combo2, "", {2040, 120, 2295, 300}},
      {d.Label4, "纵坐标:", {120, 480, 735, 255}},
      {d.Text2, "", {840, 480, 615, 270}},
      {d.Label1, "字号:", {1560, 480, 495, 255}},
      {d.Text3, "", {2040, 480, 735, 270}},
      {d.Check2, "粗体", {2880, 480, 735, 255}},
      {d.Check3, "斜体", {3600, 480, 735, 255}},
      {d.Combo1, "", {120, 840, 1095, 300}},
      {d.Check1, "居中", {1320, 840, 735, 255}},
      {d.Label7, "颜色(RGB):", {2160, 840, 975, 255}},
      {d.Text4, "", {3120, 840, 375, 270}},
      {d.Text5, "", {3600, 840, 375, 270}},
      {d.Text6, "", {4080, 840, 375, 270}},
      {d.Check5, "结束提示音", {120, 1200, 1215, 255}},
      {d.Command3, "选择文件", {1680, 1200, 975, 255}},
      {d.Check6, "重复播放", {2760, 1200, 1095, 255}},
      {d.Label5, "", {120, 1560, 1815, 255}},
      {d.Check4, "前端运行", {1920, 1560, 1095, 255}},
      {d.Command2, "重置", {3000, 1560, 615, 255}},
      {d.Command1, "完成", {3720, 1560, 615, 255}},
      {d.Frame1, "界面预览", {120, 1920, 5340, 2295}},
  };
  // Each at its place, or, where a field before it in its row had to grow
  // to show its values, moved along by as much: the gaps stay.
  const Control* before = nullptr;
  // The designed rectangle is each twips value converted separately, so rounding happens per edge
  // and not once on the right side.
  for (const Control& c : controls) {
    const QRect& t = c.twips;
    const QRect designed(ToPixels(t.x()), ToPixels(t.y()), ToPixels(t.width()),
                         ToPixels(t.height()));
    const QRect& actual = c.widget->geometry();
    // Controls share a row when their designed tops are equal; the first control of a row is
    // checked against its own designed x.
    const bool sameRow = before && before->twips.y() == t.y();
    // Example: Text1 ends at 840 + 615 = 1455 twips = 97 pixels, Label2 starts at 1560 twips = 104
    // pixels, so Label2 must stand 7 pixels right of wherever Text1 really ends.
    const int gap = sameRow ? designed.x() - ToPixels(before->twips.right() + 1) : 0;
    EXPECT_EQ(actual.x(),
              sameRow ? before->widget->geometry().right() + 1 + gap : designed.x())
        << c.caption.toStdString();
    EXPECT_EQ(actual.y(), designed.y()) << c.caption.toStdString();
    EXPECT_EQ(actual.height(), designed.height()) << c.caption.toStdString();
    // A field may be wider than designed, so it can show its widest value, but never narrower.
    EXPECT_GE(actual.width(), designed.width()) << c.caption.toStdString();
    before = &c;
    // Fields have no caption to compare, but `before` is set first so the next control in the row
    // is still measured from them.
    if (c.caption.isEmpty()) continue;
    QString shown = c.widget->property("text").toString();
    // A QGroupBox keeps its caption as the title, not in a text property.
    if (auto* frame = qobject_cast<QGroupBox*>(c.widget)) shown = frame->title();
    EXPECT_EQ(shown, c.caption);
  }
  // The list order gives each module its index: 0 days, 1 hours, 2 minutes, 3 seconds, 4 text, the
  // same indices Label6 and SelectedModule use.
  QStringList modules;
  for (int i = 0; i < d.Combo1->count(); ++i) modules << d.Combo1->itemText(i);
  EXPECT_EQ(modules,
            (QStringList{"天数模块", "小时模块", "分钟模块", "秒数模块", "文本模块"}));
  EXPECT_EQ(d.Picture1->parentWidget(), d.Frame1);
  QStringList captions;
  // The module labels are children of the picture, so their twips places are relative to the
  // picture's corner and move with it.
  for (PreviewLabel* label : d.Label6) {
    EXPECT_EQ(label->parentWidget(), d.Picture1);
    captions << label->text();
  }
  EXPECT_EQ(captions, (QStringList{"365", "24", "60", "60", "新年"}));
}

// Load reads the sound mode and stacking lines, sets the boxes from them, and rewrites only the
// values the boxes cannot represent.
TEST_F(DesignerTest, LoadLeavesTheOptionBoxesAsTheFileAsksAndTheTextsAsTheyLeaveThem) {
  struct Case {
    std::string soundMode;
    bool sound, repeat, enabled;
    std::string soundModeAfter;
  };
  // Mode 3 is not a state of the two boxes: it loads as sound on, no repeat, and is stored back as
  // "1".
  for (const Case& c :
       {Case{"0", false, false, false, "0"}, Case{"1", true, false, true, "1"},
        Case{"2", true, true, true, "2"}, Case{"3", true, false, true, "1"}}) {
    WriteLayout({{49, c.soundMode}});
    Form3& d = Open();
    SCOPED_TRACE("SoundMode " + c.soundMode);
    EXPECT_EQ(d.Check5->isChecked(), c.sound);
    EXPECT_EQ(d.Check6->isChecked(), c.repeat);
    EXPECT_EQ(d.Check6->isEnabled(), c.enabled);
    EXPECT_EQ(d.Command3->isEnabled(), c.enabled);
    EXPECT_EQ(d.Layout().soundMode, c.soundModeAfter);
  }
  struct Stacking {
    std::string zOrder;
    bool onTop;
    std::string zOrderAfter;
  };
  // At load, "0" ticks the box and is stored as "-1"; the Reset test below shows that a Reset
  // keeps a "0" while the box is already ticked.
  for (const Stacking& c : {Stacking{"-2", false, "-2"}, Stacking{"-1", true, "-1"},
                            Stacking{"0", true, "-1"}}) {
    WriteLayout({{47, c.zOrder}});
    Form3& d = Open();
    SCOPED_TRACE("ZOrderFlag " + c.zOrder);
    EXPECT_EQ(d.Check4->isChecked(), c.onTop);
    EXPECT_EQ(d.Layout().zOrder, c.zOrderAfter);
  }
  // None of these values counts as unreadable, so no message is raised.
  EXPECT_TRUE(fakes.messages.texts.isEmpty())
      << fakes.messages.texts.join('\n').toStdString();
}

// Only the selected module is snapped to the 5-twip grid at load; the others keep their odd places
// until they are selected.
TEST_F(DesignerTest, LoadSnapsTheDaysModuleOnlyAndShowsItInTheEditors) {
  // Days and hours both at 363, 181 twips; the hours' colour out of range.
  WriteLayout({{1, " 363 "},
               {2, " 181 "},
               {3, " 15.75 "},
               {5, "False"},
               {6, "True"},
               {7, " 363 "},
               {8, " 181 "},
               {32, "7"},
               {33, "007"},
               {34, "255"}});
  Form3& d = Open();
  // 363 rounds to 365 and 181 to 180, the nearest multiples of 5, shown in the fields as 73 and
  // 36.
  EXPECT_EQ(Place(*d.Label6[0]), QPointF(365, 180));
  EXPECT_EQ(Place(*d.Label6[1]), QPointF(363, 181));
  // The green field keeps the text "007" as written, while the colour below reads it as 7.
  EXPECT_EQ(Editors(), (QStringList{"73", "36", "15.75", "DejaVu Sans", "7", "007", "255",
                                    "-", "italic"}));
  EXPECT_EQ(d.Label6[0]->FontSize(), 15.75f);
  EXPECT_FALSE(d.Label6[0]->font().bold());
  EXPECT_TRUE(d.Label6[0]->font().italic());
  EXPECT_EQ(d.Label6[0]->palette().color(QPalette::WindowText), QColor(7, 7, 255));
  EXPECT_EQ(d.Label5->text(), "选择的目标:天数模块");
  EXPECT_EQ(d.Combo1->currentText(), "天数模块");
  EXPECT_EQ(d.SelectedModule, 0);
  // The centre box belongs to the text module only and is disabled while days are selected.
  EXPECT_FALSE(d.Check1->isEnabled());
}

TEST_F(DesignerTest, TextModuleShowsTheEventNameAndIsCentredOnlyWhenTheFlagIsOne) {
  struct Case {
    std::string name;
    std::string centre;
    bool centred;
  };
  // The event file found under another case of its name.
  std::filesystem::rename(dir.path() / "Time.ini", dir.path() / "time.ini");
  // An empty name still centres: the left is computed from the label's width, whatever the text.
  for (const Case& c :
       {Case{Utf8ToAnsi("生日"), "1", true}, Case{"", "1", true},
        Case{Utf8ToAnsi("生日"), "0", false}, Case{Utf8ToAnsi("生日"), "2", false}}) {
    // The event file stores its name in the ANSI encoding; the label shows it converted back to
    // UTF-8.
    dir.Write("time.ini", c.name + "\r\n2027-01-01   00:00:00\r\n 1500 \r\n 900 \r\n");
    WriteLayout({{25, " 300 "}, {31, c.centre}});
    Form3& d = Open();
    SCOPED_TRACE("CentreFlag " + c.centre);
    PreviewLabel& text = *d.Label6[4];
    EXPECT_EQ(text.text(), QString::fromStdString(AnsiToUtf8(c.name)));
    EXPECT_EQ(text.Left(),
              c.centred ? (d.Picture1->WidthTwips() - text.WidthTwips()) / 2 : 300.0);
    EXPECT_EQ(d.Check1->isChecked(), c.centred);
    EXPECT_FALSE(d.Check1->isEnabled());
    EXPECT_EQ(d.Layout().centre, c.centre);
  }
  EXPECT_TRUE(fakes.messages.texts.isEmpty())
      << fakes.messages.texts.join('\n').toStdString();
}

TEST_F(DesignerTest, PictureIsCentredInTheFrameEvenWhenLarger) {
  struct Case {
    QSize pixels;
    QPointF place;
  };
  // A picture larger than the frame grows the frame (and the window) to
  // hold it whole, a margin either side and the caption's band above and
  // below; the controls above stay.
  for (const Case& c : {Case{{200, 200}, {607.5, 240}}, Case{{137, 89}, {1080, 480}},
                        Case{{340, 120}, {120, 247.5}}, Case{{900, 500}, {120, 240}}}) {
    WritePicture(c.pixels.width(), c.pixels.height());
    Form3& d = Open();
    // The picture is shown at its own size; the frame adapts to it, and the picture is never
    // scaled.
    EXPECT_EQ(d.Picture1->size(), c.pixels);
    // Worked case 137 x 89: (153 − 89) / 2 = 32 pixels = 480 twips down, and 72 pixels = 1080
    // twips across, centring it in a 281-pixel frame. The 340-wide default gets the 8-pixel margin
    // (120 twips) and (153 − 120) / 2 = 16.5 pixels = 247.5 twips. Taller pictures sit 16 pixels
    // (240 twips) down, under the caption band.
    EXPECT_EQ(Place(*d.Picture1), c.place);
    EXPECT_TRUE(d.Frame1->rect().contains(d.Picture1->geometry()));
    EXPECT_TRUE(d.rect().contains(d.Frame1->geometry()));
    // 3720, 1560, 615, 255 twips over 15: the Done button keeps its designed pixels whatever the
    // picture does to the frame.
    EXPECT_EQ(d.Command1->geometry(), QRect(248, 104, 41, 17));
  }
}

TEST_F(DesignerTest, PreviewShowsTheFrameThroughThePicturesMagentaPixels) {
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  picture.setPixel(0, 0, qRgb(255, 0, 255));
  picture.setPixel(99, 49, qRgb(255, 0, 255));
  picture.setPixel(1, 0, qRgb(254, 0, 255));  // near is not the same
  ASSERT_TRUE(picture.save(QString::fromStdString((dir.path() / "back.bmp").string())));
  // The shown image is checked for alpha: only exact magenta (255, 0, 255) pixels become fully
  // transparent.
  const QImage shown = Open().Picture1->pixmap().toImage();
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(99, 49)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 255);
  EXPECT_EQ(shown.pixel(50, 25), QColor(Qt::darkBlue).rgb());

  // Same file name, new contents without magenta, so the second Open must not reuse the first
  // picture.
  WritePicture(100, 50);
  // Qt caches a picture by its file's name and modification second.
  QPixmapCache::clear();
  // With the cache cleared, the corner is opaque again because the new file has no magenta.
  EXPECT_EQ(qAlpha(Open().Picture1->pixmap().toImage().pixel(0, 0)), 255);
}

TEST_F(DesignerTest, FontListHoldsEveryInstalledFontAndTheLayoutsMissingOne) {
  // A font the system lacks is still added to the list, sorted in among the installed ones, so the
  // layout's choice stays selectable and is saved unchanged.
  WriteLayout({{4, "No Such Face"}});
  Form3& d = Open();
  QStringList entries;
  for (int i = 0; i < d.Combo2->count(); ++i) entries << d.Combo2->itemText(i);
  // These are the fonts the test environment installs; the list matches it exactly.
  EXPECT_EQ(entries, (QStringList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif",
                                  "No Such Face", "WenQuanYi Micro Hei"}));
  EXPECT_EQ(d.Combo2->currentText(), "No Such Face");
  // Only the missing font carries a tooltip; installed entries have none.
  EXPECT_FALSE(d.Combo2->itemData(3, Qt::ToolTipRole).toString().isEmpty());
  EXPECT_TRUE(d.Combo2->itemData(0, Qt::ToolTipRole).toString().isEmpty());
  EXPECT_EQ(d.Label6[0]->FontName(), "No Such Face");
  // The label keeps the asked-for name for saving while Qt draws it with a substitute family,
  // which still gives it a width.
  EXPECT_NE(QFontInfo(d.Label6[0]->font()).family(), "No Such Face");
  EXPECT_GT(d.Label6[0]->width(), 0);
  // Another module's font is picked from the list as installed.
  d.Combo1->SetText("文本模块");
  EXPECT_EQ(d.Combo2->currentText(), "WenQuanYi Micro Hei");
}

TEST_F(DesignerTest, UnreadableFilesGiveTheWidgetsMessagesAndDefaults) {
  // Each breakage makes a different file unreadable: a layout with 2 lines, a centre flag that is
  // no number, or no picture.
  const std::map<std::string, std::function<void()>> breakages = {
      {"short layout", [this] { dir.Write("Setting.ini", " 1 \r\n 2 \r\n"); }},
      {"centre flag no number",
       [this] {
         WriteLayout({{31, "yes"}});
       }},
      {"no picture", [this] { std::filesystem::remove(dir.path() / "back.bmp"); }},
  };
  // std::map visits the breakages sorted by name; each iteration restores both shipped files first
  // so one breakage never carries into the next.
  for (const auto& [what, breakIt] : breakages) {
    SCOPED_TRACE(what);
    for (const char* name : {"Setting.ini", "back.bmp"}) {
      std::filesystem::copy_file(std::filesystem::path(TAVREL_DATA_DIR) / name,
                                 dir.path() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    // Applied after the restore and before any load, so the widget and the designer read the same
    // broken folder.
    breakIt();
    fakes.messages.texts.clear();
    // The widget loads first and its messages are kept as the reference for the designer.
    LoadWidget();
    const QStringList fromWidget = fakes.messages.texts;
    fakes.messages.texts.clear();
    Form3& d = Open();
    // The designer reports the same broken file with the same text, exactly once, then goes on
    // with the shipped defaults.
    EXPECT_EQ(fakes.messages.texts, fromWidget);
    EXPECT_EQ(fakes.messages.texts.size(), 1);
    // The shipped face: days module at 180, 645 twips, 40 points.
    EXPECT_EQ(Place(*d.Label6[0]), QPointF(180, 645));
    EXPECT_EQ(d.Label6[0]->FontSize(), 40);
    EXPECT_GT(d.Picture1->width(), 0);
  }
}

TEST_F(DesignerTest, ListAndPressOfAnyButtonOnALabelSelectTheModule) {
  // Hours at 363, 181, 20 points, serif, italic, coloured 10, 20, 30.
  WriteLayout({{7, " 363 "},
               {8, " 181 "},
               {9, " 20 "},
               {10, "DejaVu Serif"},
               {11, "False"},
               {12, "True"},
               {35, "10"},
               {36, "20"},
               {37, "30"}});
  // The fields after selection: 365 / 5 = 73 and 180 / 5 = 36 once the hours module is snapped,
  // then size, font, colour texts, bold and italic.
  const QStringList hours{"73", "36", "20", "DejaVu Serif", "10",
                          "20", "30", "-",  "italic"};
  enum class Way { List, Left, Right, Middle };
  for (Way way : {Way::List, Way::Left, Way::Right, Way::Middle}) {
    SCOPED_TRACE(static_cast<int>(way));
    Form3& d = Open();
    const QStringList days = Editors();
    // setCurrentIndex alone does not notify; activated is emitted as a user choice would be.
    if (way == Way::List) {
      d.Combo1->setCurrentIndex(1);
      emit d.Combo1->activated(1);
    } else {
      const Qt::MouseButton button = way == Way::Left    ? Qt::LeftButton
                                     : way == Way::Right ? Qt::RightButton
                                                         : Qt::MiddleButton;
      // Any mouse button selects; the press 3, 4 pixels into the label records a drag anchor of
      // 45, 60 twips.
      QTest::mousePress(d.Label6[1], button, {}, QPoint(3, 4));
      EXPECT_EQ(d.DragAnchor, QPointF(45, 60));
    }
    EXPECT_EQ(d.SelectedModule, 1);
    EXPECT_EQ(d.Label5->text(), "选择的目标:小时模块");
    EXPECT_EQ(d.Combo1->currentText(), "小时模块");
    EXPECT_EQ(Editors(), hours);
    EXPECT_EQ(Place(*d.Label6[1]), QPointF(365, 180));
    EXPECT_EQ(d.Label6[1]->FontSize(), 20);
    EXPECT_TRUE(d.Label6[1]->font().italic());
    // Back to the days module: nothing of it moves, its values come back.
    QTest::mousePress(d.Label6[0], Qt::LeftButton);
    // Selecting days again refills the fields from that module and leaves the hours module at its
    // snapped place.
    EXPECT_EQ(Editors(), days);
    EXPECT_EQ(Place(*d.Label6[1]), QPointF(365, 180));
  }
}

TEST_F(DesignerTest, CentreBoxIsEnabledOnlyForTheTextModuleAndShowsTheFlag) {
  WriteLayout({{31, "1"}, {25, " 363 "}});
  Form3& d = Open();
  const double centredLeft = d.Label6[4]->Left();
  // Selecting the text module must not snap it: the centred left may be off the 5-twip grid.
  d.Combo1->SetText("文本模块");
  EXPECT_TRUE(d.Check1->isEnabled());
  EXPECT_TRUE(d.Check1->isChecked());
  EXPECT_EQ(d.Label6[4]->Left(), centredLeft);  // keeps its exact centred left
  // The field shows the centred left rounded to whole units, while the label keeps the exact
  // value.
  EXPECT_EQ(d.Text1->text(), WholeUnits(centredLeft));
  // Unticking writes "0" to the centre flag.
  d.Check1->click();
  EXPECT_EQ(d.Layout().centre, "0");
  // Selecting another module disables the box and clears its tick, because it stands for the text
  // module's flag only.
  QTest::mousePress(d.Label6[2], Qt::RightButton);
  EXPECT_FALSE(d.Check1->isEnabled());
  EXPECT_FALSE(d.Check1->isChecked());
  QTest::mousePress(d.Label6[4], Qt::LeftButton);
  EXPECT_TRUE(d.Check1->isEnabled());
  EXPECT_FALSE(d.Check1->isChecked());
  EXPECT_EQ(d.Layout().centre, "0");
}

// Each field at a start text, one key typed: what the field then shows, and
// the days module's left, top, size and colour.
TEST_F(DesignerTest, KeysStepPositionsAndColoursWithinBoundsAndOthersAreSwallowed) {
  struct Case {
    int field;  // 1 to 6: Text1 to Text6
    QString start;
    QString keys;
    QString shown;
  };
  // Each row is field, start text, keys, shown text. "+" and "-" step positions and colours by one
  // within 0 to 255 or 0 upward, but leave the size field alone. Letters, blanks and a point
  // outside the size field are swallowed. "007" steps to "8", rewritten without zeros.
  const Case cases[] = {
      {1, "73", "+", "74"}, {1, "0", "-", "0"},     {1, "5", "-", "4"},
      {1, "73", "a", "73"}, {1, "73", " ", "73"},   {1, "7", "3", "73"},
      {2, "36", "+", "37"}, {2, "36", "-", "35"},   {2, "0", "-", "0"},
      {3, "20", "+", "20"}, {3, "20", "-", "20"},   {3, "12", ".5", "12.5"},
      {3, "12", "x", "12"}, {4, "255", "+", "255"}, {4, "254", "+", "255"},
      {4, "0", "-", "0"},   {5, "7", "-", "6"},     {6, "007", "+", "8"},
      {6, "9", ".", "9"},   {5, "9", "a", "9"},
  };
  for (const Case& c : cases) {
    Form3& d = Open();
    QLineEdit* fields[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5, d.Text6};
    QLineEdit* field = fields[c.field - 1];
    SCOPED_TRACE(QStringLiteral("Text%1 %2 then %3")
                     .arg(c.field)
                     .arg(c.start, c.keys)
                     .toStdString());
    // Typing the start text is already an edit, so the preview follows it before the tested keys
    // arrive.
    Type(field, c.start);
    // end(false) moves the cursor to the end with nothing selected, so the keys append instead of
    // replacing.
    field->end(false);
    QTest::keyClicks(field, c.keys);
    EXPECT_EQ(field->text(), c.shown);
    PreviewLabel& days = *d.Label6[0];
    // The module follows the shown text: left and top are 5 twips per unit, the size is the text
    // as a number.
    const double units = c.shown.toDouble();
    if (c.field == 1) {
      EXPECT_EQ(days.Left(), 5 * units);
    }
    if (c.field == 2) {
      EXPECT_EQ(days.Top(), 5 * units);
    }
    if (c.field == 3) {
      EXPECT_EQ(days.FontSize(), static_cast<float>(units));
    }
    // Colours are stored per module as the texts the fields show, not as numbers, which is how
    // "007" survives a save.
    if (c.field >= 4) {
      const ModuleColour& colour = d.Layout().colours[0];
      const std::string stored[] = {colour.red, colour.green, colour.blue};
      EXPECT_EQ(QString::fromStdString(stored[c.field - 4]), c.shown);
    }
  }
  // Enter types nothing into a field either.
  Form3& d = Open();
  // Return is swallowed; the field still shows the days module's 180 twips as 36.
  QTest::keyClick(d.Text1, Qt::Key_Return);
  EXPECT_EQ(d.Text1->text(), "36");
}

TEST_F(DesignerTest, EmptiedFieldsAndTooLargeValuesSettleOnTheirBounds) {
  struct Case {
    int field;
    QString typed;
    QString shown;
  };
  // Empty positions and colours settle on 0 and an empty size on 1; green 300 settles on 255 and
  // size 200 on 128. A size of 0.5 and a typed "012" stay as typed.
  for (const Case& c : {Case{1, "", "0"}, Case{2, "", "0"}, Case{3, "", "1"},
                        Case{4, "", "0"}, Case{5, "300", "255"}, Case{3, "200", "128"},
                        Case{3, "0.5", "0.5"}, Case{3, "012", "012"}}) {
    Form3& d = Open();
    QLineEdit* fields[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5, d.Text6};
    SCOPED_TRACE(QStringLiteral("Text%1 %2").arg(c.field).arg(c.typed).toStdString());
    // The emptied case goes through Type's Backspace branch; the others replace the selection key
    // by key.
    Type(fields[c.field - 1], c.typed);
    EXPECT_EQ(fields[c.field - 1]->text(), c.shown);
    PreviewLabel& days = *d.Label6[0];
    if (c.field == 1) {
      EXPECT_EQ(days.Left(), 0);
    }
    if (c.field == 3) {
      // The stored size equals the field, 0.5 included.
      EXPECT_EQ(days.FontSize(), c.shown.toFloat());
    }
    if (c.field == 3) {
      // Even with a stored size of 0.5, the label's actual font is at least 1 point, so it can
      // still be drawn.
      EXPECT_GE(days.font().pointSizeF(), 1);
    }  // drawable
    if (c.field == 5) {
      EXPECT_EQ(d.Layout().colours[0].green, "255");
      EXPECT_EQ(days.palette().color(QPalette::WindowText).green(), 255);
    }
  }
}

TEST_F(DesignerTest, APositionTheFieldsCannotHoldIsRefused) {
  Form3& d = Open();
  // 3355443 units of 5 twips is the largest a saved position holds exactly.
  Type(d.Text1, QString(39, '1'));
  // Keys that would take the value past 3355443 are swallowed: 1111111 is kept, and an eighth 1
  // would exceed it. The left becomes 1111111 × 5 = 5555555 twips.
  EXPECT_EQ(d.Text1->text(), "1111111");
  EXPECT_EQ(d.Label6[0]->Left(), 5555555);
  // A paste of a number too large is refused whole rather than cut down.
  QApplication::clipboard()->setText(QString(39, '9'));
  d.Text2->selectAll();
  d.Text2->paste();
  EXPECT_EQ(d.Text2->text(), "129");  // as it was: 645 twips
  // At the largest position, "+" stays put.
  Type(d.Text2, "3355443");
  QTest::keyClick(d.Text2, '+');
  EXPECT_EQ(d.Text2->text(), "3355443");
  // A colour above 255 becomes 255 as ever; one too long to be a number at
  // all is refused.
  Type(d.Text4, QString(39, '3'));
  // Typed colour digits beyond 255 settle on 255.
  EXPECT_EQ(d.Text4->text(), "255");
  // 400 digits cannot even be read as a number, so this paste is refused and green keeps the
  // layout's 214.
  QApplication::clipboard()->setText(QString(400, '7'));
  d.Text5->selectAll();
  d.Text5->paste();
  EXPECT_EQ(d.Text5->text(), "214");
}

// Whether `field` shows `text` whole. A text too wide for the field
// scrolls to keep the cursor at its end in view, moving its first glyph
// from where the glyph stands alone.
bool ShowsWhole(QLineEdit& field, const QString& text) {
  // Drawn only: the designer's change handling would fill an empty field.
  const QSignalBlocker quiet(field);
  // Each image is grabbed right after setText, so the three images differ only in the text drawn.
  auto drawn = [&field](const QString& shown) {
    field.setText(shown);
    return field.grab().toImage();
  };
  // The empty field is the background, the first character alone shows where its glyph stands
  // unscrolled, and the whole text is compared with that.
  const QImage empty = drawn(QString());
  const QImage first = drawn(text.left(1));
  const QImage whole = drawn(text);
  // The rightmost column where the lone first glyph changed any pixel; −1 means nothing visible
  // was drawn.
  int glyphRight = -1;
  for (int x = 0; x < first.width(); ++x) {
    for (int y = 0; y < first.height(); ++y) {
      if (first.pixel(x, y) != empty.pixel(x, y)) glyphRight = x;
    }
  }
  // A first glyph that draws nothing cannot be compared, so the text is not counted as whole.
  if (glyphRight < 0) return false;
  // Any pixel of the first glyph's columns that differs in the whole text means the text scrolled,
  // so it did not fit.
  for (int x = 0; x <= glyphRight; ++x) {
    for (int y = 0; y < first.height(); ++y) {
      if (whole.pixel(x, y) != first.pixel(x, y)) return false;
    }
  }
  return true;
}

// Also run at scale 2 (QT_SCALE_FACTOR=2), see the test list.
TEST_F(DesignerTest, FieldsShowTheirWidestValuesWhole) {
  // Longer than any installed name, so the font box must widen for it.
  const QString longName = "A Family Name Longer Than Any The List Holds";
  WriteLayout({{4, longName.toStdString()}});
  Form3& d = Open();
  // The widest value each field must show: the largest position, a size with four decimals, and
  // 255 for each colour.
  const std::pair<QLineEdit*, QString> fields[] = {
      {d.Text1, "3355443"}, {d.Text2, "3355443"}, {d.Text3, "127.9999"},
      {d.Text4, "255"},     {d.Text5, "255"},     {d.Text6, "255"}};
  for (const auto& [field, widest] : fields) {
    EXPECT_TRUE(ShowsWhole(*field, widest)) << widest.toStdString();
    // The test can tell: a field of its old, narrow size cuts the value.
    if (field == d.Text4) {
      const int width = field->width();
      field->resize(ToPixels(375), field->height());
      EXPECT_FALSE(ShowsWhole(*field, widest));
      field->resize(width, field->height());
    }
  }

  // The missing long name is the current entry, so the edit area must fit it.
  ASSERT_EQ(d.Combo2->currentText(), longName);
  QStyleOptionComboBox option;
  option.initFrom(d.Combo2);
  option.editable = d.Combo2->isEditable();
  option.frame = d.Combo2->hasFrame();
  // The text area inside the combo box, asked of the style with the box's own options.
  const QRect text = d.Combo2->style()->subControlRect(
      QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, d.Combo2);
  // The edit area must be at least as wide as the drawn name, and the widened box must stay inside
  // the window.
  EXPECT_GE(text.width(), d.Combo2->fontMetrics().horizontalAdvance(longName));
  EXPECT_TRUE(d.rect().contains(d.Combo2->geometry()));
}

TEST_F(DesignerTest, TheSelectedModuleIsOutlinedWithoutChangingIt) {
  Form3& d = Open();
  // Lists the indices of the marked modules, which must always be exactly one.
  auto marked = [&d] {
    std::vector<int> modules;
    for (int m = 0; m < kModuleCount; ++m) {
      if (d.Label6[m]->Marked()) modules.push_back(m);
    }
    return modules;
  };
  EXPECT_EQ(marked(), std::vector{0});
  // The outline must not resize the label, so the preview layout does not shift when the selection
  // changes.
  const QSize size = d.Label6[1]->size();
  const QImage plain = d.Label6[1]->grab().toImage();
  d.Combo1->SetText("小时模块");
  EXPECT_EQ(marked(), std::vector{1});
  EXPECT_EQ(d.Label6[1]->size(), size);
  // The outline is drawn on the label itself, so its grab differs from the plain one.
  const QImage outlined = d.Label6[1]->grab().toImage();
  EXPECT_NE(outlined, plain);
  // Drawn on the label's edge, in black or white.
  for (const QRgb corner :
       {outlined.pixel(0, 0), outlined.pixel(outlined.width() - 1, 0)}) {
    EXPECT_TRUE(corner == qRgb(0, 0, 0) || corner == qRgb(255, 255, 255))
        << std::hex << corner;
  }
  // A click on another label moves the outline there.
  QTest::mouseClick(d.Label6[3], Qt::LeftButton);
  EXPECT_EQ(marked(), std::vector{3});
  // The hours label goes back to exactly its earlier image.
  EXPECT_EQ(d.Label6[1]->grab().toImage(), plain);
}

TEST_F(DesignerTest, TheChosenSoundFilesNameStandsBesideItsButton) {
  // A Windows path is split at its backslashes too, so the label shows "ring.wav".
  WriteLayout({{48, "C:\\Sounds\\ring.wav"}, {49, "1"}});
  Form3& d = Open();
  EXPECT_EQ(d.Label8->text(), "ring.wav");
  EXPECT_EQ(d.Label8->toolTip(), "C:\\Sounds\\ring.wav");
  EXPECT_GT(d.Label8->x(), d.Check6->geometry().right());
  EXPECT_TRUE(d.rect().contains(d.Label8->geometry()));

  // Thirty wide characters make the name too long for the label, so it is shortened in the middle.
  const QString longPath = "/home/u/音乐/" + QString(30, u'长') + ".mp3";
  fakes.files.answers = {longPath};
  d.Command3->click();
  EXPECT_EQ(d.Label8->toolTip(), longPath);
  // The start and the extension both stay with an ellipsis between them, and the whole path stays
  // in the tooltip.
  EXPECT_TRUE(d.Label8->text().startsWith(u'长')) << d.Label8->text().toStdString();
  EXPECT_TRUE(d.Label8->text().endsWith(".mp3")) << d.Label8->text().toStdString();
  EXPECT_TRUE(d.Label8->text().contains(u'…'));
  EXPECT_LE(d.Label8->fontMetrics().horizontalAdvance(d.Label8->text()),
            d.Label8->width());
}

TEST_F(DesignerTest, FieldsNeverTakeWhatTheirKeysWouldNot) {
  Form3& d = Open();
  const QStringList before = Editors();
  // Pastes with non-digits are refused whole.
  for (QLineEdit* field : {d.Text1, d.Text2, d.Text4}) {
    // A paste holding any non-digit leaves the field as it was, instead of taking only its digits.
    QApplication::clipboard()->setText("1a2");
    field->selectAll();
    field->paste();
  }
  EXPECT_EQ(Editors(), before);
  // An all-digit paste is taken: 42 units move the days module to 210 twips.
  QApplication::clipboard()->setText("42");
  d.Text1->selectAll();
  d.Text1->paste();
  EXPECT_EQ(d.Text1->text(), "42");
  EXPECT_EQ(d.Label6[0]->Left(), 210);

  // A size text that is no number leaves the last good size in the field.
  Type(d.Text3, "12.5");
  // "." alone is no number, so 12.5 stays. Typed key by key, "1.2." stops at "1.2" because the
  // second point is swallowed.
  for (const QString& bad : {QStringLiteral("."), QStringLiteral("1.2.")}) {
    Type(d.Text3, bad);
    EXPECT_EQ(d.Text3->text(), bad == "." ? "12.5" : "1.2");
  }
  // Pasting "3..4" is refused whole, so 1.2 stays in the field and as the font size.
  QApplication::clipboard()->setText("3..4");
  d.Text3->selectAll();
  d.Text3->paste();
  EXPECT_EQ(d.Text3->text(), "1.2");
  EXPECT_EQ(d.Label6[0]->FontSize(), 1.2f);
}

// Editing shortcuts keep their meaning in the fields; a paste by keys
// brings in what typing would (digits, and points in the size field).
TEST_F(DesignerTest, ShortcutsEditTheFieldsAndPastesBringInWhatTypingWould) {
  // Each case starts a field at a text, fills the clipboard, presses a key sequence, and checks
  // the field and the clipboard after.
  struct Case {
    const char* name;
    int field;  // 1 to 6: Text1 to Text6
    const char* start;
    const char* clipboard;
    const char* keys;  // as PressKeys takes them
    const char* shown;
    const char* clipboardAfter;
  };
  // Cutting empties the field, which then settles on 0. A paste by keys keeps only what typing
  // could enter, "12" from "1a2", unlike the refused menu paste above.
  const Case cases[] = {
      {"select all and type over", 1, "73", "", "a42", "42", ""},
      {"copy", 4, "12", "", "ac", "12", "12"},
      {"cut leaves 0", 5, "12", "", "ax", "0", "12"},
      {"paste over the selection", 2, "73", "1a2", "av", "12", "1a2"},
      {"Shift+Insert with a point", 3, "20", "1.5 pt", "aI", "1.5", "1.5 pt"},
      {"undo", 6, "1", "", "2z", "1", ""},
  };
  // Every case runs once for each key form test::kKeyTexts lists, on a fresh designer.
  for (test::KeyText form : test::kKeyTexts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + test::Describe(form));
      Form3& d = Open();
      QLineEdit* fields[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5, d.Text6};
      QLineEdit* field = fields[c.field - 1];
      // setText, not Type, so the start text is set without being typed.
      field->setText(QString::fromUtf8(c.start));
      field->setFocus();
      QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
      test::PressKeys(field, c.keys, form);
      EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
      EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.clipboardAfter));
    }
  }
}

TEST_F(DesignerTest, ColourEditsTouchOnlyTheSelectedModulesTriple) {
  Form3& d = Open();
  const LayoutSettings before = d.Layout();
  // Only the minutes module is selected, so only its triple may change.
  QTest::mousePress(d.Label6[2], Qt::LeftButton);
  Type(d.Text4, "7");
  Type(d.Text6, "007");
  for (int m = 0; m < kModuleCount; ++m) {
    const ModuleColour& now = d.Layout().colours[m];
    const ModuleColour& was = before.colours[m];
    // Red and blue take the typed texts, zeros kept; green and every other module keep theirs.
    EXPECT_EQ(now.red, m == 2 ? "7" : was.red) << m;
    EXPECT_EQ(now.green, was.green) << m;
    EXPECT_EQ(now.blue, m == 2 ? "007" : was.blue) << m;
  }
  // Minutes is drawn with 7 and 7 parsed and the layout's green 255; seconds stays white.
  EXPECT_EQ(d.Label6[2]->palette().color(QPalette::WindowText), QColor(7, 255, 7));
  EXPECT_EQ(d.Label6[3]->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

// Sets up a centred text module on a picture exactly `extraPixels` wider than its label, so the
// centred left is known in advance.
class DesignerCentringTest : public DesignerTest {
 protected:
  // Opens the designer centring the text module on a picture that is
  // `extraPixels` wider than the module.
  Form3& OpenOnAPictureWiderBy(int extraPixels) {
    // A face whose bold is wider than its regular.
    WriteEvent("Countdown", "2027-01-01   00:00:00");
    // Centre flag on and a regular DejaVu Sans face, so ticking bold later visibly widens the
    // label.
    WriteLayout({{31, "1"}, {25, " 300 "}, {28, "DejaVu Sans"}, {29, "False"}});
    // The first Open only measures the label's width in pixels at this name and font.
    const int labelWidth = Open().Label6[4]->width();
    // The picture is extraPixels wider than the label and 100 pixels high.
    WritePicture(labelWidth + extraPixels, 100);
    // The second Open replaces the measuring one and loads the new picture.
    return Open();
  }
};

TEST_F(DesignerCentringTest, CentreOnAHalfTwipKeepsItsExactLeftAndUntickingSnapsIt) {
  // 27.5 pixels each side: a left of 412.5 twips, 82.5 units.
  Form3& d = OpenOnAPictureWiderBy(55);
  EXPECT_EQ(d.Label6[4]->Left(), 412.5);
  d.Combo1->SetText("文本模块");
  EXPECT_EQ(d.Label6[4]->Left(), 412.5);
  // 412.5 / 5 = 82.5, rounded away from zero to 83.
  EXPECT_EQ(d.Text1->text(), "83");
  d.Check1->click();
  // Unticking takes the field's value: 83 units = 415 twips.
  EXPECT_EQ(d.Label6[4]->Left(), 415);
  EXPECT_EQ(d.Layout().centre, "0");
  // Ticking again recomputes the exact centred left rather than keeping 415.
  d.Check1->click();
  EXPECT_EQ(d.Label6[4]->Left(), 412.5);
  EXPECT_EQ(d.Layout().centre, "1");
}

TEST_F(DesignerCentringTest, StyleChangesReCentreTypingMovesOnlyTheField) {
  // 134 extra pixels leave 67 each side, 67 × 15 = 1005 twips, which is 201 units.
  Form3& d = OpenOnAPictureWiderBy(2 * 67);  // 1005 twips each side
  d.Combo1->SetText("文本模块");
  PreviewLabel& text = *d.Label6[4];
  EXPECT_EQ(text.Left(), 1005);
  EXPECT_EQ(d.Text1->text(), "201");
  const double pictureWidth = d.Picture1->WidthTwips();
  const int plainWidth = text.width();
  // Bold widens the label, so the centred left must be computed again from the new width.
  d.Check2->click();
  ASSERT_NE(text.width(), plainWidth);
  // The left follows the new width exactly; the field shows it rounded.
  EXPECT_EQ(text.Left(), (pictureWidth - text.WidthTwips()) / 2);
  EXPECT_EQ(d.Text1->text(), WholeUnits(text.Left()));
  Type(d.Text3, "14");
  EXPECT_EQ(text.Left(), (pictureWidth - text.WidthTwips()) / 2);
  const double centred = text.Left();
  // While centred, typing and "+" change only the field; the module keeps its centred left.
  Type(d.Text1, "10");
  QTest::keyClick(d.Text1, '+');
  EXPECT_EQ(d.Text1->text(), "11");
  EXPECT_EQ(text.Left(), centred);
  d.Check1->click();
  // Unticking places it by the field: 11 units = 55 twips.
  EXPECT_EQ(text.Left(), 55);
}

// The real widget opens the designer from its menu, a module is moved with
// "+", and the close box hands the screen back without writing anything.
TEST_F(DesignerTest, MenuOpensItAtTheWidgetsPlaceAndTheCloseBoxDropsTheEdits) {
  // The real widget, loaded from the same folder on the same fakes.
  Form1& w = LoadWidget();
  const std::string layoutBefore = dir.Read("Setting.ini");
  // The right press opens the menu; the zero-delay timer chooses Back from it. The designer is
  // checked right after the press, so the timer must fire while the press is still in the menu.
  QTimer::singleShot(0, w.menu, [&w] {
    w.menu->setActiveAction(w.Back);
    QTest::keyClick(w.menu, Qt::Key_Return);
  });
  // The right press on Label2 is what opens the menu.
  QTest::mousePress(w.Label2, Qt::RightButton);
  Form3* d = w.LoadedDesigner();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(w.isVisible());
  // The designer opens at the widget's place, and the widget hides.
  EXPECT_EQ(QPointF(d->Left(), d->Top()), QPointF(w.Left(), w.Top()));
  EXPECT_EQ(d->Text1->text(), "36");  // days module at 180 twips
  QTest::keyClick(d->Text1, '+');
  EXPECT_EQ(d->Label6[0]->Left(), 185);

  // Moved while open; on close the widget takes this place.
  d->Move(3000, 2000);
  // A changed event shows on the widget: its activation runs again.
  WriteEvent(Utf8ToAnsi("生日"), "2027-01-01   00:00:00");
  // The event file is changed behind the designer; the widget must show the new name after the
  // close, and the file must not be rewritten.
  const std::string eventBefore = dir.Read("Time.ini");
  // The close box ends the designer without saving: the move and the "+" edit are dropped.
  d->close();
  DeleteUnloadedWindows();
  EXPECT_EQ(w.LoadedDesigner(), nullptr);
  EXPECT_TRUE(w.isVisible());
  // The widget reappears where the designer last stood.
  EXPECT_EQ(QPointF(w.Left(), w.Top()), QPointF(3000, 2000));
  // The event name shows converted from its ANSI bytes.
  EXPECT_EQ(w.Label1[4]->text(), "生日");
  EXPECT_EQ(dir.Read("Setting.ini"), layoutBefore);
  EXPECT_EQ(dir.Read("Time.ini"), eventBefore);

  // The next opening starts from the files again.
  w.Back_Click();
  ASSERT_NE(w.LoadedDesigner(), nullptr);
  // A new designer reads Setting.ini again, so the dropped "+" is gone: days back at 180.
  EXPECT_EQ(w.LoadedDesigner()->Label6[0]->Left(), 180);
}

TEST_F(DesignerTest, EditorHotspotOpensItInTheEditorsPlaceAndItClosesToTheWidget) {
  Form1& w = LoadWidget();
  // The widget opens the event editor first; the designer is then opened from the editor.
  w.Event_Click();
  Form2* editor = w.LoadedEditor();
  ASSERT_NE(editor, nullptr);
  editor->Move(2400, 1200);
  // Unsaved text that must still be there after the designer closes.
  editor->Text1->setText("未保存");
  // A left click on the editor's Label1 opens the designer at the editor's place.
  QTest::mouseClick(editor->Label1, Qt::LeftButton);
  Form3* d = w.LoadedDesigner();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(d->isVisible());
  // Positions are compared in twips: the editor's 2400, 1200.
  EXPECT_EQ(QPointF(d->Left(), d->Top()), QPointF(2400, 1200));
  d->close();
  DeleteUnloadedWindows();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QPointF(w.Left(), w.Top()), QPointF(2400, 1200));
  // The editor stays loaded but hidden, and its unsaved text is kept.
  ASSERT_EQ(w.LoadedEditor(), editor);  // still loaded, hidden, as it was
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->Text1->text(), "未保存");
}

// A mouse event with the buttons held, as the window system sends it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pixels, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  // The local and global positions come from the same pixel point, so the designer sees the
  // pointer where the test says, with the held buttons given explicitly.
  QMouseEvent event(type, QPointF(pixels), widget->mapToGlobal(QPointF(pixels)), button,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A module pressed at 45, 60 twips from its corner, then the pointer moved
// to 152, 103: 107 twips right and 43 down, which the fields round to whole
// units.
TEST_F(DesignerTest, ModuleDragMovesOnlyWithTheLeftButtonAloneInStepsOfFive) {
  struct Case {
    const char* what;
    std::string centre;
    int module;
    int buttons;
    QPointF place;  // left, top after the move; NaN left: the centred left
    QString x, y;   // the fields; empty x: the centred left's units
  };
  // NaN marks the case whose left is only known once the designer has centred it.
  const double centred = std::nan("");
  // Moving the hours module from 2250, 1005: 2250 + 152 − 45 = 2357 snaps to 2355 (471 units),
  // 1005 + 103 − 60 = 1048 snaps to 1050 (210). Buttons 1, 2, 3, 4 are left, right, both, middle;
  // only left alone moves. The text module at top 90 goes to 133, snapped to 135.
  const Case cases[] = {
      {"left", "1", 1, 1, {2355, 1050}, "471", "210"},
      {"right", "1", 1, 2, {2250, 1005}, "450", "201"},
      {"left and right", "1", 1, 3, {2250, 1005}, "450", "201"},
      {"middle", "1", 1, 4, {2250, 1005}, "450", "201"},
      {"centred text module", "1", 4, 1, {centred, 135}, "", "27"},
      {"text module not centred", "0", 4, 1, {105, 135}, "21", "27"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLayout({{31, c.centre}});
    Form3& d = Open();
    PreviewLabel& label = *d.Label6[c.module];
    // The press selects the module and records the anchor before the move below.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_EQ(d.DragAnchor, QPointF(45, 60));
    const double centredLeft = label.Left();
    // Called directly with twips and a button code, so the button rule is tested without the
    // window system.
    d.Label6_MouseMove(c.module, c.buttons, 152, 103);
    // A centred text module keeps its centred left while its top follows the pointer.
    const double left = std::isnan(c.place.x()) ? centredLeft : c.place.x();
    EXPECT_EQ(Place(label), QPointF(left, c.place.y()));
    EXPECT_EQ(d.Text1->text(), c.x.isEmpty() ? WholeUnits(centredLeft) : c.x);
    EXPECT_EQ(d.Text2->text(), c.y);
  }

  // Real moves reach the pressed module only, not the picture under it.
  Form3& d = Open();
  const QPointF picture = Place(*d.Picture1);
  QTest::mousePress(d.Label6[1], Qt::LeftButton, {}, QPoint(3, 4));
  // A real move 10, 2 pixels into the label is 150, 30 twips: 2250 + 150 − 45 = 2355, 1005 + 30 −
  // 60 = 975.
  SendMouse(d.Label6[1], QEvent::MouseMove, {10, 2}, Qt::NoButton, Qt::LeftButton);
  // 975 is already on the grid, so the top is not rounded further.
  EXPECT_EQ(Place(*d.Label6[1]), QPointF(2355, 975));
  EXPECT_EQ(Place(*d.Picture1), picture);
  EXPECT_EQ(d.Text1->text(), "471");
}

TEST_F(DesignerTest, PictureAndFrameDragsShareTheAnchorAndMoveNoModule) {
  Form3& d = Open();
  QPointF modules[kModuleCount];
  // Module places before any picture drag; none may change.
  for (int m = 0; m < kModuleCount; ++m) modules[m] = Place(*d.Label6[m]);
  const QPointF start = Place(*d.Picture1);

  // Pressed 150, 150 twips into the picture, moved 10 and 5 pixels further.
  SendMouse(d.Picture1, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton,
            Qt::RightButton);
  // 10, 10 pixels into the picture is 150, 150 twips from its corner.
  EXPECT_EQ(d.DragAnchor, QPointF(150, 150));
  // Right alone and left with right held both leave the picture where it is.
  SendMouse(d.Picture1, QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(Place(*d.Picture1), start);
  SendMouse(d.Picture1, QEvent::MouseMove, {20, 15}, Qt::NoButton,
            Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(Place(*d.Picture1), start);
  // Left alone moves it: 20, 15 pixels is 300, 225 twips, less the anchor, giving 150, 75 twips
  // further.
  SendMouse(d.Picture1, QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Place(*d.Picture1), start + QPointF(150, 75));

  // Dragged wholly out of view, it comes back by the frame: pressed at
  // 1500, 1500 twips in the frame, it follows the pointer from there.
  d.Picture1->SetLeft(-6000);
  // Moved out of view so the frame is the only thing left to press.
  d.Picture1->SetTop(5000);
  // A press on the frame records its anchor relative to the picture's corner: 1500 − (−6000) =
  // 7500 and 1500 − 5000 = −3500.
  SendMouse(d.Frame1, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton,
            Qt::LeftButton);
  // The anchor is taken from the frame point, relative to the picture.
  EXPECT_EQ(d.DragAnchor, QPointF(7500, -3500));
  SendMouse(d.Frame1, QEvent::MouseMove, {120, 90}, Qt::NoButton, Qt::MiddleButton);
  EXPECT_EQ(Place(*d.Picture1), QPointF(-6000, 5000));
  SendMouse(d.Frame1, QEvent::MouseMove, {120, 90}, Qt::NoButton, Qt::LeftButton);
  // Left held at 120, 90 pixels: 1800 − 7500 = −5700 and 1350 − (−3500) = 4850.
  EXPECT_EQ(Place(*d.Picture1), QPointF(-5700, 4850));

  // The module labels keep their places because their twips are relative to the picture.
  for (int m = 0; m < kModuleCount; ++m) EXPECT_EQ(Place(*d.Label6[m]), modules[m]) << m;
  EXPECT_EQ(d.Text1->text(), "36");
  EXPECT_EQ(d.Text2->text(), "129");
}

TEST_F(DesignerTest, DoubleClickReloadsThePictureFromTheProgramFolder) {
  Form3& d = Open();
  // A picture moved by hand must keep its place through a reload.
  d.Picture1->SetLeft(300);
  const QPointF days = Place(*d.Label6[0]);
  // Started from another folder that holds a picture of its own.
  test::TempDir elsewhere;
  QImage other(70, 60, QImage::Format_RGB32);
  other.fill(Qt::red);
  ASSERT_TRUE(
      other.save(QString::fromStdString((elsewhere.path() / "back.bmp").string())));
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder now holds a red 70 x 60 picture, which the reload must ignore.
  std::filesystem::current_path(elsewhere.path());
  WritePicture(50, 40);
  // Rewritten to 50 x 40 dark blue in the program folder, which the double-click must reload.
  QTest::mouseDClick(d.Picture1, Qt::LeftButton, {}, QPoint(1, 1));
  // The current folder is put back before the checks, so a failing check does not leave it
  // changed.
  std::filesystem::current_path(before);
  // The new size and colour come from the program folder's picture, not the current folder's.
  EXPECT_EQ(d.Picture1->size(), QSize(50, 40));
  EXPECT_EQ(d.Picture1->pixmap().toImage().pixelColor(0, 0), QColor(Qt::darkBlue));
  EXPECT_EQ(d.Picture1->Left(), 300);
  EXPECT_EQ(Place(*d.Label6[0]), days);
  // The status label reports the refresh.
  EXPECT_EQ(d.Label5->text(), "已刷新背景图片");
  EXPECT_TRUE(fakes.messages.texts.isEmpty());

  // Without a picture to load, the preview keeps its own and says why.
  std::filesystem::remove(dir.path() / "back.bmp");
  // Selects the minutes module so the status label's text after the failed reload can be checked.
  QTest::mousePress(d.Label6[2], Qt::LeftButton);
  // With no picture to read, the preview keeps the 50 x 40 one, the selection text stays, and one
  // message names back.bmp.
  QTest::mouseDClick(d.Picture1, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(d.Picture1->size(), QSize(50, 40));
  EXPECT_EQ(d.Label5->text(), "选择的目标:分钟模块");
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(fakes.messages.texts[0].contains("back.bmp"));
}

// Clicks on the option boxes from a layout that repeats the sound.
TEST_F(DesignerTest, OptionBoxesSetTheStackingAndTheSoundMode) {
  // Starting from mode 2, the sound and repeat boxes are both ticked.
  WriteLayout({{49, "2"}});
  Form3& d = Open();
  struct Step {
    QCheckBox* box;
    std::string soundMode;
    bool repeat, repeatEnabled;
  };
  // Each step clicks one box and gives the mode after: sound off is 0 and disables repeat and the
  // file button; sound alone is 1; sound with repeat is 2.
  const Step steps[] = {
      {d.Check5, "0", false, false}, {d.Check5, "1", false, true},
      {d.Check6, "2", true, true},   {d.Check6, "1", false, true},
      {d.Check6, "2", true, true},   {d.Check5, "0", false, false},
  };
  for (const Step& s : steps) {
    // Clicked first, so the mode is checked after the box's own handling.
    s.box->click();
    SCOPED_TRACE(s.box->text().toStdString() + " to " + s.soundMode);
    EXPECT_EQ(d.Layout().soundMode, s.soundMode);
    EXPECT_EQ(d.Check6->isChecked(), s.repeat);
    EXPECT_EQ(d.Check6->isEnabled(), s.repeatEnabled);
    EXPECT_EQ(d.Command3->isEnabled(), s.repeatEnabled);
  }
  ASSERT_TRUE(d.Check4->isChecked());
  // Unticking stores "-2", ticking stores "-1".
  d.Check4->click();
  EXPECT_EQ(d.Layout().zOrder, "-2");
  d.Check4->click();
  EXPECT_EQ(d.Layout().zOrder, "-1");
}

TEST_F(DesignerTest, ChosenSoundFileIsKeptAndACancelChangesNothing) {
  // Mode 1 leaves the file button enabled.
  WriteLayout({{48, "C:\\old.wav"}, {49, "1"}});
  Form3& d = Open();
  // The first answer is a chosen file; the empty second one is a cancel.
  fakes.files.answers = {"/home/user/音乐/end of time.mp3", ""};
  QTest::mouseClick(d.Command3, Qt::LeftButton);
  // The dialog opens with its title, a filter name and the sound extensions.
  EXPECT_EQ(fakes.log.calls.last(),
            "file dialog 选择文件|音频文件|*.wav;*.wma;*.mp3;*.mid");
  // The path is stored in the ANSI encoding, as the layout file holds it.
  EXPECT_EQ(d.Layout().soundPath, Utf8ToAnsi("/home/user/音乐/end of time.mp3"));
  // A cancelled dialog leaves both the chosen path and the mode.
  QTest::mouseClick(d.Command3, Qt::LeftButton);
  EXPECT_EQ(d.Layout().soundPath, Utf8ToAnsi("/home/user/音乐/end of time.mp3"));
  EXPECT_EQ(d.Layout().soundMode, "1");
}

// A layout written by hand: numbers without blanks, a colour "007".
class DesignerSaveTest : public DesignerTest {
 protected:
  DesignerSaveTest() {
    WriteLayout({{1, "120"}, {8, "1005"}, {32, "007"}, {36, "08"}, {47, "-2"}});
  }

  // Joins `times` copies of `line`; a count of 0 or less gives an empty string.
  static std::string Repeat(const std::string& line, int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += line;
    return lines;
  }

  // The 49 lines that saving the face as loaded writes, with the centred
  // text module's left, the sound path and mode given: a value unchanged
  // keeps its bytes, hand-written ones too.
  std::string SavedFace(double centredLeft, const std::string& soundPath,
                        const std::string& soundMode) const {
    // Every module loads with the same font and the same True, False for bold and italic, so this
    // group repeats.
    const std::string module = "DejaVu Sans\r\nTrue\r\nFalse\r\n";
    return "120\r\n 645 \r\n 40 \r\n" + module +      //
           " 2250 \r\n1005\r\n 20 \r\n" + module +    //
           " 3150 \r\n 1005 \r\n 20 \r\n" + module +  //
           " 4050 \r\n 1005 \r\n 20 \r\n" + module +  //
           " " + QString::number(centredLeft).toStdString() +
           " \r\n 90 \r\n 11 \r\nWenQuanYi Micro Hei\r\nTrue\r\nFalse\r\n"
           "1\r\n007\r\n214\r\n102\r\n255\r\n08\r\n" +
           Repeat("255\r\n", 10) + "-2\r\n" + soundPath + "\r\n" + soundMode + "\r\n";
  }
};

TEST_F(DesignerSaveTest, ALayoutThatCannotBeReadWholeShowsAndSavesTheShippedFace) {
  // The bytes the program would ship, used both as the short file's source and as the expected
  // save.
  const std::string shipped = DefaultFileBytes("Setting.ini");
  const std::string cases[] = {"missing", "short"};
  for (const std::string& c : cases) {
    fakes.messages.texts.clear();
    std::filesystem::remove(dir.path() / "Setting.ini");
    // The first 300 bytes do not hold all 49 lines, so the file cannot be read whole.
    if (c == "short") dir.Write("Setting.ini", shipped.substr(0, 300));
    Form3& d = Open();
    // Either case is reported once, naming the file, and the shipped face is loaded.
    ASSERT_EQ(fakes.messages.texts.size(), 1) << c;
    EXPECT_TRUE(fakes.messages.texts[0].contains("Setting.ini")) << c;
    // Saving writes what was shown, so the broken file is replaced by the shipped one.
    d.Command1->click();
    // The face the user saw: the shipped one, its name centred.
    auto saved = SplitLines(dir.Read("Setting.ini"), 49, "Setting.ini").value();
    auto expected = SplitLines(shipped, 49, "Setting.ini").value();
    // StyleLine is 1-based, hence the −1; only the text module's left differs, written from the
    // centred place as NumberLineText formats a float.
    expected[StyleLine(kTextModule, 0) - 1] =
        NumberLineText(static_cast<float>(d.Label6[kTextModule]->Left()));
    EXPECT_EQ(saved, expected) << c;
  }
}

TEST_F(DesignerSaveTest, SaveWritesTheFaceByteForByteThenStartsTheProgramAndEnds) {
  Form3& d = Open();
  // A nonzero left shows the text module really was centred before the save.
  const double centredLeft = d.Label6[4]->Left();
  ASSERT_NE(centredLeft, 0);
  fakes.log.calls.clear();
  // A real click on Done saves, starts the program in its folder, then ends.
  QTest::mouseClick(d.Command1, Qt::LeftButton);
  EXPECT_EQ(dir.Read("Setting.ini"), SavedFace(centredLeft, "", "0"));
  const QString program = QString::fromStdString((dir.path() / "tavrel").string());
  // Exactly two calls: the start with the program path and its working folder, then the end.
  EXPECT_EQ(fakes.log.calls, (QStringList{"start " + program + " in " +
                                              QString::fromStdString(dir.path().string()),
                                          "end"}));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
}

TEST_F(DesignerSaveTest, ResetKeepsTheSoundAndTheListEntryAndASaveWritesThem) {
  Form3& d = Open();
  // The centred left on the shipped picture, kept to check that the second Reset returns to it.
  const double centredLeft = d.Label6[4]->Left();
  const std::string before = dir.Read("Setting.ini");
  // Sound on, repeat on, and a chosen file make mode 2 with a path; Reset must keep these.
  fakes.files.answers = {"/snd/ring.wav"};
  d.Check5->click();
  d.Check6->click();
  d.Command3->click();
  // Edits to throw away: the hours module selected and moved.
  d.Combo1->SetText("小时模块");
  QTest::keyClick(d.Text1, '+');
  ASSERT_EQ(d.Label6[1]->Left(), 2255);
  // A new 60 x 50 picture for Reset to load.
  WritePicture(60, 50);

  // Reset reads the file and the picture again: the moved hours module returns to 2250, and the
  // text module is centred on the new width.
  d.Command2->click();
  EXPECT_EQ(d.Picture1->size(), QSize(60, 50));
  EXPECT_EQ(d.Label6[1]->Left(), 2250);
  // The days module is snapped: the hand-written 120 stays 120.
  EXPECT_EQ(d.Label6[0]->Left(), 120);
  EXPECT_EQ(d.Label6[4]->Left(),
            (d.Picture1->WidthTwips() - d.Label6[4]->WidthTwips()) / 2);
  // The list keeps showing hours, but the selection and the editors return to the days module.
  EXPECT_EQ(d.Combo1->currentText(), "小时模块");
  EXPECT_EQ(d.SelectedModule, 0);
  EXPECT_EQ(d.Label5->text(), "选择的目标:天数模块");
  // Days: 120 / 5 = 24, 645 / 5 = 129, 40 points, its font, the colour texts as written, bold.
  EXPECT_EQ(Editors(), (QStringList{"24", "129", "40", "DejaVu Sans", "007", "214", "102",
                                    "bold", "-"}));
  EXPECT_FALSE(d.Check1->isEnabled());
  // Stacking "-2" unticks the box.
  EXPECT_FALSE(d.Check4->isChecked());
  EXPECT_TRUE(d.Check5->isChecked());
  EXPECT_TRUE(d.Check6->isChecked());
  EXPECT_TRUE(d.Command3->isEnabled());
  EXPECT_EQ(d.Layout().soundPath, "/snd/ring.wav");
  EXPECT_EQ(d.Layout().soundMode, "2");

  // The next edit concerns the days module, though the list shows hours.
  QTest::keyClick(d.Text1, '+');
  // The "+" moves days, the module behind the editors, not the hours shown in the list.
  EXPECT_EQ(d.Label6[0]->Left(), 125);
  EXPECT_EQ(d.Label6[1]->Left(), 2250);
  QTest::keyClick(d.Text1, '-');

  // Back on its first picture, the face saves as it was read, with the sound.
  std::filesystem::copy_file(std::filesystem::path(TAVREL_DATA_DIR) / "back.bmp",
                             dir.path() / "back.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  // Back on the shipped picture, Reset centres the text module at its first left again.
  d.Command2->click();
  EXPECT_EQ(d.Label6[4]->Left(), centredLeft);
  d.Command1->click();
  // The save holds the kept sound path and mode 2, which the file read at the start did not.
  EXPECT_EQ(dir.Read("Setting.ini"), SavedFace(centredLeft, "/snd/ring.wav", "2"));
  EXPECT_NE(dir.Read("Setting.ini"), before);
  EXPECT_EQ(fakes.endCalls, 1);
}

TEST_F(DesignerTest,
       ResetReadsTheStackingAnewMendsABadLineAndAFileItCannotReadChangesNothing) {
  // The shipped stacking ticks the box before the first Reset.
  Form3& d = Open();
  ASSERT_TRUE(d.Check4->isChecked());
  struct Case {
    std::string zOrder;
    bool onTop;
    std::string after;
  };
  // Read as it stands unless the box changes, which makes it "-1".
  for (const Case& c : {Case{"0", true, "0"}, Case{"-2", false, "-2"},
                        Case{"5", true, "-1"}, Case{"-1", true, "-1"}}) {
    WriteLayout({{47, c.zOrder}});
    // Reset alone, with no new designer, so the box carries over between cases.
    d.Command2->click();
    EXPECT_EQ(d.Check4->isChecked(), c.onTop) << c.zOrder;
    EXPECT_EQ(d.Layout().zOrder, c.after) << c.zOrder;
  }
  // A line that does not read is mended alone, and the rest resets.
  QTest::keyClick(d.Text1, '+');
  WriteLayout({{20, "far"}});
  d.Command2->click();
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  // The message names the line, the bad text and the value taken in its place.
  EXPECT_TRUE(
      fakes.messages.texts[0].contains("第 20 行应为数字，实际为“far”，已改用“1005”"))
      << fakes.messages.texts[0].toStdString();
  // The other lines reset too: days back from 185 to 180.
  EXPECT_EQ(d.Label6[0]->Left(), 180);
  EXPECT_EQ(d.Label6[3]->Top(), 1005);
  // A file it cannot read changes nothing.
  QTest::keyClick(d.Text1, '+');
  // A one-line file cannot be read at all, so this Reset reports it and keeps every current value.
  dir.Write("Setting.ini", "short\r\n");
  d.Command2->click();
  ASSERT_EQ(fakes.messages.texts.size(), 2);
  // The "+" from 180 stays at 185 because nothing was reloaded.
  EXPECT_EQ(d.Label6[0]->Left(), 185);
}

TEST_F(DesignerSaveTest, AFailedWriteKeepsTheDesignerOpenWithItsEdits) {
  Form3& d = Open();
  // Moves days from 645 to 650 twips, the edit that must survive the failed save.
  QTest::keyClick(d.Text2, '+');
  // A folder where the file should be: no write can replace it.
  std::filesystem::remove(dir.path() / "Setting.ini");
  // A folder under the file's name makes every write fail.
  std::filesystem::create_directory(dir.path() / "Setting.ini");
  fakes.log.calls.clear();
  // Done tries to save; on failure nothing is started and the designer does not end.
  d.Command1->click();
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(fakes.messages.texts[0].contains("Setting.ini"));
  EXPECT_TRUE(fakes.messages.texts[0].contains("保持打开"));
  // The message is the only logged call, so the program is not started before or after it.
  EXPECT_EQ(fakes.log.calls, QStringList{"message " + fakes.messages.texts[0]});
  EXPECT_EQ(fakes.endCalls, 0);
  EXPECT_TRUE(d.isVisible());
  // The unsaved edit is still in the preview.
  EXPECT_EQ(d.Label6[0]->Top(), 650);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Setting.ini"));

  // Once the file can be written, the same edits are saved.
  std::filesystem::remove(dir.path() / "Setting.ini");
  // A second Done with the folder gone writes the same edits and ends once.
  d.Command1->click();
  // The hand-written "120" is kept, and the edited top is written padded as " 650 ".
  EXPECT_NE(dir.Read("Setting.ini").find("120\r\n 650 \r\n"), std::string::npos);
  EXPECT_EQ(fakes.endCalls, 1);
}

TEST_F(DesignerSaveTest, ANewInstanceThatCannotStartIsToldBeforeTheEnd) {
  Form3& d = Open();
  // The fake process start reports failure.
  fakes.processes.starts = false;
  fakes.log.calls.clear();
  d.Command1->click();
  // Start, then a message naming the program, then the end, in that order.
  ASSERT_EQ(fakes.log.calls.size(), 3);
  EXPECT_TRUE(fakes.log.calls[0].startsWith("start "));
  EXPECT_TRUE(fakes.log.calls[1].startsWith("message "));
  EXPECT_TRUE(fakes.log.calls[1].contains("tavrel"));
  EXPECT_EQ(fakes.log.calls[2], "end");
  // The layout is saved even though the new instance did not start.
  EXPECT_EQ(dir.Read("Setting.ini"), SavedFace(d.Label6[4]->Left(), "", "0"));
}

}  // namespace
}  // namespace tavrel
