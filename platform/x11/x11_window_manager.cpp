#include "platform/x11/x11_window_manager.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace tavrel {
namespace {

enum class StateAction : std::uint32_t { kRemove = 0, kAdd = 1 };
// Tells the window manager that a normal application asks.
constexpr std::uint32_t kSourceApplication = 1;
// Tells it that the user asks, through a pager or taskbar: a request that
// focus-stealing prevention lets through.
constexpr std::uint32_t kSourcePager = 2;
constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;

struct FreeDeleter {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

// One top-level window as the X server knows it. A mapped window belongs to
// the window manager, which changes its state on request; before mapping
// the properties are ours to set, and the window manager reads them when it
// takes the window over.
class X11Window {
 public:
  static std::optional<X11Window> Of(QWidget& widget) {
    // Other platforms may offer the X11 interface too (offscreen does, for
    // GLX), but their windows are no X windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return std::nullopt;
    return X11Window(x11->connection(), static_cast<xcb_window_t>(widget.winId()),
                     widget.isVisible());
  }

  void ChangeState(StateAction action, std::initializer_list<const char*> names) {
    const xcb_atom_t state = Atom("_NET_WM_STATE");
    std::vector<xcb_atom_t> atoms;
    for (const char* name : names) atoms.push_back(Atom(name));
    if (mapped_) {
      for (xcb_atom_t atom : atoms) {
        SendToRoot(state,
                   {static_cast<std::uint32_t>(action), atom, 0, kSourceApplication, 0});
      }
    } else {
      std::vector<xcb_atom_t> current = StateProperty(state);
      for (xcb_atom_t atom : atoms) {
        std::erase(current, atom);
        if (action == StateAction::kAdd) current.push_back(atom);
      }
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, state,
                          XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(current.size()),
                          current.data());
    }
    xcb_flush(connection_);
  }

  void SetDesktop(std::uint32_t desktop) {
    const xcb_atom_t property = Atom("_NET_WM_DESKTOP");
    if (mapped_) {
      SendToRoot(property, {desktop, kSourceApplication, 0, 0, 0});
    } else {
      xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, property,
                          XCB_ATOM_CARDINAL, 32, 1, &desktop);
    }
    xcb_flush(connection_);
  }

  // _NET_MOVERESIZE_WINDOW with static gravity: x and y are the window's
  // own top-left, which window managers read alike (north-west gravity,
  // meant for the frame's, some read as the window's too); flags 0x100 |
  // 0x200 say that only x and y are given.
  void MoveFrame(std::int32_t x, std::int32_t y) {
    constexpr std::uint32_t kStatic = 10;
    constexpr std::uint32_t kXAndY = (1U << 8) | (1U << 9);
    const std::array<std::uint32_t, 4> extents = FrameExtents();
    SendToRoot(
        Atom("_NET_MOVERESIZE_WINDOW"),
        {kStatic | kXAndY | (kSourcePager << 12),
         static_cast<std::uint32_t>(x + static_cast<std::int32_t>(extents[0])),
         static_cast<std::uint32_t>(y + static_cast<std::int32_t>(extents[2])), 0, 0});
    xcb_flush(connection_);
  }

  void Activate() {
    SendToRoot(Atom("_NET_ACTIVE_WINDOW"), {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0});
    xcb_flush(connection_);
  }

  // The frame's rectangle in the X server's pixels: the window's own place
  // on its root, widened by the borders the window manager says it drew.
  std::optional<QRect> Frame() {
    ReplyPtr<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(
        connection_, xcb_get_geometry(connection_, window_), nullptr));
    if (!size) return std::nullopt;
    ReplyPtr<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window_, size->root, 0, 0),
        nullptr));
    if (!place) return std::nullopt;
    const std::array<std::uint32_t, 4> extents = FrameExtents();
    const int left = static_cast<int>(extents[0]);
    const int top = static_cast<int>(extents[2]);
    return QRect(place->dst_x - left, place->dst_y - top,
                 size->width + left + static_cast<int>(extents[1]),
                 size->height + top + static_cast<int>(extents[3]));
  }

  // Whether the frame holds the whole window: the window's top-level
  // ancestor, a child of the root, is the window manager's frame (or the
  // window itself, unframed).
  bool InsideFrame() {
    ReplyPtr<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(
        connection_, xcb_get_geometry(connection_, window_), nullptr));
    if (!size) return false;
    xcb_window_t frame = window_;
    for (;;) {
      ReplyPtr<xcb_query_tree_reply_t> tree(
          xcb_query_tree_reply(connection_, xcb_query_tree(connection_, frame), nullptr));
      if (!tree) return false;
      if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
      frame = tree->parent;
    }
    if (frame == window_) return true;
    ReplyPtr<xcb_get_geometry_reply_t> outer(xcb_get_geometry_reply(
        connection_, xcb_get_geometry(connection_, frame), nullptr));
    ReplyPtr<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window_, size->root, 0, 0),
        nullptr));
    if (!outer || !place) return false;
    const QRect inside(outer->x + outer->border_width, outer->y + outer->border_width,
                       outer->width, outer->height);
    return inside.contains(QRect(place->dst_x, place->dst_y, size->width, size->height));
  }

 private:
  // Left, right, top, bottom: the borders the window manager says it drew.
  std::array<std::uint32_t, 4> FrameExtents() {
    std::array<std::uint32_t, 4> extents{};
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window_, Atom("_NET_FRAME_EXTENTS"),
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (reply && reply->format == 32 &&
        xcb_get_property_value_length(reply.get()) == 16) {
      const auto* values =
          static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
      std::copy(values, values + 4, extents.begin());
    }
    return extents;
  }

  X11Window(xcb_connection_t* connection, xcb_window_t window, bool mapped)
      : connection_(connection), window_(window), mapped_(mapped) {}

  xcb_atom_t Atom(const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, length, name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  std::vector<xcb_atom_t> StateProperty(xcb_atom_t state) {
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window_, state, XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* atoms =
        static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {atoms, atoms + xcb_get_property_value_length(reply.get()) / 4};
  }

  // The root window of the window's own screen, where the window manager
  // listens for client messages.
  xcb_window_t Root() {
    ReplyPtr<xcb_query_tree_reply_t> reply(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window_), nullptr));
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
  }

  void SendToRoot(xcb_atom_t type, const std::array<std::uint32_t, 5>& data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window_;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(
        connection_, 0, Root(),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
  }

  xcb_connection_t* connection_;
  xcb_window_t window_;
  bool mapped_;
};

// A window manager drops a window's states when the window is hidden, and
// Qt sets only its own when it is shown again: the keeper asks for ours again
// each time the window is shown, once Qt has mapped it.
class StateKeeper final : public QObject {
  Q_OBJECT

 public:
  using Step = std::function<void(QWidget&)>;

  static void Remember(QWidget& window, Step step) {
    StateKeeper* keeper = nullptr;
    for (QObject* child : window.children()) {
      if (auto* found = qobject_cast<StateKeeper*>(child)) keeper = found;
    }
    if (keeper == nullptr) keeper = new StateKeeper(window);
    keeper->steps_.push_back(std::move(step));
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      // The show event comes before the map; the requests must follow it.
      QPointer<QWidget> window = static_cast<QWidget*>(watched);
      QMetaObject::invokeMethod(
          this,
          [this, window] {
            if (window && window->isVisible()) {
              for (const Step& step : steps_) step(*window);
            }
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  explicit StateKeeper(QWidget& window) : QObject(&window) {
    window.installEventFilter(this);
  }

  std::vector<Step> steps_;
};

void ApplySkipTaskbar(QWidget& window) {
  if (auto x11 = X11Window::Of(window)) {
    x11->ChangeState(StateAction::kAdd,
                     {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
  }
}

void ApplyZOrder(QWidget& window, std::int32_t insertAfter) {
  if (auto x11 = X11Window::Of(window)) {
    if (insertAfter == kTopmost) {
      x11->ChangeState(StateAction::kRemove, {"_NET_WM_STATE_BELOW"});
      x11->ChangeState(StateAction::kAdd, {"_NET_WM_STATE_ABOVE"});
    } else {
      x11->ChangeState(StateAction::kRemove, {"_NET_WM_STATE_ABOVE"});
    }
  }
}

void ApplyEveryWorkspace(QWidget& window) {
  if (auto x11 = X11Window::Of(window)) {
    x11->ChangeState(StateAction::kAdd, {"_NET_WM_STATE_STICKY"});
    x11->SetDesktop(kAllDesktops);
  }
}

void ApplyDesktopLevel(QWidget& window) {
  if (auto x11 = X11Window::Of(window)) {
    x11->ChangeState(StateAction::kRemove, {"_NET_WM_STATE_ABOVE"});
    x11->ChangeState(StateAction::kAdd,
                     {"_NET_WM_STATE_BELOW", "_NET_WM_STATE_SKIP_TASKBAR",
                      "_NET_WM_STATE_SKIP_PAGER"});
  }
  ApplyEveryWorkspace(window);
}

}  // namespace

void X11WindowManager::SkipTaskbar(QWidget& window) {
  ApplySkipTaskbar(window);
  StateKeeper::Remember(window, ApplySkipTaskbar);
}

void X11WindowManager::SetZOrder(QWidget& window, std::int32_t insertAfter) {
  if (insertAfter != kTopmost && insertAfter != kNotTopmost) return;
  ApplyZOrder(window, insertAfter);
  StateKeeper::Remember(window,
                        [insertAfter](QWidget& w) { ApplyZOrder(w, insertAfter); });
}

void X11WindowManager::PutOnDesktop(QWidget& window) {
  ApplyDesktopLevel(window);
  StateKeeper::Remember(window, ApplyDesktopLevel);
}

void X11WindowManager::ShowOnEveryWorkspace(QWidget& window) {
  ApplyEveryWorkspace(window);
  StateKeeper::Remember(window, ApplyEveryWorkspace);
}

void X11WindowManager::BringToFront(QWidget& window) {
  if (!window.isVisible()) return;
  if (auto x11 = X11Window::Of(window)) {
    x11->ChangeState(StateAction::kRemove, {"_NET_WM_STATE_BELOW"});
    x11->ChangeState(StateAction::kAdd, {"_NET_WM_STATE_ABOVE"});
    x11->Activate();
  }
}

void X11WindowManager::Activate(QWidget& window) {
  if (!window.isVisible()) return;
  if (auto x11 = X11Window::Of(window)) x11->Activate();
}

std::optional<QRect> X11WindowManager::FrameRect(QWidget& window) {
  if (!window.isVisible()) return std::nullopt;
  auto x11 = X11Window::Of(window);
  if (!x11) return std::nullopt;
  auto frame = x11->Frame();
  if (!frame) return std::nullopt;
  // Qt's coordinates are the X server's divided by the scale factor.
  const double ratio = window.devicePixelRatioF();
  return QRect(qRound(frame->x() / ratio), qRound(frame->y() / ratio),
               qRound(frame->width() / ratio), qRound(frame->height() / ratio));
}

bool X11WindowManager::Framed(QWidget& window) {
  if (!window.isVisible()) return false;
  auto x11 = X11Window::Of(window);
  return !x11 || x11->InsideFrame();
}

void X11WindowManager::MoveFrame(QWidget& window, QPoint place) {
  if (!window.isVisible()) return;
  if (auto x11 = X11Window::Of(window)) {
    const double ratio = window.devicePixelRatioF();
    x11->MoveFrame(qRound(place.x() * ratio), qRound(place.y() * ratio));
  }
}

}  // namespace tavrel

#include "x11_window_manager.moc"
