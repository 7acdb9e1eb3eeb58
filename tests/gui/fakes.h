// Test stand-ins for the widget's services: a clock the test sets, message
// boxes and file dialogs answered in advance, and recorders for the player,
// the window manager, the script opener and the process starter. Every call lands in one
// shared log, so a test can check the order of what happened.
#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <optional>

#include "core/twips.h"
#include "platform/clock.h"
#include "platform/file_dialog.h"
#include "platform/font_list.h"
#include "platform/media_player.h"
#include "platform/message_box.h"
#include "platform/process_starter.h"
#include "platform/screens.h"
#include "platform/script_opener.h"
#include "platform/window_manager.h"
#include "platform/window_services.h"

namespace tavrel::test {

struct Log {
  QStringList calls;
};

class FakeClock final : public Clock {
 public:
  TimePoint Now() const override { return now; }
  void Advance(std::chrono::milliseconds by) { now += by; }
  TimePoint now{};
};

class ScriptedMessageBox final : public MessageBox {
 public:
  explicit ScriptedMessageBox(Log& log) : log_(log) {}
  MessageAnswer Show(QWidget*, const QString& text, MessageButtons buttons,
                     const QString& title) override {
    texts.append(text);
    titles.append(title);
    log_.calls.append(QStringLiteral("message ") + text);
    if (!answers.empty()) {
      MessageAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
  }
  std::deque<MessageAnswer> answers;
  QStringList texts;
  QStringList titles;

 private:
  Log& log_;
};

class RecordingPlayer final : public MediaPlayer {
 public:
  explicit RecordingPlayer(Log& log) : log_(log) {}
  void SetLoop(bool on) override {
    loop = on;
    log_.calls.append(QStringLiteral("loop"));
  }
  void SetUrl(const QString& path) override {
    log_.calls.append(QStringLiteral("play ") + path);
  }
  void Stop() override { log_.calls.append(QStringLiteral("stop")); }
  bool loop = false;

 private:
  Log& log_;
};

class RecordingWindowManager final : public WindowManager {
 public:
  explicit RecordingWindowManager(Log& log) : log_(log) {}
  void SkipTaskbar(QWidget&) override {
    log_.calls.append(QStringLiteral("skip taskbar"));
  }
  void SetZOrder(QWidget&, std::int32_t insertAfter) override {
    log_.calls.append(QStringLiteral("z-order %1").arg(insertAfter));
  }
  void PutOnDesktop(QWidget&) override { log_.calls.append(QStringLiteral("desktop")); }
  void BringToFront(QWidget&) override { log_.calls.append(QStringLiteral("to front")); }
  void Activate(QWidget&) override { log_.calls.append(QStringLiteral("activate")); }
  void ShowOnEveryWorkspace(QWidget&) override {
    log_.calls.append(QStringLiteral("every workspace"));
  }
  // Offscreen windows stand where Qt says, and no frame is told unless
  // `titleBar` is set: then a shown window's frame stands where Qt puts it,
  // that much taller than the window, as a window manager's with a title
  // bar.
  std::optional<QRect> FrameRect(QWidget& window) override {
    if (!titleBar || !window.isVisible()) return std::nullopt;
    return QRect(window.pos(), window.size() + QSize(0, *titleBar));
  }
  std::optional<int> titleBar;
  bool Framed(QWidget&) override { return true; }
  void MoveFrame(QWidget& window, QPoint place) override { window.move(place); }

 private:
  Log& log_;
};

class RecordingScriptOpener final : public ScriptOpener {
 public:
  // Another form than the reader's, so a window that ignores the opener's
  // form shows.
  explicit RecordingScriptOpener(Log& log)
      : ScriptOpener(ScriptForm{RunKey::CurrentUser, 1252}), log_(log) {}
  void Open(QWidget*, const std::filesystem::path& script) override {
    log_.calls.append(QStringLiteral("open ") + QString::fromStdString(script.string()));
  }

 private:
  Log& log_;
};

// One 1920 x 1080 screen unless the test says otherwise. A window is on the
// screen that holds its centre, else on the first, as Qt decides.
class FakeScreens final : public Screens {
 public:
  QRectF GeometryTwips(const QWidget& window) const override {
    const QPointF centre = QRectF(window.geometry()).center() * kTwipsPerPixel;
    for (const QRectF& screen : screens) {
      if (screen.contains(centre)) return screen;
    }
    return screens.front();
  }
  QList<QRectF> GeometriesTwips() const override { return screens; }
  QList<QRectF> screens{QRectF(0, 0, 28800, 16200)};
};

// A fixed list of installed fonts, in no particular order, as the system
// gives them; each is one the tests' font configuration really has.
class FixedFontList final : public FontList {
 public:
  QStringList Families() const override { return families; }
  bool Has(const QString& family) const override {
    return families.contains(family, Qt::CaseInsensitive) ||
           aliases.contains(family, Qt::CaseInsensitive);
  }
  QStringList families{"WenQuanYi Micro Hei", "DejaVu Serif", "DejaVu Sans",
                       "DejaVu Sans Mono"};
  // Other names of listed families, as Windows knows a family by its
  // English name and lists it by its name in the system's language.
  QStringList aliases;
};

// Gives the next preloaded answer (an empty one is a cancel), and records
// what each dialog asked.
class ScriptedFileDialog final : public FileDialog {
 public:
  explicit ScriptedFileDialog(Log& log) : log_(log) {}
  QString ChooseFileToOpen(QWidget*, const QString& title, const QString& description,
                           const QStringList& patterns) override {
    log_.calls.append(QStringLiteral("file dialog ") + title + QLatin1Char('|') +
                      description + QLatin1Char('|') + patterns.join(QLatin1Char(';')));
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<QString> answers;

 private:
  Log& log_;
};

// Records each start; `starts` says whether it succeeds.
class RecordingProcessStarter final : public ProcessStarter {
 public:
  explicit RecordingProcessStarter(Log& log) : log_(log) {}
  bool Start(const std::filesystem::path& program,
             const std::filesystem::path& workingDir) override {
    log_.calls.append(QStringLiteral("start ") +
                      QString::fromStdString(program.string()) + QStringLiteral(" in ") +
                      QString::fromStdString(workingDir.string()));
    return starts;
  }
  bool starts = true;

 private:
  Log& log_;
};

// All the fakes together, wired into WindowServices.
struct FakeServices {
  Log log;
  FakeClock clock;
  ScriptedMessageBox messages{log};
  RecordingPlayer player{log};
  RecordingWindowManager windows{log};
  RecordingScriptOpener scripts{log};
  FakeScreens screens;
  FixedFontList fonts;
  ScriptedFileDialog files{log};
  RecordingProcessStarter processes{log};
  int endCalls = 0;

  WindowServices Services() {
    return WindowServices{clock,
                          messages,
                          player,
                          windows,
                          scripts,
                          screens,
                          fonts,
                          files,
                          processes,
                          [this] {
                            log.calls.append(QStringLiteral("end"));
                            ++endCalls;
                          }};
  }
};

}  // namespace tavrel::test
