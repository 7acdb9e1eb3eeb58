#include "platform/qt/qt_file_dialog.h"

#include <QFileDialog>

namespace tavrel {

QString QtFileDialog::ChooseFileToOpen(QWidget* parent, const QString& title,
                                       const QString& description,
                                       const QStringList& patterns) {
  // Qt's filter form: "Description (*.a *.b)".
  const QString filter = description + QStringLiteral(" (") +
                         patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

}  // namespace tavrel
