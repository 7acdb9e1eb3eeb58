// The hints of real frameless tool windows on a real X server with openbox
// (with-x.sh), read back with the X utilities as any other program sees
// them. The window's own properties could be written by anyone, so the
// window manager's doing is checked too: its stacking order, what it shows
// on another workspace, and the state it publishes when it minimizes. Where
// a frame stands is read from the windows the X server holds.
#include "platform/x11/x11_window_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

const std::string kAbove = "_NET_WM_STATE_ABOVE";
const std::string kBelow = "_NET_WM_STATE_BELOW";
const std::string kHidden = "_NET_WM_STATE_HIDDEN";
const std::string kSkipTaskbar = "_NET_WM_STATE_SKIP_TASKBAR";
const std::string kSkipPager = "_NET_WM_STATE_SKIP_PAGER";
const std::string kSticky = "_NET_WM_STATE_STICKY";
const std::string kAllDesktops = "4294967295";

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString Id(const QWidget& window) { return "0x" + QString::number(window.winId(), 16); }

// xprop's answer for `window` ("-root" or "-id N"): the properties that are
// set, by name, with their values from lines like
// "_NET_WM_STATE(ATOM) = A, B" or "_NET_CLIENT_LIST(WINDOW): window id # 0x1, 0x2".
std::map<std::string, std::vector<std::string>> Xprop(const QStringList& window,
                                                      const QStringList& names) {
  std::map<std::string, std::vector<std::string>> values;
  for (const QString& line : Output("xprop", window + names).split('\n')) {
    // Absent ones read "NAME:  not found."; values may follow on later lines.
    if (line.startsWith(' ') || !line.contains('(')) continue;
    std::vector<std::string>& items = values[line.section('(', 0, 0).toStdString()];
    const QString list =
        line.contains(" = ") ? line.section(" = ", 1) : line.section("# ", 1);
    for (const QString& item : list.split(", ", Qt::SkipEmptyParts)) {
      items.push_back(item.trimmed().toStdString());
    }
  }
  return values;
}

struct WindowProperties {
  bool managed = false;  // the window manager has taken the window over
  std::vector<std::string> states;
  std::string desktop;

  bool Has(const std::string& state) const {
    return std::find(states.begin(), states.end(), state) != states.end();
  }
};

WindowProperties ReadProperties(const QWidget& window) {
  auto values =
      Xprop({"-id", Id(window)}, {"WM_STATE", "_NET_WM_STATE", "_NET_WM_DESKTOP"});
  return {values.contains("WM_STATE"), values["_NET_WM_STATE"],
          values["_NET_WM_DESKTOP"].empty() ? "" : values["_NET_WM_DESKTOP"].front()};
}

// The window manager keeps only the states it supports (openbox has no
// sticky state: it keeps a window on every workspace by its desktop alone).
std::vector<std::string> SupportedOf(const std::vector<std::string>& states) {
  const auto supported = Xprop({"-root"}, {"_NET_SUPPORTED"})["_NET_SUPPORTED"];
  std::vector<std::string> kept;
  std::copy_if(
      states.begin(), states.end(), std::back_inserter(kept), [&](const auto& s) {
        return std::find(supported.begin(), supported.end(), s) != supported.end();
      });
  return kept;
}

// Whether the window manager stacks `upper` above `lower`.
bool StackedAbove(const QWidget& upper, const QWidget& lower) {
  const auto order =
      Xprop({"-root"}, {"_NET_CLIENT_LIST_STACKING"})["_NET_CLIENT_LIST_STACKING"];
  const auto at = [&](const QWidget& w) {
    return std::find(order.begin(), order.end(), Id(w).toStdString()) - order.begin();
  };
  return at(upper) > at(lower) && at(upper) < std::ssize(order);
}

bool Viewable(const QWidget& window) {
  return Output("xwininfo", {"-id", Id(window)}).contains("Map State: IsViewable");
}

// The window manager works on its own time: checks until `done`, for at most
// 20 s (a loaded machine is slow), and tells whether it came true.
bool Eventually(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(20000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(20);
  }
  return true;
}

class X11WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    for (QWidget* window : {&window_, &other_}) {
      window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
      window->setGeometry(100, 100, 200, 80);
    }
  }

  static void ShowAndWaitUntilManaged(QWidget& window) {
    window.show();
    EXPECT_TRUE(Eventually([&] { return ReadProperties(window).managed; }))
        << "openbox did not take window " << Id(window).toStdString() << " over:\n"
        << Output("xprop", {"-id", Id(window)}).toStdString()
        << Output("xprop", {"-root", "_NET_CLIENT_LIST"}).toStdString();
  }

  // Reads the window's properties until `done` holds for them, or the wait
  // runs out, and gives back the last reading.
  static WindowProperties WaitFor(
      const QWidget& window, const std::function<bool(const WindowProperties&)>& done) {
    WindowProperties properties;
    Eventually([&] {
      properties = ReadProperties(window);
      return done(properties);
    });
    return properties;
  }

  QWidget window_;
  QWidget other_;  // an ordinary window beside it
  X11WindowManager manager_;
};

struct HintCase {
  const char* name;
  std::function<void(WindowManager&, QWidget&)> call;
  std::vector<std::string> states;
  bool allDesktops;
};

const HintCase kHintCases[] = {
    {"SkipTaskbar",
     [](WindowManager& m, QWidget& w) { m.SkipTaskbar(w); },
     {kSkipTaskbar, kSkipPager},
     false},
    {"Topmost",
     [](WindowManager& m, QWidget& w) { m.SetZOrder(w, kTopmost); },
     {kAbove},
     false},
    {"PutOnDesktop",
     [](WindowManager& m, QWidget& w) { m.PutOnDesktop(w); },
     {kBelow, kSkipTaskbar, kSkipPager, kSticky},
     true},
};

enum class When { kBeforeShow, kAfterShow };

class X11WindowManagerHintTest
    : public X11WindowManagerTest,
      public ::testing::WithParamInterface<std::tuple<HintCase, When>> {};

TEST_P(X11WindowManagerHintTest, TheWindowManagerTakesTheHintsBeforeAndAfterShow) {
  const auto& [c, when] = GetParam();
  if (when == When::kBeforeShow) {
    c.call(manager_, window_);
    // Before the window manager has the window, the request is the property.
    const WindowProperties requested = ReadProperties(window_);
    EXPECT_THAT(requested.states, IsSupersetOf(c.states));
    if (c.allDesktops) {
      EXPECT_EQ(requested.desktop, kAllDesktops);
    }
    ShowAndWaitUntilManaged(window_);
  } else {
    ShowAndWaitUntilManaged(window_);
    const WindowProperties plain = ReadProperties(window_);
    for (const std::string& state : c.states) {
      ASSERT_FALSE(plain.Has(state)) << state;
    }
    ASSERT_NE(plain.desktop, kAllDesktops);
    c.call(manager_, window_);
  }

  const std::vector<std::string> kept = SupportedOf(c.states);
  const auto hasAll = [&](const WindowProperties& p) {
    return std::all_of(kept.begin(), kept.end(),
                       [&](const auto& s) { return p.Has(s); }) &&
           (!c.allDesktops || p.desktop == kAllDesktops);
  };
  WindowProperties properties = WaitFor(window_, hasAll);
  EXPECT_THAT(properties.states, IsSupersetOf(kept));
  if (c.allDesktops) {
    EXPECT_EQ(properties.desktop, kAllDesktops);
  }

  // Minimizing makes the window manager publish the state it holds.
  Output("xdotool", {"windowminimize", Id(window_)});
  properties = WaitFor(window_, [](const auto& p) { return p.Has(kHidden); });
  ASSERT_TRUE(properties.Has(kHidden));
  EXPECT_THAT(properties.states, IsSupersetOf(kept));
}

INSTANTIATE_TEST_SUITE_P(Hints, X11WindowManagerHintTest,
                         ::testing::Combine(::testing::ValuesIn(kHintCases),
                                            ::testing::Values(When::kBeforeShow,
                                                              When::kAfterShow)),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param).name) +
                                  (std::get<1>(testInfo.param) == When::kBeforeShow
                                       ? "BeforeShow"
                                       : "AfterShow");
                         });

TEST_F(X11WindowManagerTest, TopmostStaysAboveUntilNotTopmost) {
  ShowAndWaitUntilManaged(window_);
  ShowAndWaitUntilManaged(other_);
  ASSERT_TRUE(Eventually([&] { return StackedAbove(other_, window_); }));

  manager_.SetZOrder(window_, kTopmost);
  EXPECT_TRUE(Eventually([&] { return StackedAbove(window_, other_); }));

  manager_.SetZOrder(window_, kNotTopmost);
  EXPECT_THAT(WaitFor(window_, [](const auto& p) { return !p.Has(kAbove); }).states,
              Not(Contains(kAbove)));
  Output("xdotool", {"windowraise", Id(other_)});
  EXPECT_TRUE(Eventually([&] { return StackedAbove(other_, window_); }));
}

// Window managers drop a window's states when it is hidden; the widget and
// the editor are hidden and shown again all the time.
TEST_F(X11WindowManagerTest, StatesComeBackWhenTheWindowIsShownAgain) {
  QWidget child(&window_);  // windows have children: the widget has labels
  manager_.SkipTaskbar(window_);
  manager_.SetZOrder(window_, kTopmost);
  ShowAndWaitUntilManaged(window_);
  for (int round = 0; round < 2; ++round) {
    window_.hide();
    ASSERT_TRUE(Eventually([&] { return !Viewable(window_); }));
    ShowAndWaitUntilManaged(window_);
    auto properties = WaitFor(window_, [](const auto& p) {
      return p.Has(kAbove) && p.Has("_NET_WM_STATE_SKIP_TASKBAR");
    });
    EXPECT_TRUE(properties.Has(kAbove)) << "round " << round;
    EXPECT_TRUE(properties.Has("_NET_WM_STATE_SKIP_TASKBAR")) << "round " << round;
  }
}

TEST_F(X11WindowManagerTest, DesktopLevelStaysBelowOnEveryWorkspace) {
  ShowAndWaitUntilManaged(other_);
  ShowAndWaitUntilManaged(window_);
  ASSERT_TRUE(Eventually([&] { return StackedAbove(window_, other_); }));

  manager_.PutOnDesktop(window_);
  EXPECT_TRUE(Eventually([&] { return StackedAbove(other_, window_); }));
  Output("xdotool", {"windowraise", Id(window_)});
  Output("xdotool", {"set_desktop", "1"});
  // Once the ordinary window is gone with its workspace, the switch is done.
  ASSERT_TRUE(Eventually([&] { return !Viewable(other_); }));
  EXPECT_TRUE(Viewable(window_));
  EXPECT_TRUE(StackedAbove(other_, window_));
}

TEST_F(X11WindowManagerTest, TopmostAndDesktopLevelReplaceEachOther) {
  ShowAndWaitUntilManaged(other_);
  ShowAndWaitUntilManaged(window_);
  manager_.PutOnDesktop(window_);
  ASSERT_TRUE(Eventually([&] { return StackedAbove(other_, window_); }));

  manager_.SetZOrder(window_, kTopmost);
  EXPECT_TRUE(Eventually([&] { return StackedAbove(window_, other_); }));
  EXPECT_THAT(ReadProperties(window_).states, Not(Contains(kBelow)));

  manager_.PutOnDesktop(window_);
  EXPECT_TRUE(Eventually([&] { return StackedAbove(other_, window_); }));
  EXPECT_THAT(ReadProperties(window_).states, Not(Contains(kAbove)));
}

// Changes that must not happen leave nothing to wait for. The window
// manager handles requests in order, so once a later request to another
// window shows, the ones before it have been handled.
TEST_F(X11WindowManagerTest, OtherInsertAfterValuesChangeNothing) {
  ShowAndWaitUntilManaged(window_);
  ShowAndWaitUntilManaged(other_);
  manager_.SetZOrder(window_, kTopmost);
  ASSERT_TRUE(Eventually([&] { return StackedAbove(window_, other_); }));

  for (std::int32_t value : {0, 1, 5, -3}) {
    manager_.SetZOrder(window_, value);
    manager_.SetZOrder(other_, value);
  }
  manager_.SkipTaskbar(other_);
  const WindowProperties plain =
      WaitFor(other_, [](const auto& p) { return p.Has(kSkipTaskbar); });
  ASSERT_TRUE(plain.Has(kSkipTaskbar));

  EXPECT_THAT(plain.states, Not(Contains(kAbove)));
  EXPECT_THAT(plain.states, Not(Contains(kBelow)));
  EXPECT_TRUE(StackedAbove(window_, other_));
}

TEST_F(X11WindowManagerTest, FramedOnceTheWindowManagersFrameHoldsTheWindow) {
  EXPECT_FALSE(manager_.Framed(window_));  // hidden
  ShowAndWaitUntilManaged(window_);
  EXPECT_TRUE(Eventually([&] { return manager_.Framed(window_); }));
}

// The moment kwin exposes a window it takes over: inside a frame of 1 x 1
// pixels at 0,0, before it sizes that frame and moves it to its place.
TEST_F(X11WindowManagerTest, NotFramedWhileTheFrameIsSmallerThanTheWindow) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t root =
      xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // Both windows out of openbox's hands, so that nothing else moves them.
  window_.setWindowFlags(window_.windowFlags() | Qt::X11BypassWindowManagerHint);
  window_.show();
  ASSERT_TRUE(Eventually([&] { return Viewable(window_); }));
  const auto window = static_cast<xcb_window_t>(window_.winId());
  const xcb_window_t frame = xcb_generate_id(connection);
  const std::uint32_t overrideRedirect = 1;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, frame, root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
  xcb_map_window(connection, frame);
  xcb_reparent_window(connection, window, frame, 0, 0);
  xcb_flush(connection);

  // The requests go before the queries on the same connection.
  EXPECT_FALSE(manager_.Framed(window_));

  const std::array<std::uint32_t, 4> placed = {100, 100, 200, 80};
  xcb_configure_window(connection, frame,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                           XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       placed.data());
  xcb_flush(connection);
  EXPECT_TRUE(manager_.Framed(window_));
  EXPECT_EQ(manager_.FrameRect(window_), std::optional<QRect>(QRect(100, 100, 200, 80)));

  xcb_reparent_window(connection, window, root, 100, 100);
  xcb_destroy_window(connection, frame);
  xcb_flush(connection);
}

}  // namespace
}  // namespace tavrel
