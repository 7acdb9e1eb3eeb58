#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "platform/app_dir.h"
#include "platform/clock.h"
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

  tavrel::SystemClock clock;
  tavrel::Form1 form(tavrel::AppDir(), clock);
  auto loaded = form.Form_Load();
  if (!loaded) {
    QMessageBox::warning(nullptr, QStringLiteral("Tavrel"),
                         QString::fromStdString(loaded.error().Describe()));
    return 1;
  }
  form.show();
  return app.exec();
}
