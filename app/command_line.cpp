#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tavrel_version.h"

namespace tavrel {
namespace {

// What a wrong command line exits with, as command-line tools do.
constexpr int kUsageError = 2;

// What an answer exits with when it could not be written (a full disk, a
// closed output): the caller must not take the silence for the answer.
constexpr int kOutputError = 1;

// Whether the whole text reached the stream.
bool Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) ==
             static_cast<size_t>(bytes.size()) &&
         std::fflush(stream) == 0;
}

// The answer on standard output, or the exit code of a failed write.
int Answer(const QString& text) {
  if (Print(stdout, text)) return 0;
  const int error = errno;
  std::fprintf(stderr, "tavrel: cannot write the answer: %s\n", std::strerror(error));
  return kOutputError;
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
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
    Print(stderr,
          QStringLiteral("tavrel: ") + parser.errorText() + QLatin1Char('\n') + tryHelp);
    return kUsageError;
  }
  if (parser.isSet(help)) return Answer(parser.helpText());
  if (parser.isSet(version)) {
    return Answer(QStringLiteral("Tavrel ") + QLatin1String(kProgramVersion) +
                  QLatin1Char('\n'));
  }
  if (!parser.positionalArguments().isEmpty()) {
    Print(stderr, QStringLiteral("tavrel: unexpected argument '") +
                      parser.positionalArguments().constFirst() + QStringLiteral("'.\n") +
                      tryHelp);
    return kUsageError;
  }
  return std::nullopt;
}

}  // namespace tavrel
