#include <QFontInfo>
#include <QPixmapCache>
#include <QRegularExpression>
#include <functional>

#include "core/encoding.h"
#include "designer_fixture.h"

namespace tavrel {
namespace {

using test::DesignerTest;

TEST_F(DesignerTest, WindowHasItsControlsAtTheirPlacesWithTheirCaptions) {
  Form3& d = Open();
  EXPECT_EQ(d.windowTitle(), "自定义界面");
  // Wider than its 4560 x 4245 twips: the frame holds the shipped 340-pixel
  // picture with 8 pixels either side, and the window the frame with 8
  // pixels right of it and below.
  EXPECT_EQ(d.Frame1->size(), QSize(8 + 340 + 8, 153));
  EXPECT_EQ(d.size(), QSize(8 + 356 + 8, 128 + 153 + 8));
  EXPECT_TRUE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  struct Control {
    QWidget* widget;
    QString caption;
    QRect twips;
  };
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
  for (const Control& c : controls) {
    const QRect& t = c.twips;
    const QRect designed(ToPixels(t.x()), ToPixels(t.y()), ToPixels(t.width()),
                         ToPixels(t.height()));
    const QRect& actual = c.widget->geometry();
    const bool sameRow = before && before->twips.y() == t.y();
    const int gap = sameRow ? designed.x() - ToPixels(before->twips.right() + 1) : 0;
    EXPECT_EQ(actual.x(),
              sameRow ? before->widget->geometry().right() + 1 + gap : designed.x())
        << c.caption.toStdString();
    EXPECT_EQ(actual.y(), designed.y()) << c.caption.toStdString();
    EXPECT_EQ(actual.height(), designed.height()) << c.caption.toStdString();
    EXPECT_GE(actual.width(), designed.width()) << c.caption.toStdString();
    before = &c;
    if (c.caption.isEmpty()) continue;
    QString shown = c.widget->property("text").toString();
    if (auto* frame = qobject_cast<QGroupBox*>(c.widget)) shown = frame->title();
    EXPECT_EQ(shown, c.caption);
  }
  QStringList modules;
  for (int i = 0; i < d.Combo1->count(); ++i) modules << d.Combo1->itemText(i);
  EXPECT_EQ(modules,
            (QStringList{"天数模块", "小时模块", "分钟模块", "秒数模块", "文本模块"}));
  EXPECT_EQ(d.Picture1->parentWidget(), d.Frame1);
  QStringList captions;
  for (PreviewLabel* label : d.Label6) {
    EXPECT_EQ(label->parentWidget(), d.Picture1);
    captions << label->text();
  }
  EXPECT_EQ(captions, (QStringList{"365", "24", "60", "60", "新年"}));
}

TEST_F(DesignerTest, LoadLeavesTheOptionBoxesAsTheFileAsksAndTheTextsAsTheyLeaveThem) {
  struct Case {
    std::string soundMode;
    bool sound, repeat, enabled;
    std::string soundModeAfter;
  };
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
  for (const Stacking& c : {Stacking{"-2", false, "-2"}, Stacking{"-1", true, "-1"},
                            Stacking{"0", true, "-1"}}) {
    WriteLayout({{47, c.zOrder}});
    Form3& d = Open();
    SCOPED_TRACE("ZOrderFlag " + c.zOrder);
    EXPECT_EQ(d.Check4->isChecked(), c.onTop);
    EXPECT_EQ(d.Layout().zOrder, c.zOrderAfter);
  }
  EXPECT_TRUE(fakes.messages.texts.isEmpty())
      << fakes.messages.texts.join('\n').toStdString();
}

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
  EXPECT_EQ(Place(*d.Label6[0]), QPointF(365, 180));
  EXPECT_EQ(Place(*d.Label6[1]), QPointF(363, 181));
  EXPECT_EQ(Editors(), (QStringList{"73", "36", "15.75", "DejaVu Sans", "7", "007", "255",
                                    "-", "italic"}));
  EXPECT_EQ(d.Label6[0]->FontSize(), 15.75f);
  EXPECT_FALSE(d.Label6[0]->font().bold());
  EXPECT_TRUE(d.Label6[0]->font().italic());
  EXPECT_EQ(d.Label6[0]->palette().color(QPalette::WindowText), QColor(7, 7, 255));
  EXPECT_EQ(d.Label5->text(), "选择的目标:天数模块");
  EXPECT_EQ(d.Combo1->currentText(), "天数模块");
  EXPECT_EQ(d.SelectedModule, 0);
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
  for (const Case& c :
       {Case{Utf8ToAnsi("生日"), "1", true}, Case{"", "1", true},
        Case{Utf8ToAnsi("生日"), "0", false}, Case{Utf8ToAnsi("生日"), "2", false}}) {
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

// The days sample shows the room the event's own days take on the face: the
// design's "365" while they have three digits, the days themselves beyond.
TEST_F(DesignerTest, TheDaysSampleIsAsWideAsTheEventsDaysOnTheFace) {
  struct Case {
    const char* target;  // the clock stands at 2026-06-01 12:00:00
    QString sample;
  };
  const Case cases[] = {
      {"2026-06-13   12:00:00", "365"},
      {"2029-02-25   11:59:59", "365"},  // the last second of 999 days
      {"2030-06-18   12:00:01", "1478"},
      {"2053-10-17   12:00:01", "10000"},
      {"2020-01-01   00:00:00", "365"},  // passed: the face shows zeros
      {"no date", "365"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    WriteEvent("n", c.target);
    const TwipsLabel& faceDays = *LoadWidget().Label1[0];
    fakes.messages.texts.clear();
    const PreviewLabel& sample = *Open().Label6[0];
    EXPECT_EQ(sample.text(), c.sample);
    EXPECT_EQ(sample.width(), faceDays.width()) << faceDays.text().toStdString();
    // A date the widget cannot count is the widget's to tell.
    EXPECT_TRUE(fakes.messages.texts.isEmpty());
  }
}

// An event that comes back shows the days to its next occurrence, one that
// counts after its end the days since it, as the face does.
TEST_F(DesignerTest, TheDaysSampleFollowsHowTheEventComesBack) {
  struct Case {
    const char* target;  // the clock stands at 2026-06-01 12:00:00
    RepeatSettings repeat;
    QString sample;
  };
  const Case cases[] = {
      {"2020-01-01   00:00:00", {Repeat::None, true}, "2343"},
      {"2020-01-01   00:00:00", {Repeat::None, false}, "365"},
      // The next 1 January is 214 days ahead; a rule counts ahead, never up.
      {"2020-01-01   00:00:00", {Repeat::Yearly, true}, "365"},
      {"1990-05-01   08:00:00", {Repeat::Daily, false}, "365"},
      // Ahead, every rule counts down to the target itself.
      {"2040-01-01   00:00:00", {Repeat::None, true}, "4961"},
      {"2040-01-01   00:00:00", {Repeat::LunarYearly, false}, "4961"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    SCOPED_TRACE(static_cast<int>(c.repeat.rule));
    WriteEvent("n", c.target);
    shownRepeat = c.repeat;
    EXPECT_EQ(Open().Label6[0]->text(), c.sample);
  }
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
    EXPECT_EQ(d.Picture1->size(), c.pixels);
    EXPECT_EQ(Place(*d.Picture1), c.place);
    EXPECT_TRUE(d.Frame1->rect().contains(d.Picture1->geometry()));
    EXPECT_TRUE(d.rect().contains(d.Frame1->geometry()));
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
  const QImage shown = Open().Picture1->pixmap().toImage();
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(99, 49)), 0);
  EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 255);
  EXPECT_EQ(shown.pixel(50, 25), QColor(Qt::darkBlue).rgb());

  WritePicture(100, 50);
  // Qt caches a picture by its file's name and modification second.
  QPixmapCache::clear();
  EXPECT_EQ(qAlpha(Open().Picture1->pixmap().toImage().pixel(0, 0)), 255);
}

TEST_F(DesignerTest, FontListHoldsEveryInstalledFontAndTheLayoutsMissingOne) {
  WriteLayout({{4, "No Such Face"}});
  Form3& d = Open();
  QStringList entries;
  for (int i = 0; i < d.Combo2->count(); ++i) entries << d.Combo2->itemText(i);
  EXPECT_EQ(entries, (QStringList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif",
                                  "No Such Face", "WenQuanYi Micro Hei"}));
  EXPECT_EQ(d.Combo2->currentText(), "No Such Face");
  EXPECT_FALSE(d.Combo2->itemData(3, Qt::ToolTipRole).toString().isEmpty());
  EXPECT_TRUE(d.Combo2->itemData(0, Qt::ToolTipRole).toString().isEmpty());
  EXPECT_EQ(d.Label6[0]->FontName(), "No Such Face");
  EXPECT_NE(QFontInfo(d.Label6[0]->font()).family(), "No Such Face");
  EXPECT_GT(d.Label6[0]->width(), 0);
  // Another module's font is picked from the list as installed.
  d.Combo1->SetText("文本模块");
  EXPECT_EQ(d.Combo2->currentText(), "WenQuanYi Micro Hei");
}

// A family the list lacks is marked as missing only when nothing of this
// system draws it: neither the family by another name nor its counterpart
// from the other system. Its name stays as the layout gives it.
TEST_F(DesignerTest, AMissingFamilyIsMarkedOnlyWhenNoCounterpartIsInstalled) {
  struct Case {
    const char* name;
    QString family;
    QStringList installed;
    QStringList aliases;
    QString tip;  // empty: not marked, shown as named
  };
  const QString missing = "未安装此字体，预览使用替代字体";
  const QStringList linuxFamilies = fakes.fonts.families;
  const Case cases[] = {
      {"a Windows face on Linux",
       "Microsoft YaHei",
       linuxFamilies,
       {},
       "本系统以“WenQuanYi Micro Hei”显示此字体"},
      {"a Windows Latin family on Linux",
       "Verdana",
       linuxFamilies,
       {},
       "本系统以“DejaVu Sans”显示此字体"},
      {"a Linux face on Windows",
       "WenQuanYi Micro Hei",
       {"Arial", "Microsoft YaHei"},
       {},
       "本系统以“Microsoft YaHei”显示此字体"},
      {"listed in the system's language, asked for in English",
       "Microsoft YaHei",
       {"Arial", "微软雅黑"},
       {"Microsoft YaHei"},
       ""},
      {"a counterpart the system lacks too", "SimHei", linuxFamilies, {}, missing},
      {"a family of neither system", "No Such Face", linuxFamilies, {}, missing},
  };
  for (const Case& c : cases) {
    fakes.fonts.families = c.installed;
    fakes.fonts.aliases = c.aliases;
    WriteLayout({{4, c.family.toStdString()}});
    Form3& d = Open();
    EXPECT_EQ(d.Combo2->currentText(), c.family) << c.name;
    EXPECT_EQ(d.Combo2->itemData(d.Combo2->currentIndex(), Qt::ToolTipRole)
                  .toString()
                  .toStdString(),
              c.tip.toStdString())
        << c.name;
    EXPECT_EQ(d.Label6[0]->FontName(), c.family) << c.name;
  }
}

// A layout with every line bad: the widget and the designer each tell it
// in a few lines and the count of the rest, not in a box taller than the
// screen.
TEST_F(DesignerTest, ALayoutWithEveryLineBadIsToldInAFewLines) {
  std::map<int, std::string> bad;
  for (int line = 1; line <= 49; ++line) bad[line] = "x";
  WriteLayout(bad);
  fakes.messages.texts.clear();
  LoadWidget();
  Open();
  ASSERT_EQ(fakes.messages.texts.size(), 2);
  EXPECT_EQ(fakes.messages.texts[0], fakes.messages.texts[1]);
  const QStringList lines = fakes.messages.texts[0].split('\n');
  ASSERT_EQ(lines.size(), 6) << fakes.messages.texts[0].toStdString();
  EXPECT_TRUE(lines[0].contains("Setting.ini")) << lines[0].toStdString();
  const QRegularExpressionMatch rest =
      QRegularExpression("^另有 (\\d+) 个问题未列出。$").match(lines.last());
  ASSERT_TRUE(rest.hasMatch()) << lines.last().toStdString();
  EXPECT_GT(rest.captured(1).toInt(), 20);
}

TEST_F(DesignerTest, UnreadableFilesGiveTheWidgetsMessagesAndDefaults) {
  const std::map<std::string, std::function<void()>> breakages = {
      {"short layout", [this] { dir.Write("Setting.ini", " 1 \r\n 2 \r\n"); }},
      {"centre flag no number",
       [this] {
         WriteLayout({{31, "yes"}});
       }},
      {"no picture", [this] { std::filesystem::remove(dir.path() / "back.bmp"); }},
  };
  for (const auto& [what, breakIt] : breakages) {
    SCOPED_TRACE(what);
    for (const char* name : {"Setting.ini", "back.bmp"}) {
      std::filesystem::copy_file(std::filesystem::path(TAVREL_DATA_DIR) / name,
                                 dir.path() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    breakIt();
    fakes.messages.texts.clear();
    LoadWidget();
    const QStringList fromWidget = fakes.messages.texts;
    fakes.messages.texts.clear();
    Form3& d = Open();
    EXPECT_EQ(fakes.messages.texts, fromWidget);
    EXPECT_EQ(fakes.messages.texts.size(), 1);
    // The shipped face: days module at 180, 660 twips, 34 points.
    EXPECT_EQ(Place(*d.Label6[0]), QPointF(180, 660));
    EXPECT_EQ(d.Label6[0]->FontSize(), 34);
    EXPECT_GT(d.Picture1->width(), 0);
  }
}

}  // namespace
}  // namespace tavrel
