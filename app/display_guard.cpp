#include "app/display_guard.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tavrel {
namespace {

QStringList held;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
      std::fputs("tavrel: no display to show the widget on (DISPLAY is not set)\n",
                 stderr);
    } else {
      std::fprintf(stderr, "tavrel: cannot open the display \"%s\"\n",
                   display.constData());
    }
    std::_Exit(1);
  }
  held.append(qFormatLogMessage(type, context, message));
  if (type == QtFatalMsg) {
    for (const QString& line : held) std::fprintf(stderr, "%s\n", qUtf8Printable(line));
  }
}

}  // namespace

DisplayGuard::DisplayGuard() : previous_(qInstallMessageHandler(Hold)) {}

DisplayGuard::~DisplayGuard() {
  qInstallMessageHandler(previous_);
  for (const QString& line : held) std::fprintf(stderr, "%s\n", qUtf8Printable(line));
  held.clear();
}

}  // namespace tavrel
