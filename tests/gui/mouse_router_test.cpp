// The one mouse contract of the face and the designer's preview.
#include "forms/mouse_router.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QWidget>

namespace tavrel {
namespace {

// Records every mouse event that reaches it.
class Below final : public QWidget {
 public:
  QStringList seen;

 protected:
  void mousePressEvent(QMouseEvent*) override { seen << "press"; }
  void mouseMoveEvent(QMouseEvent*) override { seen << "move"; }
  void mouseReleaseEvent(QMouseEvent*) override { seen << "release"; }
  void mouseDoubleClickEvent(QMouseEvent*) override { seen << "double"; }
};

struct Routed {
  Below parent;
  QWidget* control = new QWidget(&parent);
  QStringList calls;

  explicit Routed(bool withUp) {
    control->setGeometry(0, 0, 100, 100);
    auto record = [this](const char* what) {
      return [this, what](int buttons, double x, double y) {
        calls << QStringLiteral("%1 %2 %3 %4")
                     .arg(QLatin1String(what))
                     .arg(buttons)
                     .arg(x)
                     .arg(y);
      };
    };
    MouseHandlers handlers{record("down"), record("move"), record("up"),
                           [this] { calls << QStringLiteral("double"); }};
    if (!withUp) handlers.up = nullptr;
    MouseRouter::Route(*control, std::move(handlers));
  }

  void Send(QEvent::Type type, QPointF pixels, Qt::MouseButton button,
            Qt::MouseButtons buttons) {
    QMouseEvent event(type, pixels, control->mapToGlobal(pixels), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &event);
  }
};

TEST(MouseRouter, HandsOnButtonsAsOneTwoFourAndPlacesInTwips) {
  struct Case {
    const char* name;
    QEvent::Type type;
    QPointF pixels;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    QStringList calls;
  };
  const Case cases[] = {
      {"left press",
       QEvent::MouseButtonPress,
       {3, 4},
       Qt::LeftButton,
       Qt::LeftButton,
       {"down 1 45 60"}},
      {"right press",
       QEvent::MouseButtonPress,
       {3, 4},
       Qt::RightButton,
       Qt::RightButton,
       {"down 2 45 60"}},
      {"middle press, left held",
       QEvent::MouseButtonPress,
       {0, 0},
       Qt::MiddleButton,
       Qt::LeftButton | Qt::MiddleButton,
       {"down 4 0 0"}},
      {"fractional pixels",
       QEvent::MouseButtonPress,
       {10.5, 0.2},
       Qt::LeftButton,
       Qt::LeftButton,
       {"down 1 157.5 3"}},
      {"move, left and right held",
       QEvent::MouseMove,
       {7, 1},
       Qt::NoButton,
       Qt::LeftButton | Qt::RightButton,
       {"move 3 105 15"}},
      {"release",
       QEvent::MouseButtonRelease,
       {2, 2},
       Qt::RightButton,
       Qt::NoButton,
       {"up 2 30 30"}},
      // The second press of a double-click is a press, then the double-click.
      {"double-click",
       QEvent::MouseButtonDblClick,
       {1, 1},
       Qt::LeftButton,
       Qt::LeftButton,
       {"down 1 15 15", "double"}},
  };
  for (const Case& c : cases) {
    Routed routed(true);
    routed.Send(c.type, c.pixels, c.button, c.buttons);
    EXPECT_EQ(routed.calls, c.calls) << c.name;
    // The control keeps its mouse: nothing reaches the widget below it.
    EXPECT_EQ(routed.parent.seen, QStringList()) << c.name;
  }
}

TEST(MouseRouter, AnUnsetHandlerStillKeepsTheMouse) {
  Routed routed(false);
  routed.Send(QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(routed.calls, QStringList());
  EXPECT_EQ(routed.parent.seen, QStringList());

  // Unrouted, the same release would have gone on to the widget below.
  Below parent;
  auto* control = new QWidget(&parent);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2),
                      control->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(control, &release);
  EXPECT_EQ(parent.seen, QStringList{"release"});
}

}  // namespace
}  // namespace tavrel
