#include <filesystem>

#include "core/numbers.h"
#include "designer_fixture.h"

namespace tavrel {
namespace {

using test::DesignerTest;

// A layout written by hand: numbers without blanks, a colour "007".
class DesignerSaveTest : public DesignerTest {
 protected:
  DesignerSaveTest() {
    WriteLayout({{1, "120"}, {8, "1005"}, {32, "007"}, {36, "08"}, {47, "-2"}});
  }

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
  const std::string shipped = DefaultFileBytes("Setting.ini");
  const std::string cases[] = {"missing", "short"};
  for (const std::string& c : cases) {
    fakes.messages.texts.clear();
    std::filesystem::remove(dir.path() / "Setting.ini");
    if (c == "short") dir.Write("Setting.ini", shipped.substr(0, 300));
    Form3& d = Open();
    ASSERT_EQ(fakes.messages.texts.size(), 1) << c;
    EXPECT_TRUE(fakes.messages.texts[0].contains("Setting.ini")) << c;
    d.Command1->click();
    // The face the user saw: the shipped one, its name centred.
    auto saved = SplitLines(dir.Read("Setting.ini"), 49, "Setting.ini").value();
    auto expected = SplitLines(shipped, 49, "Setting.ini").value();
    expected[StyleLine(kTextModule, 0) - 1] =
        NumberLineText(static_cast<float>(d.Label6[kTextModule]->Left()));
    EXPECT_EQ(saved, expected) << c;
  }
}

TEST_F(DesignerSaveTest, SaveWritesTheFaceByteForByteThenStartsTheProgramAndEnds) {
  Form3& d = Open();
  const double centredLeft = d.Label6[4]->Left();
  ASSERT_NE(centredLeft, 0);
  fakes.log.calls.clear();
  QTest::mouseClick(d.Command1, Qt::LeftButton);
  EXPECT_EQ(dir.Read("Setting.ini"), SavedFace(centredLeft, "", "0"));
  const QString program = QString::fromStdString((dir.path() / "tavrel").string());
  EXPECT_EQ(fakes.log.calls, (QStringList{"start " + program + " in " +
                                              QString::fromStdString(dir.path().string()),
                                          "end"}));
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
}

TEST_F(DesignerSaveTest, ResetKeepsTheSoundAndTheListEntryAndASaveWritesThem) {
  Form3& d = Open();
  const double centredLeft = d.Label6[4]->Left();
  const std::string before = dir.Read("Setting.ini");
  fakes.files.answers = {"/snd/ring.wav"};
  d.Check5->click();
  d.Check6->click();
  d.Command3->click();
  // Edits to throw away: the hours module selected and moved.
  d.Combo1->SetText("小时模块");
  QTest::keyClick(d.Text1, '+');
  ASSERT_EQ(d.Label6[1]->Left(), 2255);
  WritePicture(60, 50);

  d.Command2->click();
  EXPECT_EQ(d.Picture1->size(), QSize(60, 50));
  EXPECT_EQ(d.Label6[1]->Left(), 2250);
  EXPECT_EQ(d.Label6[0]->Left(), 120);
  EXPECT_EQ(d.Label6[4]->Left(),
            (d.Picture1->WidthTwips() - d.Label6[4]->WidthTwips()) / 2);
  EXPECT_EQ(d.Combo1->currentText(), "小时模块");
  EXPECT_EQ(d.SelectedModule, 0);
  EXPECT_EQ(d.Label5->text(), "选择的目标:天数模块");
  EXPECT_EQ(Editors(), (QStringList{"24", "129", "40", "DejaVu Sans", "007", "214", "102",
                                    "bold", "-"}));
  EXPECT_FALSE(d.Check1->isEnabled());
  EXPECT_FALSE(d.Check4->isChecked());
  EXPECT_TRUE(d.Check5->isChecked());
  EXPECT_TRUE(d.Check6->isChecked());
  EXPECT_TRUE(d.Command3->isEnabled());
  EXPECT_EQ(d.Layout().soundPath, "/snd/ring.wav");
  EXPECT_EQ(d.Layout().soundMode, "2");

  // The next edit concerns the days module, though the list shows hours.
  QTest::keyClick(d.Text1, '+');
  EXPECT_EQ(d.Label6[0]->Left(), 125);
  EXPECT_EQ(d.Label6[1]->Left(), 2250);
  QTest::keyClick(d.Text1, '-');

  // Back on its first picture, the face saves as it was read, with the sound.
  std::filesystem::copy_file(std::filesystem::path(TAVREL_DATA_DIR) / "back.bmp",
                             dir.path() / "back.bmp",
                             std::filesystem::copy_options::overwrite_existing);
  d.Command2->click();
  EXPECT_EQ(d.Label6[4]->Left(), centredLeft);
  d.Command1->click();
  EXPECT_EQ(dir.Read("Setting.ini"), SavedFace(centredLeft, "/snd/ring.wav", "2"));
  EXPECT_NE(dir.Read("Setting.ini"), before);
  EXPECT_EQ(fakes.endCalls, 1);
}

TEST_F(DesignerTest,
       ResetReadsTheStackingAnewMendsABadLineAndAFileItCannotReadChangesNothing) {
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
    d.Command2->click();
    EXPECT_EQ(d.Check4->isChecked(), c.onTop) << c.zOrder;
    EXPECT_EQ(d.Layout().zOrder, c.after) << c.zOrder;
  }
  // A line that does not read is mended alone, from the shipped face, and
  // the rest resets.
  QTest::keyClick(d.Text1, '+');
  WriteLayout({{20, "far"}});
  d.Command2->click();
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(
      fakes.messages.texts[0].contains("第 20 行应为数字，实际为“far”，已改用“920”"))
      << fakes.messages.texts[0].toStdString();
  EXPECT_EQ(d.Label6[0]->Left(), 180);
  EXPECT_EQ(d.Label6[3]->Top(), 920);
  // A file it cannot read changes nothing.
  QTest::keyClick(d.Text1, '+');
  dir.Write("Setting.ini", "short\r\n");
  d.Command2->click();
  ASSERT_EQ(fakes.messages.texts.size(), 2);
  EXPECT_EQ(d.Label6[0]->Left(), 185);
}

TEST_F(DesignerSaveTest, AFailedWriteKeepsTheDesignerOpenWithItsEdits) {
  Form3& d = Open();
  QTest::keyClick(d.Text2, '+');
  // A folder where the file should be: no write can replace it.
  std::filesystem::remove(dir.path() / "Setting.ini");
  std::filesystem::create_directory(dir.path() / "Setting.ini");
  fakes.log.calls.clear();
  d.Command1->click();
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(fakes.messages.texts[0].contains("Setting.ini"));
  EXPECT_TRUE(fakes.messages.texts[0].contains("保持打开"));
  EXPECT_EQ(fakes.log.calls, QStringList{"message " + fakes.messages.texts[0]});
  EXPECT_EQ(fakes.endCalls, 0);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Label6[0]->Top(), 650);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Setting.ini"));

  // Once the file can be written, the same edits are saved.
  std::filesystem::remove(dir.path() / "Setting.ini");
  d.Command1->click();
  EXPECT_NE(dir.Read("Setting.ini").find("120\r\n 650 \r\n"), std::string::npos);
  EXPECT_EQ(fakes.endCalls, 1);
}

TEST_F(DesignerSaveTest, ANewInstanceThatCannotStartIsToldBeforeTheEnd) {
  Form3& d = Open();
  fakes.processes.starts = false;
  fakes.log.calls.clear();
  d.Command1->click();
  ASSERT_EQ(fakes.log.calls.size(), 3);
  EXPECT_TRUE(fakes.log.calls[0].startsWith("start "));
  EXPECT_TRUE(fakes.log.calls[1].startsWith("message "));
  EXPECT_TRUE(fakes.log.calls[1].contains("tavrel"));
  EXPECT_EQ(fakes.log.calls[2], "end");
  EXPECT_EQ(dir.Read("Setting.ini"), SavedFace(d.Label6[4]->Left(), "", "0"));
}

}  // namespace
}  // namespace tavrel
