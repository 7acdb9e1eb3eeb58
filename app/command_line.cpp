#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "tavrel_version.h"

namespace tavrel {

std::optional<CommandLineAnswer> AnswerCommandLine(int argc, char* argv[]) {
  // The usual start has nothing to parse, and pays nothing for it.
  if (argc <= 1) return std::nullopt;
  // The parser reads the arguments the way Qt decodes them; this brief
  // application needs no display, so --help works without one.
  int count = argc;
  QCoreApplication application(count, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Tavrel, a desktop countdown widget: the days, hours, minutes and seconds\n"
      "left until one event. It keeps its data files beside the executable, and\n"
      "one copy runs per folder: a second start brings the running one forward."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and ends."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the version and ends."));
  parser.addOption(help);
  parser.addOption(version);
  const QString tryHelp = QStringLiteral("Try 'tavrel --help'.\n");
  if (!parser.parse(QCoreApplication::arguments())) {
    return CommandLineAnswer{
        QStringLiteral("tavrel: ") + parser.errorText() + QLatin1Char('\n') + tryHelp,
        true};
  }
  if (parser.isSet(help)) return CommandLineAnswer{parser.helpText()};
  if (parser.isSet(version)) {
    return CommandLineAnswer{QStringLiteral("Tavrel ") + QLatin1String(kProgramVersion) +
                             QLatin1Char('\n')};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return CommandLineAnswer{QStringLiteral("tavrel: unexpected argument '") +
                                 parser.positionalArguments().constFirst() +
                                 QStringLiteral("'.\n") + tryHelp,
                             true};
  }
  return std::nullopt;
}

}  // namespace tavrel
