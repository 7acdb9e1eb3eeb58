#include <QApplication>

#include "app/system_services.h"
#include "platform/qt/lazy_media_player.h"
#include "platform/x11/x11_window_manager.h"
#include "platform/x11/xdg_autostart_opener.h"

namespace tavrel {

void ChooseQtPlatform() {
  // The widget places itself on the screen, which Wayland does not allow:
  // use X11 (directly or through XWayland) whenever a display is there.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

std::unique_ptr<WindowManager> MakeWindowManager() {
  return std::make_unique<X11WindowManager>();
}

std::unique_ptr<MediaPlayer> MakeMediaPlayer(MediaPlayer::ProblemHandler onProblem) {
  return std::make_unique<LazyMediaPlayer>(
      QApplication::applicationDirPath() + QStringLiteral("/tavrel-sound"),
      std::move(onProblem));
}

std::unique_ptr<ScriptOpener> MakeScriptOpener(MessageBox& messages) {
  return std::make_unique<XdgAutostartOpener>(
      messages, XdgAutostartOpener::DefaultAutostartDir(),
      XdgAutostartOpener::LauncherOfThisProgram());
}

NameCase FileNameCase() { return NameCase::Matters; }

}  // namespace tavrel
