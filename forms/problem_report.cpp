#include "forms/problem_report.h"

#include <QStringList>
#include <QtGlobal>

namespace tavrel {
namespace {

// Lines a message gives to problems, the count of the rest included.
constexpr qsizetype kShownLines = 6;

}  // namespace

QString ProblemReport(const std::vector<std::string>& problems) {
  const auto count = static_cast<qsizetype>(problems.size());
  const qsizetype shown = count <= kShownLines ? count : kShownLines - 1;
  QStringList lines;
  for (qsizetype i = 0; i < count; ++i) {
    const QString problem = QString::fromStdString(problems[static_cast<size_t>(i)]);
    qWarning("%s", qUtf8Printable(problem));
    if (i < shown) lines << problem;
  }
  if (shown < count) {
    lines << QStringLiteral("另有 %1 个问题未列出。").arg(count - shown);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace tavrel
