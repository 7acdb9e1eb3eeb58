#include <QMenu>
#include <QTimer>

#include "core/encoding.h"
#include "designer_fixture.h"

namespace tavrel {
namespace {

using test::DesignerTest;

// The real widget opens the designer from its menu, a module is moved with
// "+", and the close box hands the screen back without writing anything.
TEST_F(DesignerTest, MenuOpensItAtTheWidgetsPlaceAndTheCloseBoxDropsTheEdits) {
  Form1& w = LoadWidget();
  const std::string layoutBefore = dir.Read("Setting.ini");
  QTimer::singleShot(0, w.menu, [&w] {
    w.menu->setActiveAction(w.Back);
    QTest::keyClick(w.menu, Qt::Key_Return);
  });
  QTest::mousePress(w.Label2, Qt::RightButton);
  Form3* d = w.LoadedDesigner();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(QPointF(d->Left(), d->Top()), QPointF(w.Left(), w.Top()));
  EXPECT_EQ(d->Text1->text(), "36");  // days module at 180 twips
  QTest::keyClick(d->Text1, '+');
  EXPECT_EQ(d->Label6[0]->Left(), 185);

  d->Move(3000, 2000);
  // A changed event shows on the widget: its activation runs again.
  WriteEvent(Utf8ToAnsi("生日"), "2027-01-01   00:00:00");
  const std::string eventBefore = dir.Read("Time.ini");
  d->close();
  DeleteUnloadedWindows();
  EXPECT_EQ(w.LoadedDesigner(), nullptr);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QPointF(w.Left(), w.Top()), QPointF(3000, 2000));
  EXPECT_EQ(w.Label1[4]->text(), "生日");
  EXPECT_EQ(dir.Read("Setting.ini"), layoutBefore);
  EXPECT_EQ(dir.Read("Time.ini"), eventBefore);

  // The next opening starts from the files again.
  w.Back_Click();
  ASSERT_NE(w.LoadedDesigner(), nullptr);
  EXPECT_EQ(w.LoadedDesigner()->Label6[0]->Left(), 180);
}

TEST_F(DesignerTest, EditorHotspotOpensItInTheEditorsPlaceAndItClosesToTheWidget) {
  Form1& w = LoadWidget();
  w.Event_Click();
  Form2* editor = w.LoadedEditor();
  ASSERT_NE(editor, nullptr);
  editor->Move(2400, 1200);
  editor->Text1->setText("未保存");
  QTest::mouseClick(editor->Label1, Qt::LeftButton);
  Form3* d = w.LoadedDesigner();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(QPointF(d->Left(), d->Top()), QPointF(2400, 1200));
  d->close();
  DeleteUnloadedWindows();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QPointF(w.Left(), w.Top()), QPointF(2400, 1200));
  ASSERT_EQ(w.LoadedEditor(), editor);  // still loaded, hidden, as it was
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->Text1->text(), "未保存");
}

}  // namespace
}  // namespace tavrel
