#include "forms/twips_window.h"

#include <QEvent>
#include <QMoveEvent>
#include <QWindow>
#include <utility>

#include "core/twips.h"

namespace tavrel {
namespace {

// Runs `exposed` whenever the window it watches shows on the screen.
class ExposeWatch final : public QObject {
  Q_OBJECT

 public:
  ExposeWatch(QWindow& window, std::function<void()> exposed)
      : QObject(&window), exposed_(std::move(exposed)) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      exposed_();
    }
    return false;
  }

 private:
  std::function<void()> exposed_;
};

}  // namespace

TwipsWindow::TwipsWindow(FrameQuery frames, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), frames_(std::move(frames)) {}

void TwipsWindow::Move(double left, double top) {
  left_ = left;
  top_ = top;
  move(ToPixels(left_), ToPixels(top_));
}

void TwipsWindow::ShowAt(double left, double top) {
  asked_ = Point{left, top};
  placed_.reset();
  Move(left, top);
  show();
}

void TwipsWindow::showEvent(QShowEvent* event) {
  // The native window exists, and is not yet on the screen: its first
  // exposure is seen.
  settled_ = false;
  if (!exposeWatch_)
    exposeWatch_ = new ExposeWatch(*windowHandle(), [this] { Exposed(); });
  QWidget::showEvent(event);
}

void TwipsWindow::Exposed() {
  // Exposed before the window manager put its frame in place: a later
  // expose, once the frame shows the window, tells where it stands.
  if (settled_ || !frames_.framed(*this)) return;
  const std::optional<QRect> frame = FrameRect();
  if (!frame) return;
  settled_ = true;
  FrameSettled(*frame);
}

void TwipsWindow::FrameSettled(const QRect& frame) {
  if (!asked_ || placed_) return;
  const PixelPoint wanted =
      FrameOnScreen(*asked_, frame.width(), frame.height(), ScreensTwips());
  const QPoint to(wanted.x, wanted.y);
  if (frame.topLeft() != to) move(pos() + to - frame.topLeft());
  placed_ = wanted;
}

QPointF TwipsWindow::HandBackPlace() {
  const std::optional<QRect> frame = placed_ ? FrameRect() : std::nullopt;
  if (!frame) return QPointF(Left(), Top());
  const Point back = tavrel::HandBackPlace(*asked_, *placed_, {frame->x(), frame->y()});
  return QPointF(back.x, back.y);
}

void TwipsWindow::SyncPlace() {
  const std::optional<QRect> frame = FrameRect();
  if (frame && frame->topLeft() != QPoint(ToPixels(left_), ToPixels(top_))) {
    left_ = ToTwips(frame->x());
    top_ = ToTwips(frame->y());
  }
}

std::vector<Rect> TwipsWindow::ScreensTwips() const {
  std::vector<Rect> screens;
  for (const QRectF& s : frames_.screens()) {
    screens.push_back({s.x(), s.y(), s.width(), s.height()});
  }
  return screens;
}

void TwipsWindow::moveEvent(QMoveEvent* event) {
  // Keep our own twips, fractions included, unless the window really went
  // somewhere else. Where the window system tells where the window stands,
  // it is asked when the place matters (SyncPlace, HandBackPlace): while a
  // window manager frames a re-shown tool window, Qt reports it at 0,0 now
  // and then.
  const QPoint ours(ToPixels(left_), ToPixels(top_));
  if (isVisible() && event->pos() != ours && !FrameRect()) {
    left_ = ToTwips(event->pos().x());
    top_ = ToTwips(event->pos().y());
  }
  QWidget::moveEvent(event);
}

}  // namespace tavrel

#include "twips_window.moc"
