#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "app/display_guard.h"
#include "app/real_services.h"
#include "core/autorun_script.h"
#include "platform/app_dir.h"
#include "platform/handing_over_starter.h"
#include "platform/qt_instance_lock.h"
#include "widget/form1.h"

int main(int argc, char* argv[]) {
  if (auto exitCode = tavrel::AnswerCommandLine(argc, argv)) return *exitCode;
#ifndef Q_OS_WIN
  // The widget places itself on the screen, which Wayland does not allow:
  // use X11 (directly or through XWayland) whenever a display is there.
  // Windows has no xcb platform, whatever DISPLAY says.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
      !qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
#endif
  auto guard = std::make_unique<tavrel::DisplayGuard>();
  QApplication app(argc, argv);
  guard.reset();
  QApplication::setApplicationName(QStringLiteral("Tavrel"));
  // The widget is a tool window, which Qt does not count as a last window:
  // the program ends only when the user ends it.
  QApplication::setQuitOnLastWindowClosed(false);

  // The program's own file, its bytes kept: its folder holds the data files.
  const std::filesystem::path executablePath = tavrel::ExecutablePath();

  // One copy per folder: a second start brings this one forward and ends.
  tavrel::QtInstanceLock folder(executablePath.parent_path());
  std::function<void()> comeForward;
  switch (folder.Take([&comeForward] {
    if (comeForward) comeForward();
  })) {
    case tavrel::QtInstanceLock::Claim::Ours:
      break;
    case tavrel::QtInstanceLock::Claim::OtherCameForward:
      return 0;
    case tavrel::QtInstanceLock::Claim::OtherDoesNotAnswer:
      std::fputs("tavrel: another copy runs from this folder but does not answer\n",
                 stderr);
      return 1;
  }

  // Qt's own buttons and dialogs speak the language of the windows.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  tavrel::RealServices services;
  // The designer's restart starts the next copy: this one lets go first.
  tavrel::HandingOverStarter restart(services.processes, folder);
  tavrel::ProgramLocation location{
      executablePath.parent_path(),
      tavrel::ProgramBaseName(executablePath.filename().string()), executablePath};

  tavrel::Form1 form(location, services.Bind([] { QApplication::exit(0); }, restart));
  comeForward = [&form] { form.ComeForward(); };
  form.Form_Load();
  form.show();
  form.Form_Activate();
  return app.exec();
}
