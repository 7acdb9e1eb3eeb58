// A top-level window placed in twips. It keeps the twips it was given,
// fractions included, and shows at the nearest pixel; the place is the
// frame's top-left, as the window manager reports it. A window opened in
// another's place stands wholly on that place's screen, and hands the place
// back moved only as far as the user moved it.
#pragma once

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/screen_placement.h"

namespace tavrel {

// What the window system tells of a window's frame, and the screens,
// handed in by the window from its services: the forms stand beside the
// platform, not on it.
struct FrameQuery {
  // Where a shown window's frame (title bar and borders included) stands, in
  // the pixels of Qt's coordinates; nothing where the window system cannot
  // tell.
  std::function<std::optional<QRect>(QWidget&)> frameRect;
  // Whether the window manager has put a shown window's frame in its place
  // yet: until then frameRect tells where it passes through.
  std::function<bool(QWidget&)> framed;
  // Every screen, in twips.
  std::function<QList<QRectF>()> screens;

  // From the window manager and screens services, or anything that answers
  // as they do.
  template <typename Windows, typename Screens>
  static FrameQuery Of(Windows& windows, const Screens& screens) {
    return {[&windows](QWidget& w) { return windows.FrameRect(w); },
            [&windows](QWidget& w) { return windows.Framed(w); },
            [&screens] { return screens.GeometriesTwips(); }};
  }
};

class TwipsWindow : public QWidget {
  Q_OBJECT

 public:
  TwipsWindow(FrameQuery frames, Qt::WindowFlags flags);

  double Left() const { return left_; }
  double Top() const { return top_; }
  void Move(double left, double top);

  // Shows the window with its frame's top-left at `left`, `top` (twips),
  // moved, once the window manager has framed it, only as far as it takes
  // to have the whole frame on the screen that holds that place.
  void ShowAt(double left, double top);
  // The place ShowAt was given, moved as far as the user has moved the
  // window since; where the window system does not tell where frames stand,
  // the window's own place.
  QPointF HandBackPlace();
  // Takes the place where the window system says the shown window stands,
  // when it can tell and the place differs from ours.
  void SyncPlace();

 protected:
  // Runs once after each show, when the window manager has framed the
  // window and the window system tells where its `frame` stands: the frame
  // of a window shown by ShowAt goes wholly onto the screen.
  virtual void FrameSettled(const QRect& frame);
  // Every screen, in twips.
  std::vector<Rect> ScreensTwips() const;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Exposed();
  std::optional<QRect> FrameRect() { return frames_.frameRect(*this); }

  FrameQuery frames_;
  double left_ = 0;
  double top_ = 0;
  // Whether FrameSettled ran for this showing.
  bool settled_ = false;
  // The place ShowAt was given, and where the frame was put for it (pixels),
  // once it was.
  std::optional<Point> asked_;
  std::optional<PixelPoint> placed_;
  QPointer<QObject> exposeWatch_;
};

}  // namespace tavrel
