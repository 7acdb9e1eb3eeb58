// The file-open dialog on QFileDialog.
#pragma once

#include "platform/file_dialog.h"

namespace tavrel {

class QtFileDialog final : public FileDialog {
 public:
  QString ChooseFileToOpen(QWidget* parent, const QString& title,
                           const QString& description,
                           const QStringList& patterns) override;
};

}  // namespace tavrel
