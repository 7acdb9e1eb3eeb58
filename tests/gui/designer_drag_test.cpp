#include <QApplication>
#include <QMouseEvent>
#include <filesystem>

#include "../core/test_files.h"
#include "designer_fixture.h"

namespace tavrel {
namespace {

using test::DesignerTest;

// A mouse event with the buttons held, as the window system sends it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint pixels, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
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
  const double centred = std::nan("");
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
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_EQ(d.DragAnchor, QPointF(45, 60));
    const double centredLeft = label.Left();
    d.Label6_MouseMove(c.module, c.buttons, 152, 103);
    const double left = std::isnan(c.place.x()) ? centredLeft : c.place.x();
    EXPECT_EQ(Place(label), QPointF(left, c.place.y()));
    EXPECT_EQ(d.Text1->text(), c.x.isEmpty() ? WholeUnits(centredLeft) : c.x);
    EXPECT_EQ(d.Text2->text(), c.y);
  }

  // Real moves reach the pressed module only, not the picture under it.
  Form3& d = Open();
  const QPointF picture = Place(*d.Picture1);
  QTest::mousePress(d.Label6[1], Qt::LeftButton, {}, QPoint(3, 4));
  SendMouse(d.Label6[1], QEvent::MouseMove, {10, 2}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Place(*d.Label6[1]), QPointF(2355, 975));
  EXPECT_EQ(Place(*d.Picture1), picture);
  EXPECT_EQ(d.Text1->text(), "471");
}

TEST_F(DesignerTest, PictureAndFrameDragsShareTheAnchorAndMoveNoModule) {
  Form3& d = Open();
  QPointF modules[kModuleCount];
  for (int m = 0; m < kModuleCount; ++m) modules[m] = Place(*d.Label6[m]);
  const QPointF start = Place(*d.Picture1);

  // Pressed 150, 150 twips into the picture, moved 10 and 5 pixels further.
  SendMouse(d.Picture1, QEvent::MouseButtonPress, {10, 10}, Qt::RightButton,
            Qt::RightButton);
  EXPECT_EQ(d.DragAnchor, QPointF(150, 150));
  SendMouse(d.Picture1, QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(Place(*d.Picture1), start);
  SendMouse(d.Picture1, QEvent::MouseMove, {20, 15}, Qt::NoButton,
            Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(Place(*d.Picture1), start);
  SendMouse(d.Picture1, QEvent::MouseMove, {20, 15}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Place(*d.Picture1), start + QPointF(150, 75));

  // Dragged wholly out of view, it comes back by the frame: pressed at
  // 1500, 1500 twips in the frame, it follows the pointer from there.
  d.Picture1->SetLeft(-6000);
  d.Picture1->SetTop(5000);
  SendMouse(d.Frame1, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton,
            Qt::LeftButton);
  EXPECT_EQ(d.DragAnchor, QPointF(7500, -3500));
  SendMouse(d.Frame1, QEvent::MouseMove, {120, 90}, Qt::NoButton, Qt::MiddleButton);
  EXPECT_EQ(Place(*d.Picture1), QPointF(-6000, 5000));
  SendMouse(d.Frame1, QEvent::MouseMove, {120, 90}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(Place(*d.Picture1), QPointF(-5700, 4850));

  for (int m = 0; m < kModuleCount; ++m) EXPECT_EQ(Place(*d.Label6[m]), modules[m]) << m;
  EXPECT_EQ(d.Text1->text(), "36");
  EXPECT_EQ(d.Text2->text(), "129");
}

TEST_F(DesignerTest, DoubleClickReloadsThePictureFromTheProgramFolder) {
  Form3& d = Open();
  d.Picture1->SetLeft(300);
  const QPointF days = Place(*d.Label6[0]);
  // Started from another folder that holds a picture of its own.
  test::TempDir elsewhere;
  QImage other(70, 60, QImage::Format_RGB32);
  other.fill(Qt::red);
  ASSERT_TRUE(
      other.save(QString::fromStdString((elsewhere.path() / "back.bmp").string())));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  WritePicture(50, 40);
  QTest::mouseDClick(d.Picture1, Qt::LeftButton, {}, QPoint(1, 1));
  std::filesystem::current_path(before);
  EXPECT_EQ(d.Picture1->size(), QSize(50, 40));
  EXPECT_EQ(d.Picture1->pixmap().toImage().pixelColor(0, 0), QColor(Qt::darkBlue));
  EXPECT_EQ(d.Picture1->Left(), 300);
  EXPECT_EQ(Place(*d.Label6[0]), days);
  EXPECT_EQ(d.Label5->text(), "已刷新背景图片");
  EXPECT_TRUE(fakes.messages.texts.isEmpty());

  // Without a picture to load, the preview keeps its own and says why.
  std::filesystem::remove(dir.path() / "back.bmp");
  QTest::mousePress(d.Label6[2], Qt::LeftButton);
  QTest::mouseDClick(d.Picture1, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(d.Picture1->size(), QSize(50, 40));
  EXPECT_EQ(d.Label5->text(), "选择的目标:分钟模块");
  ASSERT_EQ(fakes.messages.texts.size(), 1);
  EXPECT_TRUE(fakes.messages.texts[0].contains("back.bmp"));
}

}  // namespace
}  // namespace tavrel
