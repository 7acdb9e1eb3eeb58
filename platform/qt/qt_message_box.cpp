#include "platform/qt/qt_message_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>
#include <QWindow>

#include "platform/window_manager.h"

namespace tavrel {
namespace {

// Room beside the title in a title bar, in lines of text: the window
// manager's icon and buttons, whose sizes follow its font.
constexpr int kTitleBarExtraLines = 8;
// How often, and how many times at most, a box whose frame is not known yet
// is centred again.
constexpr int kFrameLateMs = 100;
constexpr int kFrameLateTicks = 30;
// Height of the frame the window manager adds, in lines of text: a title
// bar, whose size follows its font, and the borders.
constexpr int kFrameLines = 3;

class Box final : public QMessageBox {
  Q_OBJECT

 public:
  Box(QWidget* parent, WindowManager& windows) : QMessageBox(parent), windows_(windows) {
    // Above every other window from the start, so that no window of ours
    // (the editor is kept above) or of another program covers it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    FitOnScreen();
    // Centred as near as the frame, still unknown, allows.
    move(Area().center() - QPoint(width() / 2, height() / 2));
    if (!watching_ && windowHandle() != nullptr) {
      windowHandle()->installEventFilter(this);
      watching_ = true;
    }
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Once the window manager has framed it, the frame is centred, and the
    // box raised with the focus. Some window managers (kwin, on X11 and in
    // Wayland sessions) report the frame of a dialog only some time after
    // its first paint: until its title bar is known, it is centred again.
    if (event->type() == QEvent::Expose && windowHandle()->isExposed() && !fronted_) {
      fronted_ = true;
      windows_.BringToFront(*this);
      if (!CentreFrame()) {
        connect(&late_, &QTimer::timeout, this, [this] {
          if (CentreFrame() || ++lateTicks_ >= kFrameLateTicks) late_.stop();
        });
        late_.start(kFrameLateMs);
      }
    }
    return QMessageBox::eventFilter(watched, event);
  }

 private:
  // Centres the frame as the window manager reports it; whether that frame
  // already holds a title bar.
  bool CentreFrame() {
    const std::optional<QRect> frame = windows_.FrameRect(*this);
    if (!frame) return false;
    const QPoint wanted =
        Area().center() - QPoint(frame->width() / 2, frame->height() / 2);
    if (frame->topLeft() != wanted) windows_.MoveFrame(*this, wanted);
    return frame->height() > height();
  }

  // Qt wraps a long text to fit the screen's width, but not its height:
  // lines are left out from the end, and a single line too tall for the
  // screen is shortened, until the box and its frame fit. A word too long
  // for any line (Qt makes the box as wide as a small screen for it) is cut
  // at the screen's edge. The title bar and the button stay reachable.
  void FitOnScreen() {
    const QRect area = Area();
    const int border = fontMetrics().height();
    const int room = area.height() - kFrameLines * border;
    QString whole = text();
    while (height() > room && whole.size() > 1) {
      const qsizetype lastBreak = whole.lastIndexOf(QLatin1Char('\n'));
      whole.truncate(lastBreak > 0 ? lastBreak : whole.size() / 2);
      setText(whole + QStringLiteral("\n……"));
    }
    if (width() > area.width() - border) setFixedWidth(area.width() - border);
  }

  // The owner's screen, even when the owner is hidden behind another of our
  // windows or was never shown.
  QRect Area() const {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : geometry();
  }

  WindowManager& windows_;
  bool watching_ = false;
  bool fronted_ = false;
  QTimer late_;
  int lateTicks_ = 0;
};

}  // namespace

MessageAnswer QtMessageBox::Show(QWidget* parent, const QString& text,
                                 MessageButtons buttons, const QString& title) {
  // A box that comes while another waits for the user (the sound's problem
  // during "Time's UP!", or the other way round) is the one that must be
  // answered first, so it belongs to the waiting box and stands in front of
  // it. One asked for without a window belongs to the active one, so that
  // it is a dialog of the program, not a window of its own.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == nullptr) owner = parent ? parent : QApplication::activeWindow();
  Box box(owner, windows_);
  box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tavrel") : title);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(QMessageBox::NoIcon);
  const bool yesNoCancel = buttons == MessageButtons::YesNoCancel;
  const QMessageBox::StandardButton fallback =
      yesNoCancel ? QMessageBox::Cancel : QMessageBox::Ok;
  if (yesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  }
  // QMessageBox fits its width to the text alone: a row as wide as the
  // title and the title bar's buttons keeps a short text's box from cutting
  // its own title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    const QFontMetrics metrics(box.font());
    grid->addItem(new QSpacerItem(metrics.horizontalAdvance(box.windowTitle()) +
                                      kTitleBarExtraLines * metrics.height(),
                                  0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Esc and the close box answer with the fallback.
  box.setEscapeButton(fallback);
  // The focus goes back where it was, or to the box's owner where no window
  // of ours had it, as closing a box does elsewhere: otherwise the window
  // manager may leave no window active, and Esc on the face or typing in
  // the editor would do nothing until a click.
  QPointer<QWidget> before = QApplication::activeWindow();
  if (!before && owner) before = owner->window();
  box.exec();
  if (before && before->isVisible()) windows_.Activate(*before);

  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    default:
      return yesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
  }
}

}  // namespace tavrel

#include "qt_message_box.moc"
