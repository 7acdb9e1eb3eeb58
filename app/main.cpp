#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/display_guard.h"
#include "app/real_services.h"
#include "app/system_services.h"
#include "core/autorun_script.h"
#include "platform/app_dir.h"
#include "platform/handing_over_starter.h"
#include "platform/qt/qt_font_counterparts.h"
#include "platform/qt/qt_instance_lock.h"
#include "widget/form1.h"

namespace {

// Ends a start that cannot go on: a line for whoever started the program
// from a terminal, and a box for whoever started it from a menu, a file
// manager or at logon, who sees no terminal.
int RefuseToStart(tavrel::MessageBox& messages, const std::string& line,
                  const QString& text) {
  std::fprintf(stderr, "tavrel: %s\n", line.c_str());
  messages.Show(nullptr, text);
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (auto answer = tavrel::AnswerCommandLine(argc, argv))
    return tavrel::GiveAnswer(*answer);
  tavrel::ChooseQtPlatform();
  auto guard = std::make_unique<tavrel::DisplayGuard>();
  QApplication app(argc, argv);
  guard.reset();
  QApplication::setApplicationName(QStringLiteral("Tavrel"));
  // The widget is a tool window, which Qt does not count as a last window:
  // the program ends only when the user ends it.
  QApplication::setQuitOnLastWindowClosed(false);

  // A face made on the other system is drawn in this system's equivalents.
  tavrel::SubstituteMissingFamilies();

  // The program's own file, its bytes kept: its folder holds the data files.
  const std::filesystem::path executablePath = tavrel::ExecutablePath();

  // Qt's own buttons and dialogs speak the language of the windows.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }

  tavrel::RealServices services;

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
      return RefuseToStart(
          services.messages, "another copy runs from this folder but does not answer",
          QStringLiteral("文件夹“%1”中已有一个 Tavrel 在运行，但它没有响应。"
                         "请先结束它，再启动 Tavrel。")
              .arg(folder.Folder()));
    case tavrel::QtInstanceLock::Claim::OtherUnreachable:
      return RefuseToStart(
          services.messages, "another copy runs from this folder and cannot be reached",
          QStringLiteral("文件夹“%1”中已有一个 Tavrel 在运行，但无法与它联系，"
                         "不能把它带到前面（它可能是旧版本）。请使用正在运行的那个，"
                         "或先结束它，再启动 Tavrel。")
              .arg(folder.Folder()));
    case tavrel::QtInstanceLock::Claim::OtherAccount:
      return RefuseToStart(
          services.messages, "another account runs the copy of this folder",
          QStringLiteral("文件夹“%1”中的 Tavrel 正由本机的另一个账户运行。"
                         "一个文件夹同时只能有一个 Tavrel 在运行：请在那个账户中结束它，"
                         "或把 Tavrel 复制到你自己的文件夹中运行。")
              .arg(folder.Folder()));
    case tavrel::QtInstanceLock::Claim::LockIsNotAFile:
      return RefuseToStart(
          services.messages,
          "cannot lock the folder: " + folder.LockFile().toStdString() +
              " is not a regular file",
          QStringLiteral(
              "无法锁定文件夹“%1”：“%2”不是普通文件。请删除它，再启动 Tavrel。")
              .arg(folder.Folder(), QString::fromLatin1(tavrel::kFolderLockName)));
  }

  // The designer's restart starts the next copy: this one lets go first.
  tavrel::HandingOverStarter restart(services.processes, folder);
  tavrel::ProgramLocation location{
      std::make_shared<const tavrel::HeldFolder>(executablePath.parent_path()),
      tavrel::ProgramBaseName(executablePath.filename().string(), tavrel::FileNameCase()),
      executablePath.filename()};

  tavrel::Form1 form(location, services.Bind([] { QApplication::exit(0); }, restart));
  comeForward = [&form] { form.ComeForward(); };
  form.Form_Load();
  form.show();
  form.Form_Activate();
  if (!folder.ListenError().isEmpty()) {
    // This copy runs all the same; the user hears once why a later start
    // cannot bring it forward.
    std::fprintf(stderr, "tavrel: cannot listen for later starts: %s\n",
                 folder.ListenError().toLocal8Bit().constData());
    services.messages.Show(
        &form, QStringLiteral("Tavrel 无法监听之后的启动请求（%1）。它照常运行，"
                              "但之后从此文件夹启动时不能把它带到前面。")
                   .arg(folder.ListenError()));
  }
  return app.exec();
}
