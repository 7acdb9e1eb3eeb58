#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "core/encoding.h"
#include "core/numbers.h"
#include "designer_fixture.h"
#include "shortcut_keys.h"

namespace tavrel {
namespace {

using test::DesignerTest;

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
  const QStringList hours{"73", "36", "20", "DejaVu Serif", "10",
                          "20", "30", "-",  "italic"};
  enum class Way { List, Left, Right, Middle };
  for (Way way : {Way::List, Way::Left, Way::Right, Way::Middle}) {
    SCOPED_TRACE(static_cast<int>(way));
    Form3& d = Open();
    const QStringList days = Editors();
    if (way == Way::List) {
      d.Combo1->setCurrentIndex(1);
      emit d.Combo1->activated(1);
    } else {
      const Qt::MouseButton button = way == Way::Left    ? Qt::LeftButton
                                     : way == Way::Right ? Qt::RightButton
                                                         : Qt::MiddleButton;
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
    EXPECT_EQ(Editors(), days);
    EXPECT_EQ(Place(*d.Label6[1]), QPointF(365, 180));
  }
}

TEST_F(DesignerTest, CentreBoxIsEnabledOnlyForTheTextModuleAndShowsTheFlag) {
  WriteLayout({{31, "1"}, {25, " 363 "}});
  Form3& d = Open();
  const double centredLeft = d.Label6[4]->Left();
  d.Combo1->SetText("文本模块");
  EXPECT_TRUE(d.Check1->isEnabled());
  EXPECT_TRUE(d.Check1->isChecked());
  EXPECT_EQ(d.Label6[4]->Left(), centredLeft);  // keeps its exact centred left
  EXPECT_EQ(d.Text1->text(), WholeUnits(centredLeft));
  d.Check1->click();
  EXPECT_EQ(d.Layout().centre, "0");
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
    Type(field, c.start);
    field->end(false);
    QTest::keyClicks(field, c.keys);
    EXPECT_EQ(field->text(), c.shown);
    PreviewLabel& days = *d.Label6[0];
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
    if (c.field >= 4) {
      const ModuleColour& colour = d.Layout().colours[0];
      const std::string stored[] = {colour.red, colour.green, colour.blue};
      EXPECT_EQ(QString::fromStdString(stored[c.field - 4]), c.shown);
    }
  }
  // Enter types nothing into a field either.
  Form3& d = Open();
  QTest::keyClick(d.Text1, Qt::Key_Return);
  EXPECT_EQ(d.Text1->text(), "36");
}

TEST_F(DesignerTest, EmptiedFieldsAndTooLargeValuesSettleOnTheirBounds) {
  struct Case {
    int field;
    QString typed;
    QString shown;
  };
  for (const Case& c : {Case{1, "", "0"}, Case{2, "", "0"}, Case{3, "", "1"},
                        Case{4, "", "0"}, Case{5, "300", "255"}, Case{3, "200", "128"},
                        Case{3, "0.5", "0.5"}, Case{3, "012", "012"}}) {
    Form3& d = Open();
    QLineEdit* fields[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5, d.Text6};
    SCOPED_TRACE(QStringLiteral("Text%1 %2").arg(c.field).arg(c.typed).toStdString());
    Type(fields[c.field - 1], c.typed);
    EXPECT_EQ(fields[c.field - 1]->text(), c.shown);
    PreviewLabel& days = *d.Label6[0];
    if (c.field == 1) {
      EXPECT_EQ(days.Left(), 0);
    }
    if (c.field == 3) {
      EXPECT_EQ(days.FontSize(), c.shown.toFloat());
    }
    if (c.field == 3) {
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
  EXPECT_EQ(d.Text1->text(), "1111111");
  EXPECT_EQ(d.Label6[0]->Left(), 5555555);
  QApplication::clipboard()->setText(QString(39, '9'));
  d.Text2->selectAll();
  d.Text2->paste();
  EXPECT_EQ(d.Text2->text(), "129");  // as it was: 645 twips
  Type(d.Text2, "3355443");
  QTest::keyClick(d.Text2, '+');
  EXPECT_EQ(d.Text2->text(), "3355443");
  // A colour above 255 becomes 255 as ever; one too long to be a number at
  // all is refused.
  Type(d.Text4, QString(39, '3'));
  EXPECT_EQ(d.Text4->text(), "255");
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
  auto drawn = [&field](const QString& shown) {
    field.setText(shown);
    return field.grab().toImage();
  };
  const QImage empty = drawn(QString());
  const QImage first = drawn(text.left(1));
  const QImage whole = drawn(text);
  int glyphRight = -1;
  for (int x = 0; x < first.width(); ++x) {
    for (int y = 0; y < first.height(); ++y) {
      if (first.pixel(x, y) != empty.pixel(x, y)) glyphRight = x;
    }
  }
  if (glyphRight < 0) return false;
  for (int x = 0; x <= glyphRight; ++x) {
    for (int y = 0; y < first.height(); ++y) {
      if (whole.pixel(x, y) != first.pixel(x, y)) return false;
    }
  }
  return true;
}

// How wide a text the font list draws before the arrow.
int FontListTextRoom(Form3& d) {
  QStyleOptionComboBox option;
  option.initFrom(d.Combo2);
  option.editable = d.Combo2->isEditable();
  option.frame = d.Combo2->hasFrame();
  auto part = [&](QStyle::SubControl control) {
    return d.Combo2->style()->subControlRect(QStyle::CC_ComboBox, &option, control,
                                             d.Combo2);
  };
  return part(QStyle::SC_ComboBoxArrow).left() -
         part(QStyle::SC_ComboBoxEditField).left() - 1;
}

// Also run at scale 2 (QT_SCALE_FACTOR=2), see the test list.
TEST_F(DesignerTest, FieldsShowTheirWidestValuesWhole) {
  const QString longName = "A Family Name Longer Than Any The List Holds";
  WriteLayout({{4, longName.toStdString()}});
  Form3& d = Open();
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

  // A common family's name shows whole in the font list: the shipped
  // face's, which is among the installed ones.
  const QString commonName = "WenQuanYi Micro Hei";
  ASSERT_TRUE(d.Combo2->SetText(commonName));
  EXPECT_GE(FontListTextRoom(d), d.Combo2->fontMetrics().horizontalAdvance(commonName));
  EXPECT_TRUE(d.rect().contains(d.Combo2->geometry()));
}

// Neither a long installed family nor a long name in the layout widens the
// window: the name ends in "…" in the box, and shows whole in the list that
// drops down.
TEST_F(DesignerTest, LongFontNamesLeaveTheWindowItsWidth) {
  const QSize shipped = Open().size();
  const int listWidth = designer->Combo2->width();
  designer.reset();

  const QString installed = "Noto Sans Devanagari UI ExtraCondensed ExtraLight";
  const QString named = QString(150, 'N');
  fakes.fonts.families << installed;
  WriteLayout({{4, named.toStdString()}});
  Form3& d = Open();
  EXPECT_EQ(d.size(), shipped);
  EXPECT_EQ(d.Combo2->width(), listWidth);
  ASSERT_EQ(d.Combo2->currentText(), named);

  // The box shows the name's start and an ellipsis, not a cut letter: as it
  // shows an entry that is that much of the name.
  const QImage box = d.Combo2->grab().toImage();
  const QString elided =
      d.Combo2->fontMetrics().elidedText(named, Qt::ElideRight, FontListTextRoom(d));
  ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
  d.Combo2->AddItem(elided);
  d.Combo2->SetText(elided);
  EXPECT_EQ(d.Combo2->grab().toImage(), box);

  d.Combo2->showPopup();
  const int popupWidth = d.Combo2->view()->window()->width();
  d.Combo2->hidePopup();
  EXPECT_GE(popupWidth, d.Combo2->fontMetrics().horizontalAdvance(installed));
}

TEST_F(DesignerTest, TheSelectedModuleIsOutlinedWithoutChangingIt) {
  Form3& d = Open();
  auto marked = [&d] {
    std::vector<int> modules;
    for (int m = 0; m < kModuleCount; ++m) {
      if (d.Label6[m]->Marked()) modules.push_back(m);
    }
    return modules;
  };
  EXPECT_EQ(marked(), std::vector{0});
  const QSize size = d.Label6[1]->size();
  const QImage plain = d.Label6[1]->grab().toImage();
  d.Combo1->SetText("小时模块");
  EXPECT_EQ(marked(), std::vector{1});
  EXPECT_EQ(d.Label6[1]->size(), size);
  const QImage outlined = d.Label6[1]->grab().toImage();
  EXPECT_NE(outlined, plain);
  // Drawn on the label's edge, in black or white.
  for (const QRgb corner :
       {outlined.pixel(0, 0), outlined.pixel(outlined.width() - 1, 0)}) {
    EXPECT_TRUE(corner == qRgb(0, 0, 0) || corner == qRgb(255, 255, 255))
        << std::hex << corner;
  }
  QTest::mouseClick(d.Label6[3], Qt::LeftButton);
  EXPECT_EQ(marked(), std::vector{3});
  EXPECT_EQ(d.Label6[1]->grab().toImage(), plain);
}

TEST_F(DesignerTest, TheChosenSoundFilesNameStandsBesideItsButton) {
  WriteLayout({{48, "C:\\Sounds\\ring.wav"}, {49, "1"}});
  Form3& d = Open();
  EXPECT_EQ(d.Label8->text(), "ring.wav");
  EXPECT_EQ(d.Label8->toolTip(), "C:\\Sounds\\ring.wav");
  EXPECT_GT(d.Label8->x(), d.Check6->geometry().right());
  EXPECT_TRUE(d.rect().contains(d.Label8->geometry()));

  const QString longPath = "/home/u/音乐/" + QString(30, u'长') + ".mp3";
  fakes.files.answers = {longPath};
  d.Command3->click();
  EXPECT_EQ(d.Label8->toolTip(), longPath);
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
    QApplication::clipboard()->setText("1a2");
    field->selectAll();
    field->paste();
  }
  EXPECT_EQ(Editors(), before);
  QApplication::clipboard()->setText("42");
  d.Text1->selectAll();
  d.Text1->paste();
  EXPECT_EQ(d.Text1->text(), "42");
  EXPECT_EQ(d.Label6[0]->Left(), 210);

  // A size text that is no number leaves the last good size in the field.
  Type(d.Text3, "12.5");
  for (const QString& bad : {QStringLiteral("."), QStringLiteral("1.2.")}) {
    Type(d.Text3, bad);
    EXPECT_EQ(d.Text3->text(), bad == "." ? "12.5" : "1.2");
  }
  QApplication::clipboard()->setText("3..4");
  d.Text3->selectAll();
  d.Text3->paste();
  EXPECT_EQ(d.Text3->text(), "1.2");
  EXPECT_EQ(d.Label6[0]->FontSize(), 1.2f);
}

// Editing shortcuts keep their meaning in the fields; a paste by keys
// brings in what typing would (digits, and points in the size field).
TEST_F(DesignerTest, ShortcutsEditTheFieldsAndPastesBringInWhatTypingWould) {
  // The box: 1 to 6, Text1 to Text6.
  const test::ShortcutCase cases[] = {
      {"select all and type over", 1, "73", "", "a42", "42", ""},
      {"copy", 4, "12", "", "ac", "12", "12"},
      {"cut leaves 0", 5, "12", "", "ax", "0", "12"},
      {"paste over the selection", 2, "73", "1a2", "av", "12", "1a2"},
      {"Shift+Insert with a point", 3, "20", "1.5 pt", "aI", "1.5", "1.5 pt"},
      {"undo", 6, "1", "", "2z", "1", ""},
  };
  for (test::KeyText form : test::kKeyTexts) {
    for (const test::ShortcutCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + test::Describe(form));
      Form3& d = Open();
      QLineEdit* fields[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5, d.Text6};
      test::CheckShortcut(fields[c.box - 1], c, form);
    }
  }
}

TEST_F(DesignerTest, ColourEditsTouchOnlyTheSelectedModulesTriple) {
  Form3& d = Open();
  const LayoutSettings before = d.Layout();
  QTest::mousePress(d.Label6[2], Qt::LeftButton);
  Type(d.Text4, "7");
  Type(d.Text6, "007");
  for (int m = 0; m < kModuleCount; ++m) {
    const ModuleColour& now = d.Layout().colours[m];
    const ModuleColour& was = before.colours[m];
    EXPECT_EQ(now.red, m == 2 ? "7" : was.red) << m;
    EXPECT_EQ(now.green, was.green) << m;
    EXPECT_EQ(now.blue, m == 2 ? "007" : was.blue) << m;
  }
  EXPECT_EQ(d.Label6[2]->palette().color(QPalette::WindowText), QColor(7, 255, 7));
  EXPECT_EQ(d.Label6[3]->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

class DesignerCentringTest : public DesignerTest {
 protected:
  // Opens the designer centring the text module on a picture that is
  // `extraPixels` wider than the module.
  Form3& OpenOnAPictureWiderBy(int extraPixels) {
    // A face whose bold is wider than its regular.
    WriteEvent("Countdown", "2027-01-01   00:00:00");
    WriteLayout({{31, "1"}, {25, " 300 "}, {28, "DejaVu Sans"}, {29, "False"}});
    const int labelWidth = Open().Label6[4]->width();
    WritePicture(labelWidth + extraPixels, 100);
    return Open();
  }
};

TEST_F(DesignerCentringTest, CentreOnAHalfTwipKeepsItsExactLeftAndUntickingSnapsIt) {
  // 27.5 pixels each side: a left of 412.5 twips, 82.5 units.
  Form3& d = OpenOnAPictureWiderBy(55);
  EXPECT_EQ(d.Label6[4]->Left(), 412.5);
  d.Combo1->SetText("文本模块");
  EXPECT_EQ(d.Label6[4]->Left(), 412.5);
  EXPECT_EQ(d.Text1->text(), "83");
  d.Check1->click();
  EXPECT_EQ(d.Label6[4]->Left(), 415);
  EXPECT_EQ(d.Layout().centre, "0");
  d.Check1->click();
  EXPECT_EQ(d.Label6[4]->Left(), 412.5);
  EXPECT_EQ(d.Layout().centre, "1");
}

TEST_F(DesignerCentringTest, StyleChangesReCentreTypingMovesOnlyTheField) {
  Form3& d = OpenOnAPictureWiderBy(2 * 67);  // 1005 twips each side
  d.Combo1->SetText("文本模块");
  PreviewLabel& text = *d.Label6[4];
  EXPECT_EQ(text.Left(), 1005);
  EXPECT_EQ(d.Text1->text(), "201");
  const double pictureWidth = d.Picture1->WidthTwips();
  const int plainWidth = text.width();
  d.Check2->click();
  ASSERT_NE(text.width(), plainWidth);
  EXPECT_EQ(text.Left(), (pictureWidth - text.WidthTwips()) / 2);
  EXPECT_EQ(d.Text1->text(), WholeUnits(text.Left()));
  Type(d.Text3, "14");
  EXPECT_EQ(text.Left(), (pictureWidth - text.WidthTwips()) / 2);
  const double centred = text.Left();
  Type(d.Text1, "10");
  QTest::keyClick(d.Text1, '+');
  EXPECT_EQ(d.Text1->text(), "11");
  EXPECT_EQ(text.Left(), centred);
  d.Check1->click();
  EXPECT_EQ(text.Left(), 55);
}

// Clicks on the option boxes from a layout that repeats the sound.
TEST_F(DesignerTest, OptionBoxesSetTheStackingAndTheSoundMode) {
  WriteLayout({{49, "2"}});
  Form3& d = Open();
  struct Step {
    QCheckBox* box;
    std::string soundMode;
    bool repeat, repeatEnabled;
  };
  const Step steps[] = {
      {d.Check5, "0", false, false}, {d.Check5, "1", false, true},
      {d.Check6, "2", true, true},   {d.Check6, "1", false, true},
      {d.Check6, "2", true, true},   {d.Check5, "0", false, false},
  };
  for (const Step& s : steps) {
    s.box->click();
    SCOPED_TRACE(s.box->text().toStdString() + " to " + s.soundMode);
    EXPECT_EQ(d.Layout().soundMode, s.soundMode);
    EXPECT_EQ(d.Check6->isChecked(), s.repeat);
    EXPECT_EQ(d.Check6->isEnabled(), s.repeatEnabled);
    EXPECT_EQ(d.Command3->isEnabled(), s.repeatEnabled);
  }
  ASSERT_TRUE(d.Check4->isChecked());
  d.Check4->click();
  EXPECT_EQ(d.Layout().zOrder, "-2");
  d.Check4->click();
  EXPECT_EQ(d.Layout().zOrder, "-1");
}

TEST_F(DesignerTest, ChosenSoundFileIsKeptAndACancelChangesNothing) {
  WriteLayout({{48, "C:\\old.wav"}, {49, "1"}});
  Form3& d = Open();
  fakes.files.answers = {"/home/user/音乐/end of time.mp3", ""};
  QTest::mouseClick(d.Command3, Qt::LeftButton);
  EXPECT_EQ(fakes.log.calls.last(),
            "file dialog 选择文件|音频文件|*.wav;*.wma;*.mp3;*.mid");
  EXPECT_EQ(d.Layout().soundPath, Utf8ToAnsi("/home/user/音乐/end of time.mp3"));
  QTest::mouseClick(d.Command3, Qt::LeftButton);
  EXPECT_EQ(d.Layout().soundPath, Utf8ToAnsi("/home/user/音乐/end of time.mp3"));
  EXPECT_EQ(d.Layout().soundMode, "1");
}

}  // namespace
}  // namespace tavrel
