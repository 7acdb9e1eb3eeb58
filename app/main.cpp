#include <QApplication>
#include <QIcon>

#include "app/real_services.h"
#include "core/autorun_script.h"
#include "platform/app_dir.h"
#include "widget/form1.h"

int main(int argc, char* argv[]) {
#ifndef Q_OS_WIN
  // The widget places itself on the screen, which Wayland does not allow:
  // use X11 (directly or through XWayland) whenever a display is there.
  // Windows has no xcb platform, whatever DISPLAY says.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
#endif
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavrel"));
  // The widget is a tool window, which Qt does not count as a last window:
  // the program ends only when the user ends it.
  QApplication::setQuitOnLastWindowClosed(false);

  tavrel::RealServices services;
  const std::filesystem::path executablePath = tavrel::ExecutablePath();
  tavrel::ProgramLocation location{
      executablePath.parent_path(),
      tavrel::ProgramBaseName(executablePath.filename().string()), executablePath};

  tavrel::Form1 form(location, services.Bind([] { QApplication::exit(0); }));
  form.Form_Load();
  form.show();
  form.Form_Activate();
  return app.exec();
}
