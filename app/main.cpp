#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "platform/app_dir.h"
#include "platform/clock.h"
#include "platform/lazy_media_player.h"
#include "platform/qt_file_dialog.h"
#include "platform/qt_font_list.h"
#include "platform/qt_message_box.h"
#include "platform/qt_process_starter.h"
#include "platform/qt_screens.h"
#include "platform/x11_window_manager.h"
#include "platform/xdg_autostart_opener.h"
#include "widget/form1.h"

int main(int argc, char* argv[]) {
  // The widget places itself on the screen, which Wayland does not allow:
  // use X11 (directly or through XWayland) whenever a display is there.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrel"));
  // The widget is a tool window, which Qt does not count as a last window:
  // the program ends only when the user ends it.
  QApplication::setQuitOnLastWindowClosed(false);

  tavrel::SystemClock clock;
  tavrel::QtMessageBox messages;
  tavrel::LazyMediaPlayer player(QApplication::applicationDirPath() +
                                 QStringLiteral("/tavrel-sound"));
  tavrel::X11WindowManager windows;
  tavrel::XdgAutostartOpener scripts(messages);
  tavrel::QtScreens screens;
  tavrel::QtFontList fonts;
  tavrel::QtFileDialog files;
  tavrel::QtProcessStarter processes;
  const QString executable = QApplication::applicationFilePath();
  tavrel::ProgramLocation location{tavrel::AppDir(),
                                   QFileInfo(executable).completeBaseName().toStdString(),
                                   tavrel::ToPath(executable)};

  tavrel::Form1 form(location, {clock, messages, player, windows, scripts, screens, fonts,
                                files, processes, [] { QApplication::exit(0); }});
  form.Form_Load();
  form.show();
  form.Form_Activate();
  return app.exec();
}
