// The editor's repeat choices and its month view: what Repeat.ini holds is
// shown and written back by "完成", and a day picked in the calendar goes
// into the date boxes.
#include <gtest/gtest.h>

#include "core/repeat_file.h"
#include "editor/month_calendar.h"
#include "program_folder.h"

namespace tavrel {
namespace {

class EditorRepeatTest : public test::ProgramFolderTest {
 protected:
  Form2& Open() {
    if (!widget) LoadWidget();
    widget->Event_Click();
    return *widget->LoadedEditor();
  }
  QStringList Boxes(const Form2& editor) const {
    QStringList texts;
    for (QLineEdit* box : editor.Text2) texts << box->text();
    return texts;
  }
};

TEST_F(EditorRepeatTest, ShowsAndSavesTheRepeatChoices) {
  struct Case {
    const char* name;
    std::optional<RepeatSettings> onDisk;  // none: no Repeat.ini
    RepeatSettings shown;
    const char* picked;
    bool checked;
    RepeatSettings saved;
  };
  const Case cases[] = {
      {"no file: does not repeat",
       std::nullopt,
       {},
       "每年",
       false,
       {Repeat::Yearly, false}},
      {"lunar yearly",
       RepeatSettings{Repeat::LunarYearly, false},
       {Repeat::LunarYearly, false},
       "不重复",
       true,
       {Repeat::None, true}},
      {"count after the end",
       RepeatSettings{Repeat::None, true},
       {Repeat::None, true},
       "每月",
       true,
       {Repeat::Monthly, true}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() / "Repeat.ini");
    if (c.onDisk) {
      ASSERT_TRUE(WriteRepeatFile(dir.path(), *c.onDisk));
    }
    widget.reset();
    Form2& editor = Open();
    EXPECT_EQ(editor.Combo1->count(), kRepeatCount) << c.name;
    EXPECT_EQ(editor.Combo1->currentIndex(), static_cast<int>(c.shown.rule)) << c.name;
    EXPECT_EQ(editor.Check1->isChecked(), c.shown.countAfterEnd) << c.name;
    EXPECT_EQ(editor.Check1->isEnabled(), c.shown.rule == Repeat::None) << c.name;
    EXPECT_EQ(editor.Calendar->ShowsLunar(), c.shown.rule == Repeat::LunarYearly)
        << c.name;

    ASSERT_TRUE(editor.Combo1->SetText(QString::fromUtf8(c.picked))) << c.name;
    EXPECT_EQ(editor.Check1->isEnabled(), c.saved.rule == Repeat::None) << c.name;
    editor.Check1->setChecked(c.checked);
    editor.Command1_Click();
    EXPECT_FALSE(editor.isVisible()) << c.name;
    const LoadedRepeat read = LoadRepeat(dir.path());
    EXPECT_EQ(read.settings, c.saved) << c.name;
    EXPECT_TRUE(read.Problems().empty()) << c.name;
    EXPECT_TRUE(fakes.messages.texts.isEmpty()) << c.name;
  }
}

TEST_F(EditorRepeatTest, ARepeatFileThatCannotBeWrittenKeepsTheEditorOpen) {
  LoadWidget();
  std::filesystem::create_directory(dir.path() / "Repeat.ini");
  fakes.messages.texts.clear();
  Form2& editor = Open();
  ASSERT_EQ(fakes.messages.texts.size(), 1) << "told when read";
  editor.Command1_Click();
  ASSERT_EQ(fakes.messages.texts.size(), 2);
  EXPECT_TRUE(fakes.messages.texts[1].contains("Repeat.ini"));
  EXPECT_TRUE(editor.isVisible());
  EXPECT_FALSE(widget->isVisible());
}

TEST_F(EditorRepeatTest, ADayPickedInTheCalendarFillsTheDateBoxes) {
  WriteEvent("n", "2026-06-02   13:01:01");
  Form2& editor = Open();
  editor.Command2_Click();
  EXPECT_TRUE(editor.Calendar->isVisible());
  EXPECT_EQ(editor.Calendar->selectedDate(), QDate(2026, 6, 2));

  emit editor.Calendar->clicked(QDate(2027, 2, 6));
  EXPECT_EQ(Boxes(editor), (QStringList{"2027", "02", "06", "13", "01", "01"}));
  EXPECT_FALSE(editor.Calendar->isVisible());
  editor.Command1_Click();
  EXPECT_EQ(dir.Read("Time.ini").substr(0, 26), "n\r\n2027-02-06   13:01:01\r\n");
}

TEST_F(EditorRepeatTest, TheCalendarOpensWhollyOnTheScreen) {
  // The widget, and so the editor, in the lower right corner of the screen.
  WriteEvent("n", "2026-06-02   13:01:01", " 26000 ", " 14000 ");
  Form2& editor = Open();
  editor.Command2_Click();
  const QRect popup = editor.Calendar->window()->frameGeometry();
  EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(popup))
      << popup.x() << "," << popup.y() << " " << popup.width() << "x" << popup.height();
}

TEST_F(EditorRepeatTest, LunarCellsNameTheirLunarDay) {
  struct Case {
    QDate date;
    const char* label;
  };
  const Case cases[] = {
      {QDate(2027, 2, 6), "春节"},
      {QDate(2027, 2, 7), "初二"},
      {QDate(2027, 9, 15), "中秋"},
      {QDate(2200, 1, 1), ""},  // past the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MonthCalendar::LunarLabel(c.date), QString::fromUtf8(c.label))
        << c.date.toString().toStdString();
  }
}

}  // namespace
}  // namespace tavrel
