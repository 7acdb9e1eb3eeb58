// The file-open dialog behind a seam, so tests can preload the answer.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tavrel {

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Shared by reference: a copy would slice the implementation away.
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;
  // Asks for one existing file whose name matches one of `patterns`
  // ("*.wav"), listed under `description`; waits for the answer. Gives the
  // chosen file's full path, or an empty text when the user cancels.
  virtual QString ChooseFileToOpen(QWidget* parent, const QString& title,
                                   const QString& description,
                                   const QStringList& patterns) = 0;

 protected:
  FileDialog() = default;
};

}  // namespace tavrel
