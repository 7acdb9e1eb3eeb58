#include "platform/qt/qt_file_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace tavrel {

QString QtFileDialog::ChooseFileToOpen(QWidget* parent, const QString& title,
                                       const QString& description,
                                       const QStringList& patterns) {
  // Qt's filter form: "Description (*.a *.b)".
  const QString filter = description + QStringLiteral(" (") +
                         patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  // Qt names files with '/' on every system; the path is saved for the
  // user to read, so it is written as the system itself writes paths.
  return QDir::toNativeSeparators(
      QFileDialog::getOpenFileName(parent, title, QString(), filter));
}

}  // namespace tavrel
