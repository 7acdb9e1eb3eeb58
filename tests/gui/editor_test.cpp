#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <functional>

#include "core/encoding.h"
#include "program_folder.h"
#include "shortcut_keys.h"

namespace tavrel {
namespace {

const std::string kNewYear = "\xD0\xC2\xC4\xEA";  // 新年 in code page 936

class EditorTest : public test::ProgramFolderTest {
 protected:
  // The widget loaded, then the editor opened from it.
  Form2& Open() {
    if (!widget) LoadWidget();
    widget->Event_Click();
    Form2* editor = widget->LoadedEditor();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }

  QStringList Boxes(const Form2& editor) const {
    QStringList texts;
    for (QLineEdit* box : editor.Text2) texts << box->text();
    return texts;
  }

  void SetBoxes(Form2& editor, const QStringList& texts) {
    for (int i = 0; i < 6; ++i) editor.Text2[i]->setText(texts[i]);
  }
};

TEST_F(EditorTest, OpensWhereTheWidgetStandsWithTheEventInItsBoxes) {
  WriteEvent(Utf8ToAnsi("生日"), "2026-06-02   13:01:01", " 1500 ", " 900.5 ");
  LoadWidget();
  fakes.log.calls.clear();
  Form2& editor = Open();
  EXPECT_FALSE(widget->isVisible());
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.windowTitle(), "事件设定");
  EXPECT_EQ(editor.size(), QSize(187, 160));
  EXPECT_EQ(editor.Left(), 1500);
  EXPECT_EQ(editor.Top(), 900.5);
  EXPECT_EQ(editor.pos(), QPoint(100, 60));
  EXPECT_TRUE(fakes.log.calls.contains("z-order -1"));
  EXPECT_TRUE(fakes.log.calls.contains("skip taskbar"));
  EXPECT_EQ(editor.Text1->text(), "生日");
  EXPECT_EQ(Boxes(editor), (QStringList{"2026", "06", "02", "13", "01", "01"}));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());

  EXPECT_EQ(editor.focusWidget(), editor.Text1);
  QList<QWidget*> tabOrder;
  QWidget* w = editor.Text1;
  do {
    if (w->focusPolicy() & Qt::TabFocus) tabOrder << w;
    w = w->nextInFocusChain();
  } while (w != editor.Text1);
  EXPECT_EQ(tabOrder, (QList<QWidget*>{editor.Text1, editor.Text2[0], editor.Text2[1],
                                       editor.Text2[2], editor.Text2[3], editor.Text2[4],
                                       editor.Text2[5], editor.Command1, editor.Combo1,
                                       editor.Check1, editor.Command2}));

  // "完成" is no default button: Enter in a box completes nothing.
  const std::string before = dir.Read("Time.ini");
  QTest::keyClick(editor.Text1, Qt::Key_Return);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(dir.Read("Time.ini"), before);
}

TEST_F(EditorTest, ADoubleClickOnTheFaceOpensTheEditor) {
  Form1& w = LoadWidget();
  QTest::mouseDClick(w.Label2, Qt::LeftButton);
  ASSERT_NE(w.LoadedEditor(), nullptr);
  EXPECT_TRUE(w.LoadedEditor()->isVisible());
  EXPECT_FALSE(w.isVisible());
}

// Typing with real key events: digits and backspace only, each box capped
// at its largest number and never left empty.
TEST_F(EditorTest, BoxesTakeDigitsUpToTheirLargestNumber) {
  struct Case {
    const char* name;
    int box;
    const char* start;
    const char* typed;  // '\b' is backspace, '^' the Home key
    const char* shown;
  };
  const Case cases[] = {
      {"month 13", 1, "1", "3", "12"},
      {"day 45", 2, "4", "5", "31"},
      {"hour 25", 3, "2", "5", "24"},
      {"minute 75", 4, "7", "5", "60"},
      {"second 75", 5, "7", "5", "60"},
      {"year 2031", 0, "203", "1", "2031"},
      {"year 99999", 0, "9999", "9", "9999"},
      {"year 1999 stays", 0, "199", "9", "1999"},
      {"within the limit", 2, "3", "0", "30"},
      {"last digit deleted", 1, "7", "\b", "0"},
      {"typed after the 0", 3, "7", "\b5", "05"},
      {"letters and signs", 2, "1", "a+-. Z", "1"},
      {"Chinese", 4, "1", "\xE5\xB9\xB4", "1"},
      {"the cursor stays where it was", 0, "5", "^19", "195"},
  };
  Form2& editor = Open();
  for (const auto& c : cases) {
    QLineEdit* box = editor.Text2[c.box];
    box->setText(QString::fromUtf8(c.start));
    box->setFocus();
    for (QChar ch : QString::fromUtf8(c.typed)) {
      if (ch == '\b') {
        QTest::keyClick(box, Qt::Key_Backspace);
      } else if (ch == '^') {
        QTest::keyClick(box, Qt::Key_Home);
      } else {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(box, &press);
      }
    }
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown)) << c.name;
  }
}

// The context menu's Paste: the validator refuses a text with a non-digit
// whole.
TEST_F(EditorTest, PastedTextGivesDigitsOnlyAndMeetsTheLimit) {
  struct Case {
    const char* name;
    const char* clipboard;
    const char* shown;
  };
  const Case cases[] = {
      {"letters", "ab", "1"},
      {"digits with letters", "2x", "1"},
      {"digits over the limit", "3", "12"},
      {"digits within it", "0", "10"},
  };
  Form2& editor = Open();
  QLineEdit* month = editor.Text2[1];
  for (const auto& c : cases) {
    month->setText("1");
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    month->paste();
    EXPECT_EQ(month->text(), QString::fromUtf8(c.shown)) << c.name;
  }
}

// Editing shortcuts keep their meaning in the digit boxes; a paste by keys
// brings in the clipboard's digits and nothing else.
TEST_F(EditorTest, ShortcutsEditTheBoxesAndPastesBringInDigitsOnly) {
  // The box: 0 to 5, year to second.
  const test::ShortcutCase cases[] = {
      {"select all and type over", 0, "2026", "", "a2027", "2027", ""},
      {"copy", 0, "2026", "", "ac", "2026", "2026"},
      {"cut leaves 0", 0, "2026", "", "ax", "0", "2026"},
      {"paste over the selection", 0, "2026", "20a27", "av", "2027", "20a27"},
      {"Shift+Insert", 0, "2026", " 2 0 2 8\n", "aI", "2028", " 2 0 2 8\n"},
      {"paste within the limit", 1, "1", "x0", "v", "10", "x0"},
      {"paste over the limit", 1, "1", "3x", "v", "12", "3x"},
      {"nothing to paste keeps the selection", 2, "17", "ab", "av3", "3", "ab"},
      {"undo", 2, "1", "", "2z", "1", ""},
      {"undo a paste", 2, "1", "-2-", "vz", "1", "-2-"},
  };
  Form2& editor = Open();
  for (test::KeyText form : test::kKeyTexts) {
    for (const test::ShortcutCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + test::Describe(form));
      test::CheckShortcut(editor.Text2[c.box], c, form);
    }
  }
}

// Emptied by hand, the year box shows 0, and the year typed after it
// follows the 0; "完成" saves the year as its number, four digits.
TEST_F(EditorTest, AYearTypedAfterTheEmptiedBoxIsSavedAsFourDigits) {
  WriteEvent("n", "2026-01-03   00:00:00");
  Form2& editor = Open();
  QLineEdit* year = editor.Text2[0];
  year->setFocus();
  year->end(false);
  for (int i = 0; i < 4; ++i) QTest::keyClick(year, Qt::Key_Backspace);
  EXPECT_EQ(year->text(), "0");
  QTest::keyClicks(year, "2027");
  EXPECT_EQ(year->text(), "02027");
  editor.Command1_Click();
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
  EXPECT_EQ(year->text(), "2027");
  EXPECT_EQ(dir.Read("Time.ini"), "n\r\n2027-01-03   00:00:00\r\n 1500 \r\n 900 \r\n");
}

// The name box is one line: a paste keeps its text before the first line
// break, wherever the cursor stands, and no control character gets in.
TEST_F(EditorTest, APasteIntoTheNameKeepsItsFirstLine) {
  struct Case {
    const char* clipboard;
    int cursor;  // in "xy"; -1 selects all first
    bool byKeys;
    const char* shown;
    const char* typed;  // after a "z" typed next
  };
  const Case cases[] = {
      {"a\r\nb", 1, false, "xay", "xazy"},
      {"a\rb", 2, false, "xya", "xyaz"},
      {"a\nb\nc", 0, true, "axy", "azxy"},
      {"a\tb\x7F"
       "c\r\nd",
       1, true, "xabcy", "xabczy"},
      {"\r\nb", -1, false, "", "z"},
      {"a\u2028b", -1, true, "a", "az"},
      {"plain 中文", 1, false, "xplain 中文y", "xplain 中文zy"},
  };
  Form2& editor = Open();
  QLineEdit* name = editor.Text1;
  for (const auto& c : cases) {
    name->setText(QStringLiteral("xy"));
    if (c.cursor < 0) {
      name->selectAll();
    } else {
      name->setCursorPosition(c.cursor);
    }
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    if (c.byKeys) {
      QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    } else {
      name->paste();
    }
    EXPECT_EQ(name->text(), QString::fromUtf8(c.shown)) << c.clipboard;
    QTest::keyClick(name, Qt::Key_Z);
    EXPECT_EQ(name->text(), QString::fromUtf8(c.typed)) << c.clipboard;
  }
}

TEST_F(EditorTest, LoadingRunsTheBoxRulesOnWhatTheFileHolds) {
  struct Case {
    const char* target;
    QStringList boxes;
  };
  const Case cases[] = {
      {"2099-13-45   25:75:99", {"2099", "12", "31", "24", "60", "60"}},
      // As an editor that kept the year's leading zeros saved it.
      {"02027-01-03   00:00:00", {"2027", "01", "03", "00", "00", "00"}},
      {"2027/2/3 4:05", {"2027", "02", "03", "04", "05", "00"}},
      {"20270-01-03   00:00:00", {"2027", "0", "0", "00", "00", "00"}},
      {"abcd-ef-gh   ij:kl:mn", {"0", "0", "0", "0", "0", "0"}},
  };
  for (const Case& c : cases) {
    WriteEvent("n", c.target);
    widget.reset();
    EXPECT_EQ(Boxes(Open()), c.boxes) << c.target;
  }
}

// Such a file is read as the date it holds, and "完成" saves that date in
// the editor's own form.
TEST_F(EditorTest, DoneRewritesATargetWithALongYear) {
  WriteEvent("n", "02027-12-31   23:59:58");
  Form2& editor = Open();
  editor.Command1_Click();
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
  EXPECT_EQ(dir.Read("Time.ini"), "n\r\n2027-12-31   23:59:58\r\n 1500 \r\n 900 \r\n");
}

TEST_F(EditorTest, DonePutsTheWidgetAtTheEditorsPlaceCountingToTheNewTarget) {
  Form2& editor = Open();
  editor.Text1->setText("春节");
  SetBoxes(editor, {"2026", "6", "3", "13", "4", "5"});
  editor.Move(4500, 1234.5);
  editor.Command1_Click();

  EXPECT_EQ(dir.Read("Time.ini"),
            Utf8ToAnsi("春节") + "\r\n2026-06-03   13:04:05\r\n 4500 \r\n 1234.5 \r\n");
  EXPECT_EQ(Boxes(editor), (QStringList{"2026", "06", "03", "13", "04", "05"}));
  EXPECT_FALSE(editor.isVisible());
  EXPECT_EQ(widget->LoadedEditor(), &editor);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->Left(), 4500);
  EXPECT_EQ(widget->Top(), 1234.5);
  EXPECT_EQ(Face(), (QStringList{"002", "01", "04", "05", "春节"}));
  EXPECT_TRUE(widget->Timer1.isActive());
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
}

TEST_F(EditorTest, DoneWritesExactBytes) {
  struct Case {
    const char* name;
    std::string nameInFile;
    const char* typedName;  // null: left as loaded
    QStringList boxes;
    std::string written;
  };
  const std::string malformed = Utf8ToAnsi("春节") + "\xFF";
  const Case cases[] = {
      {"a malformed name left alone survives",
       malformed,
       nullptr,
       {"2027", "2", "3", "4", "5", "6"},
       malformed + "\r\n2027-02-03   04:05:06\r\n 1500 \r\n 900 \r\n"},
      {"a typed name is code page 936",
       "old",
       "新年",
       {"2027", "12", "31", "0", "0", "0"},
       kNewYear + "\r\n2027-12-31   00:00:00\r\n 1500 \r\n 900 \r\n"},
      {"outside code page 936 as GB18030",
       "old",
       "€",
       {"2027", "1", "1", "1", "1", "1"},
       "\xA2\xE3\r\n2027-01-01   01:01:01\r\n 1500 \r\n 900 \r\n"},
      {"padding, not shortening",
       "n",
       nullptr,
       {"2030", "007", "07", "24", "60", "60"},
       "n\r\n2030-07-07   24:60:60\r\n 1500 \r\n 900 \r\n"},
      {"29 February of a leap year",
       "n",
       nullptr,
       {"28", "2", "29", "0", "0", "0"},
       "n\r\n2028-02-29   00:00:00\r\n 1500 \r\n 900 \r\n"},
  };
  for (const auto& c : cases) {
    WriteEvent(c.nameInFile, "2026-06-02   13:01:01");
    widget.reset();
    Form2& editor = Open();
    if (c.typedName) editor.Text1->setText(QString::fromUtf8(c.typedName));
    SetBoxes(editor, c.boxes);
    editor.Command1_Click();
    EXPECT_EQ(dir.Read("Time.ini"), c.written) << c.name;
    EXPECT_TRUE(fakes.messages.texts.isEmpty()) << c.name;
  }
}

// However many digits a year has (a paste of hundreds of them is past a
// double's range), the box and the file say 9999, the last year a date
// holds.
TEST_F(EditorTest, DoneCompletesShortYearsAndCapsLongOnes) {
  const std::pair<QString, const char*> years[] = {
      {"5", "2005"},
      {"30", "2030"},
      {"31", "2031"},
      {"99", "2099"},
      {"0", "2000"},
      {"1000", "1000"},
      {"2029", "2029"},
      {"2031", "2031"},
      {"2099", "2099"},
      {"9999", "9999"},
      {"02027", "2027"},
      {"00999", "2999"},
      {QString(20, '9'), "9999"},
      {QString(310, '9'), "9999"},
      {QString(400, '0') + "1", "2001"},
  };
  for (const auto& [typed, completed] : years) {
    Form2& editor = Open();
    SetBoxes(editor, {typed, "1", "2", "3", "4", "5"});
    editor.Command1_Click();
    EXPECT_EQ(editor.Text2[0]->text(), completed) << typed.left(40).toStdString();
    EXPECT_EQ(dir.Read("Time.ini").substr(0, 10), kNewYear + "\r\n" + completed)
        << typed.left(40).toStdString();
  }
}

TEST_F(EditorTest, DoneRefusesDatesTheCalendarLacks) {
  struct Case {
    const char* name;
    QStringList boxes;
  };
  const Case cases[] = {
      {"month 0", {"2027", "0", "1", "0", "0", "0"}},
      {"day 0", {"2027", "1", "00", "0", "0", "0"}},
      {"31 April", {"2027", "4", "31", "0", "0", "0"}},
      {"30 February", {"2028", "2", "30", "0", "0", "0"}},
      {"29 February of a common year", {"2027", "2", "29", "0", "0", "0"}},
      {"29 February when 99 becomes 2099", {"99", "2", "29", "0", "0", "0"}},
      {"29 February of 1900", {"1900", "2", "29", "0", "0", "0"}},
  };
  Form2& editor = Open();
  const std::string before = dir.Read("Time.ini");
  for (const auto& c : cases) {
    fakes.messages.texts.clear();
    fakes.messages.titles.clear();
    SetBoxes(editor, c.boxes);
    editor.Command1_Click();
    EXPECT_EQ(fakes.messages.texts, QStringList{"日期有误!"}) << c.name;
    EXPECT_EQ(fakes.messages.titles, QStringList{QString()}) << c.name;
    EXPECT_EQ(Boxes(editor), c.boxes) << c.name;
    EXPECT_EQ(dir.Read("Time.ini"), before) << c.name;
    EXPECT_TRUE(editor.isVisible()) << c.name;
    EXPECT_FALSE(widget->isVisible()) << c.name;
  }
}

TEST_F(EditorTest, AnUnreadableFileGivesOneMessageAndAFailedSaveKeepsTheEditorOpen) {
  LoadWidget();
  std::filesystem::remove(dir.path() / "Time.ini");
  std::filesystem::create_directory(dir.path() / "Time.ini");
  fakes.messages.texts.clear();
  Form2& editor = Open();
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(fakes.messages.texts[0].contains("Time.ini"));
  // The shipped event stands in, as on the widget's face.
  EXPECT_EQ(editor.Text1->text(), "新年");
  EXPECT_EQ(Boxes(editor), (QStringList{"2028", "01", "01", "00", "00", "00"}));

  editor.Text1->setText("n");
  SetBoxes(editor, {"2027", "1", "1", "0", "0", "0"});
  editor.Command1_Click();
  ASSERT_EQ(fakes.messages.texts.size(), 2);
  EXPECT_TRUE(fakes.messages.texts[1].contains("Time.ini"));
  EXPECT_TRUE(editor.isVisible());
  EXPECT_FALSE(widget->isVisible());
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Time.ini"));
}

// Spoiled while the widget runs, Time.ini cannot say what the event is: the
// editor and the designer's preview show the event the face counts, not the
// shipped one, and "完成" writes it back whole.
TEST_F(EditorTest, ASpoiledFileShowsTheEventTheWidgetCounts) {
  const std::string name = Utf8ToAnsi("生日");
  const std::pair<const char*, std::function<void()>> spoils[] = {
      {"a folder",
       [this] { std::filesystem::create_directory(dir.path() / "Time.ini"); }},
      {"one line", [this] { dir.Write("Time.ini", "half a name"); }},
  };
  for (const auto& [how, spoil] : spoils) {
    std::filesystem::remove_all(dir.path() / "Time.ini");
    WriteEvent(name, "2031-06-02   13:01:01", " 1500 ", " 900 ");
    widget.reset();
    LoadWidget();
    std::filesystem::remove(dir.path() / "Time.ini");
    spoil();
    Form2& editor = Open();
    EXPECT_EQ(editor.Text1->text(), "生日") << how;
    EXPECT_EQ(Boxes(editor), (QStringList{"2031", "06", "02", "13", "01", "01"})) << how;

    editor.Label1_Click();
    Form3* designer = widget->LoadedDesigner();
    ASSERT_NE(designer, nullptr) << how;
    EXPECT_EQ(designer->Label6[4]->text(), "生日") << how;
    EXPECT_EQ(designer->Label6[0]->text(), "1827") << how << ": the event's own days";
    designer->close();
    DeleteUnloadedWindows();
    widget->Event_Click();

    if (std::filesystem::is_regular_file(dir.path() / "Time.ini")) {
      editor.Command1_Click();
      EXPECT_EQ(dir.Read("Time.ini"),
                name + "\r\n2031-06-02   13:01:01\r\n 1500 \r\n 900 \r\n")
          << how;
    }
  }
}

// Esc hides the editor with its edits; the close box unloads it, so the next
// opening reads the file again. Neither writes.
TEST_F(EditorTest, EscKeepsTheEditsTheCloseBoxDropsThem) {
  LoadWidget();
  const std::string saved = dir.Read("Time.ini");
  Form2& first = Open();
  auto escTargets = [&first] {
    return QList<QWidget*>{first.Text1, first.Text2[5], first.Command1, &first};
  };
  for (QWidget* target : escTargets()) {
    Open();
    first.Text1->setText("edited");
    first.Text2[1]->setText("9");
    first.Move(4500, 3000);
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(first.isVisible()) << target->metaObject()->className();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->Left(), 4500);
    EXPECT_EQ(widget->Top(), 3000);
    EXPECT_EQ(dir.Read("Time.ini"), saved);
    EXPECT_EQ(widget->LoadedEditor(), &first);
  }
  // The widget came back through its activation: it read the file again.
  WriteEvent("elsewhere", "2026-06-02   12:00:00");
  Open();
  QTest::keyClick(first.Text1, Qt::Key_Escape);
  EXPECT_EQ(Face(), (QStringList{"001", "00", "00", "00", "elsewhere"}));

  Form2& again = Open();
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.Text1->text(), "edited");
  EXPECT_EQ(again.Text2[1]->text(), "9");

  QPointer<Form2> closed = &again;
  again.Move(6000, 150);
  again.close();
  EXPECT_FALSE(closed->isVisible());
  EXPECT_EQ(widget->LoadedEditor(), nullptr);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(widget->Left(), 6000);
  EXPECT_EQ(widget->Top(), 150);
  DeleteUnloadedWindows();
  EXPECT_TRUE(closed.isNull());

  Form2& fresh = Open();
  EXPECT_EQ(fresh.Text1->text(), "elsewhere");
  EXPECT_EQ(fresh.Text2[1]->text(), "06");
  EXPECT_EQ(dir.Read("Time.ini"),
            "elsewhere\r\n2026-06-02   12:00:00\r\n 1500 \r\n 900 \r\n");
}

TEST_F(EditorTest, AnEndedEventAlertsAgainAfterTheEditorWasOpened) {
  WriteEvent("n", "2026-06-01   12:00:00");
  Form1& w = LoadWidget();
  w.Timer1_Timer();
  EXPECT_EQ(fakes.messages.texts, QStringList{"Time's UP!"});
  Form2& editor = Open();
  EXPECT_EQ(w.RunTF, 0);
  QTest::keyClick(&editor, Qt::Key_Escape);
  w.Timer1_Timer();
  EXPECT_EQ(fakes.messages.texts, (QStringList{"Time's UP!", "Time's UP!"}));
}

}  // namespace
}  // namespace tavrel
