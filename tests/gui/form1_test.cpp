#include "widget/form1.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPixmapCache>
#include <filesystem>

#include "../core/test_files.h"
#include "core/autorun_script.h"
#include "core/encoding.h"
#include "program_folder.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

const std::filesystem::path kData = TAVREL_DATA_DIR;
const QString kEnd = QStringLiteral("已经结束");

using WidgetTest = test::ProgramFolderTest;

TEST_F(WidgetTest, StartsAtTheFilesPlaceWithTheFaceOfTheLayout) {
  WriteEvent(Utf8ToAnsi("生日"), "2026-06-02   13:01:01", " 1500 ", " 900.5 ");
  Form1& w = LoadWidget();
  EXPECT_EQ(w.size(), QSize(340, 120));
  EXPECT_EQ(w.Picture1->size(), QSize(340, 120));
  EXPECT_EQ(w.Label2->size(), QSize(340, 120));
  EXPECT_EQ(w.Left(), 1500);
  EXPECT_EQ(w.Top(), 900.5);
  EXPECT_EQ(w.pos(), QPoint(100, 60));
  EXPECT_EQ(Face(), (QStringList{"001", "01", "01", "01", "生日"}));
  EXPECT_TRUE(w.Timer1.isActive());
  EXPECT_FALSE(w.Timer2.isActive());
  // Days module of the shipped layout: 180, 645 twips, 40 pt bold.
  EXPECT_EQ(w.Label1[0]->Left(), 180);
  EXPECT_EQ(w.Label1[0]->pos(), QPoint(12, 43));
  EXPECT_EQ(w.Label1[0]->font().pointSizeF(), 40);
  EXPECT_TRUE(w.Label1[0]->font().bold());
  EXPECT_EQ(w.Label1[0]->palette().color(QPalette::WindowText), QColor(255, 214, 102));
  EXPECT_TRUE(fakes.messages.texts.isEmpty())
      << fakes.messages.texts.join('\n').toStdString();
}

TEST_F(WidgetTest, HidesExactlyMagentaModules) {
  WriteLayout({{32, "255"},
               {33, "0"},
               {34, "255"},  // days: magenta
               {35, "255"},
               {36, "0"},
               {37, "254"},  // hours: nearly
               {44, "255.0"},
               {45, "0"},
               {46, "255"}});  // text: magenta too
  Form1& w = LoadWidget();
  EXPECT_FALSE(w.Label1[0]->isVisible());
  EXPECT_TRUE(w.Label1[1]->isVisible());
  EXPECT_EQ(w.Label1[1]->palette().color(QPalette::WindowText), QColor(255, 0, 254));
  EXPECT_FALSE(w.Label1[4]->isVisible());
  // Hidden for good: activation does not bring it back.
  w.Form_Activate();
  EXPECT_FALSE(w.Label1[0]->isVisible());
}

TEST_F(WidgetTest, CentresTheEventNameOnlyWhenTheFlagIsOne) {
  for (const char* flag : {"1", "0", "2"}) {
    WriteLayout({{25, " 300 "}, {31, flag}});
    Form1& w = LoadWidget();
    TwipsLabel* text = w.Label1[4];
    if (std::string(flag) == "1") {
      EXPECT_DOUBLE_EQ(text->Left(), (5100 - text->WidthTwips()) / 2) << flag;
      // The end text keeps that left edge until the next activation.
      double left = text->Left();
      text->SetCaption(QStringLiteral("一个长得多的事件名称"));
      w.Form_Activate();
      EXPECT_DOUBLE_EQ(text->Left(), left);
    } else {
      EXPECT_EQ(text->Left(), 300) << flag;
    }
  }
}

TEST_F(WidgetTest, StackingAndLoopFollowTheLayout) {
  struct Case {
    const char* zOrder;
    const char* soundMode;
    QStringList calls;
  };
  const Case cases[] = {
      {"-1", "2", {"skip taskbar", "every workspace", "z-order -1", "loop"}},
      {"-2", "1", {"skip taskbar", "every workspace", "z-order -2", "desktop"}},
      {"-1", "0", {"skip taskbar", "every workspace", "z-order -1"}},
      {"-1", " 2", {"skip taskbar", "every workspace", "z-order -1"}},
  };
  for (const auto& c : cases) {
    WriteLayout({{47, c.zOrder}, {49, c.soundMode}});
    fakes.log.calls.clear();
    LoadWidget();
    EXPECT_EQ(fakes.log.calls, c.calls) << c.zOrder << " " << c.soundMode;
  }
}

// The end of the countdown: the state after the tick that finds zeros,
// with and without the flag that the alert was already given.
TEST_F(WidgetTest, EndBranchAlertsOncePerEvent) {
  dir.Write("end.wav", "RIFF");
  dir.Write(".hidden.wav", "RIFF");
  const std::string sound = (dir.path() / "end.wav").string();
  struct Case {
    const char* name;
    std::int16_t runTF;
    std::string soundMode;
    std::string soundPath;
    QStringList calls;
  };
  const QString play = QStringLiteral("play ") + QString::fromStdString(sound);
  // Told beside the end message, once it shows.
  const auto notFound = [this](const std::string& name) {
    return QStringLiteral("message 找不到声音文件“%1”，结束时没有声音。")
        .arg(QString::fromStdString((dir.path() / name).string()));
  };
  const Case cases[] = {
      {"sound once", 0, "1", sound, {play, "message Time's UP!", "stop"}},
      {"sound repeating", 0, "2", sound, {play, "message Time's UP!", "stop"}},
      // Taken from the program's folder, not from where it was started.
      {"relative to the folder", 0, "1", "end.wav", {play, "message Time's UP!", "stop"}},
      {"no sound", 0, "0", sound, {"message Time's UP!", "stop"}},
      {"no sound, no file", 0, "0", sound + "x", {"message Time's UP!", "stop"}},
      {"no such file",
       0,
       "1",
       sound + "x",
       {"message Time's UP!", "stop", notFound("end.wavx")}},
      {"no such file, relative",
       0,
       "2",
       "nowhere.wav",
       {"message Time's UP!", "stop", notFound("nowhere.wav")}},
      {"hidden file",
       0,
       "1",
       (dir.path() / ".hidden.wav").string(),
       {"message Time's UP!", "stop", notFound(".hidden.wav")}},
      {"already given", 1, "1", sound, {}},
  };
  for (const auto& c : cases) {
    WriteEvent("n", "2026-06-01   12:00:00");
    WriteLayout({{48, c.soundPath}, {49, c.soundMode}});
    Form1& w = LoadWidget();
    w.RunTF = c.runTF;
    fakes.log.calls.clear();
    w.Timer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.log.calls, c.calls) << c.name;
    EXPECT_FALSE(w.Timer1.isActive()) << c.name;
    EXPECT_TRUE(w.Timer2.isActive()) << c.name;
    EXPECT_EQ(w.Label1[4]->text(), kEnd) << c.name;
    EXPECT_EQ(w.RunTF, 1) << c.name;
    EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "00", kEnd})) << c.name;
  }
}

TEST_F(WidgetTest, ReachesTheEndOneTickAfterZerosAndBlinks) {
  WriteEvent("n", "2026-06-01   12:00:01");
  Form1& w = LoadWidget();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "01", "n"}));
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "00", "n"}));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(fakes.messages.texts, QStringList{"Time's UP!"});

  const QString blink[] = {kEnd, "n", kEnd, "n"};
  for (const QString& caption : blink) {
    EXPECT_EQ(w.Label1[4]->text(), caption);
    w.Timer2_Timer();
  }
  // Shown again with the event still over: the name and zeros for a tick,
  // then the blink again, without a second message.
  w.Form_Activate();
  EXPECT_FALSE(w.Timer2.isActive());
  EXPECT_EQ(w.Label1[4]->text(), "n");
  w.Timer2_Timer();
  EXPECT_EQ(w.Label1[4]->text(), "n");
  w.Timer1_Timer();
  EXPECT_EQ(w.Label1[4]->text(), kEnd);
  EXPECT_EQ(fakes.messages.texts.size(), 1);
}

TEST_F(WidgetTest, FollowsTheClockWhenTheDisplayFallsBehind) {
  WriteEvent("n", "2026-06-01   12:01:40");  // 100 s ahead
  Form1& w = LoadWidget();
  fakes.clock.Advance(1s);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "01", "39", "n"}));
  // The machine slept for ten seconds: the next tick shows the truth.
  fakes.clock.Advance(11s);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "01", "28", "n"}));
  // The target passed during a long pause: zeros, then the end a tick later.
  fakes.clock.Advance(1h);
  w.Timer1_Timer();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "00", "n"}));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
  w.Timer1_Timer();
  EXPECT_EQ(fakes.messages.texts, QStringList{"Time's UP!"});
}

TEST_F(WidgetTest, ActivationReadsTheEventAgainButNotThePlace) {
  WriteEvent("old", "2026-06-01   13:00:00");
  Form1& w = LoadWidget();
  WriteEvent("new", "2026-06-03   12:00:00", " 9000 ", " 9000 ");
  w.Form_Activate();
  EXPECT_EQ(w.Label1[4]->text(), "new");
  EXPECT_EQ(Face(), (QStringList{"002", "00", "00", "00", "new"}));
  EXPECT_EQ(w.Left(), 1500);
}

TEST_F(WidgetTest, DragMovesAndSnapsToTheRightAndTopEdges) {
  // Screen 28800 twips wide, widget 5100 wide, at left 15000, top 3000,
  // grabbed at (300, 300).
  struct Case {
    const char* name;
    int buttons;
    double x, y;
    double left, top;
  };
  const Case cases[] = {
      {"plain move", 1, 1300, 1300, 16000, 4000},
      {"right edge asked at SW - 150 stays", 1, 8850, 300, 23550, 3000},
      {"right edge asked closer snaps", 1, 8851, 300, 23700, 3000},
      {"past the right edge snaps", 1, 20000, 300, 23700, 3000},
      {"top asked at 150 stays", 1, 300, -2550, 15000, 150},
      {"top asked below 150 snaps", 1, 300, -2551, 15000, 0},
      {"past the left edge goes off screen", 1, -20000, 300, -5300, 3000},
      {"right button does nothing", 2, 1300, 1300, 15000, 3000},
      {"both buttons do nothing", 3, 1300, 1300, 15000, 3000},
      {"middle button does nothing", 4, 1300, 1300, 15000, 3000},
  };
  Form1& w = LoadWidget();
  for (const auto& c : cases) {
    w.Move(15000, 3000);
    w.Label2_MouseDown(1, 300, 300);
    w.Label2_MouseMove(c.buttons, c.x, c.y);
    EXPECT_DOUBLE_EQ(w.Left(), c.left) << c.name;
    EXPECT_DOUBLE_EQ(w.Top(), c.top) << c.name;
  }
}

TEST_F(WidgetTest, StaysAtTheEdgeUntilPulledAwayFarEnough) {
  Form1& w = LoadWidget();
  w.Move(23700, 0);  // flush right and top
  w.Label2_MouseDown(1, 2000, 600);
  w.Label2_MouseMove(1, 2000 - 149, 600 + 149);
  EXPECT_DOUBLE_EQ(w.Left(), 23700);
  EXPECT_DOUBLE_EQ(w.Top(), 0);
  w.Label2_MouseMove(1, 2000 - 150, 600 + 150);
  EXPECT_DOUBLE_EQ(w.Left(), 23550);
  EXPECT_DOUBLE_EQ(w.Top(), 150);
}

TEST_F(WidgetTest, MouseUpWritesThePlaceAndKeepsTheEventOnDisk) {
  WriteEvent("as loaded", "2030-01-01   00:00:00");
  Form1& w = LoadWidget();
  // Edited by hand while the widget runs: name and target survive the
  // click unchanged, bytes and all.
  const std::string name = Utf8ToAnsi("春节") + "\xFF";
  WriteEvent(name, "2026/6/2 8:30");
  w.Move(1234.5, -150);
  w.Label2_MouseUp();
  EXPECT_EQ(dir.Read("Time.ini"), name + "\r\n2026/6/2 8:30\r\n 1234.5 \r\n-150 \r\n");
}

TEST_F(WidgetTest, EscAndExitEndTheProgramWithoutWriting) {
  Form1& w = LoadWidget();
  const std::string before = dir.Read("Time.ini");
  w.Form_KeyPress('a');
  EXPECT_EQ(fakes.endCalls, 0);
  w.Form_KeyPress(27);
  w.Exit_Click();
  EXPECT_EQ(fakes.endCalls, 2);
  EXPECT_EQ(dir.Read("Time.ini"), before);
}

TEST_F(WidgetTest, TheWindowTakesTheShapeOfThePicturesShownPixels) {
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  const QString file = QString::fromStdString((dir.path() / "back.bmp").string());
  ASSERT_TRUE(picture.save(file));
  EXPECT_TRUE(LoadWidget().mask().isEmpty()) << "a plain picture is a plain rectangle";

  for (QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49)}) {
    picture.setPixel(corner, qRgb(255, 0, 255));
  }
  picture.setPixel(1, 0, qRgb(255, 1, 255));  // near is not the same
  ASSERT_TRUE(picture.save(file));
  // Qt caches a picture by its file's name and modification second.
  QPixmapCache::clear();
  const QRegion shape = LoadWidget().mask();
  EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 100, 50));
  for (QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 49), QPoint(99, 49)}) {
    EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
  }
  EXPECT_TRUE(shape.contains(QPoint(1, 0)));
  EXPECT_TRUE(shape.contains(QPoint(50, 25)));
}

// A shape is kept as rectangles, a run of shown pixels each (a line with
// the runs of the line above adds none): one finer than the window system
// can draw in leaves the picture whole, a plain rectangle.
TEST_F(WidgetTest, APictureTooFineForAShapeIsShownWhole) {
  struct Case {
    const char* name;
    QSize size;
    bool checkered;  // else magenta columns: every line alike
    bool shaped;
  };
  const Case cases[] = {
      {"checkered, 64 runs a line, 128 lines: the most", {128, 128}, true, true},
      {"checkered, one line more", {128, 129}, true, false},
      {"500 runs in each of 1000 alike lines", {1000, 1000}, false, true},
  };
  const QString file = QString::fromStdString((dir.path() / "back.bmp").string());
  for (const auto& c : cases) {
    QImage picture(c.size, QImage::Format_RGB32);
    for (int y = 0; y < c.size.height(); ++y) {
      for (int x = 0; x < c.size.width(); ++x) {
        const bool seeThrough = c.checkered ? (x + y) % 2 == 0 : x % 2 == 0;
        picture.setPixel(x, y, seeThrough ? qRgb(255, 0, 255) : qRgb(40, 60, 90));
      }
    }
    ASSERT_TRUE(picture.save(file)) << c.name;
    QPixmapCache::clear();
    const QRegion shape = LoadWidget().mask();
    EXPECT_EQ(!shape.isEmpty(), c.shaped) << c.name;
    if (c.shaped) {
      EXPECT_FALSE(shape.contains(QPoint(0, 0))) << c.name;
      EXPECT_TRUE(shape.contains(QPoint(1, 0))) << c.name;
    }
  }
}

TEST_F(WidgetTest, ComingForwardShowsTheWindowTheUserHasOpen) {
  Form1& w = LoadWidget();
  w.showMinimized();
  w.ComeForward();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isMinimized());

  // The editor stands in the widget's place: it comes, the widget stays
  // hidden until the editor hands the screen back.
  w.Event_Click();
  ASSERT_NE(w.LoadedEditor(), nullptr);
  w.LoadedEditor()->showMinimized();
  w.ComeForward();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.LoadedEditor()->isVisible());
  EXPECT_FALSE(w.LoadedEditor()->isMinimized());
}

TEST_F(WidgetTest, AutorunWritesTheScriptAndOpensIt) {
  const QString open = QStringLiteral("open ") +
                       QString::fromStdString((dir.path() / "Autorun.reg").string());
  struct Case {
    MessageAnswer answer;
    std::optional<AutorunChoice> choice;
  };
  const Case cases[] = {{MessageAnswer::Yes, AutorunChoice::Start},
                        {MessageAnswer::No, AutorunChoice::Stop},
                        {MessageAnswer::Cancel, std::nullopt}};
  Form1& w = LoadWidget();
  for (const auto& c : cases) {
    dir.Write("Autorun.reg", "before");
    fakes.log.calls.clear();
    fakes.messages.answers = {c.answer};
    w.Autorun_Click();
    EXPECT_EQ(fakes.messages.titles.last(), QStringLiteral("确认对话框"));
    EXPECT_EQ(fakes.messages.texts.last(), QStringLiteral("确定设置程序为自动运行么?"));
    if (c.choice) {
      EXPECT_EQ(dir.Read("Autorun.reg"),
                AutorunScriptText(dir.path().string(), "tavrel", *c.choice,
                                  fakes.scripts.Form()));
      EXPECT_EQ(fakes.log.calls.last(), open);
    } else {
      EXPECT_EQ(dir.Read("Autorun.reg"), "before");
      EXPECT_FALSE(fakes.log.calls.last().startsWith(QStringLiteral("open")));
    }
  }
}

TEST_F(WidgetTest, BadFilesGiveOneClearMessageAndDefaults) {
  struct Case {
    const char* name;
    std::function<void(test::TempDir&)> spoil;
    std::vector<const char*> messageMentions;
    // What a mouse-up leaves in Time.ini: where it holds a name and a date,
    // those two lines with the widget's place (the shipped one here), else
    // the file as it was; nullptr: not looked at.
    const char* timeIniAfter;
  };
  const Case cases[] = {
      {"missing Time.ini",
       [](auto& d) { std::filesystem::remove(d.path() / "Time.ini"); },
       {"Time.ini"},
       nullptr},
      {"short Time.ini",
       [](auto& d) { d.Write("Time.ini", "only a name\r\n"); },
       {"第 2 行"},
       "only a name\r\n"},
      {"LF-only Time.ini",
       [](auto& d) { d.Write("Time.ini", "n\n2030-01-01   00:00:00\n 1 \n 2 \n"); },
       {"Time.ini"},
       "n\n2030-01-01   00:00:00\n 1 \n 2 \n"},
      {"two lines: the place is added",
       [](auto& d) { d.Write("Time.ini", "n\r\n2030-01-01   00:00:00\r\n"); },
       {"第 3 行"},
       "n\r\n2030-01-01   00:00:00\r\n 23100 \r\n 900 \r\n"},
      {"place is no number",
       [](auto& d) {
         d.Write("Time.ini", "n\r\n2030-01-01   00:00:00\r\nabc\r\n 1 \r\n");
       },
       {"第 3 行"},
       "n\r\n2030-01-01   00:00:00\r\n 23100 \r\n 900 \r\n"},
      {"neither date nor place: both in one message",
       [](auto& d) { d.Write("Time.ini", "n\r\nsoon\r\nabc\r\n 1 \r\n"); },
       {"第 2 行", "第 3 行"},
       "n\r\nsoon\r\nabc\r\n 1 \r\n"},
      {"bad Setting.ini line",
       [](auto& d) {
         std::string s = d.Read("Setting.ini");
         d.Write("Setting.ini", "wide\r\n" + s.substr(s.find("\r\n") + 2));
       },
       {"Setting.ini"},
       nullptr},
      {"missing Setting.ini",
       [](auto& d) { std::filesystem::remove(d.path() / "Setting.ini"); },
       {"Setting.ini"},
       nullptr},
      {"back.bmp is no picture",
       [](auto& d) { d.Write("back.bmp", "not a picture"); },
       {"back.bmp"},
       nullptr},
  };
  for (const auto& c : cases) {
    for (const char* name : {"Time.ini", "Setting.ini", "back.bmp"}) {
      std::filesystem::copy_file(kData / name, dir.path() / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    c.spoil(dir);
    fakes.messages.texts.clear();
    Form1& w = LoadWidget();
    ASSERT_EQ(fakes.messages.texts.size(), 1) << c.name;
    for (const char* mention : c.messageMentions) {
      EXPECT_TRUE(fakes.messages.texts[0].contains(QString::fromUtf8(mention)))
          << c.name << ": " << fakes.messages.texts[0].toStdString();
    }
    EXPECT_EQ(w.size(), QSize(340, 120)) << c.name;
    w.Label2_MouseUp();
    w.Form_Activate();
    EXPECT_EQ(fakes.messages.texts.size(), 1) << c.name << ": told again";
    if (c.timeIniAfter) {
      EXPECT_EQ(dir.Read("Time.ini"), c.timeIniAfter) << c.name;
    }
  }
}

TEST_F(WidgetTest, ATargetThatIsNoDateStartsNoAlert) {
  WriteEvent("n", "next spring");
  Form1& w = LoadWidget();
  EXPECT_EQ(Face(), (QStringList{"000", "00", "00", "00", "n"}));
  EXPECT_FALSE(w.Timer1.isActive());
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(fakes.messages.texts[0].contains(QStringLiteral("next spring")));
}

TEST_F(WidgetTest, APlaceOffEveryScreenIsBroughtBack) {
  WriteEvent("n", "2030-01-01   00:00:00", "-90000 ", " 3000 ");
  EXPECT_EQ(LoadWidget().Left(), 0);
  EXPECT_EQ(widget->Top(), 3000);
  WriteEvent("n", "2030-01-01   00:00:00", "-4000 ", " 3000 ");
  EXPECT_EQ(LoadWidget().Left(), -4000);  // partly visible: left alone

  // Only see-through pixels on the screen: the shown half comes onto it.
  QImage picture(340, 120, QImage::Format_RGB32);
  picture.fill(qRgb(40, 60, 90));
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 170; ++x) picture.setPixel(x, y, qRgb(255, 0, 255));
  }
  ASSERT_TRUE(picture.save(QString::fromStdString((dir.path() / "back.bmp").string())));
  QPixmapCache::clear();
  WriteEvent("n", "2030-01-01   00:00:00", " 27000 ", " 3000 ");  // 1800 px
  EXPECT_EQ(LoadWidget().Left(), (1920 - 340) * 15);
  EXPECT_EQ(widget->Top(), 3000);
}

}  // namespace
}  // namespace tavrel
