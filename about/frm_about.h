// The About window: the program's icon, name, version and what it is for.
// Closing it in any way hands the screen back to the widget.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "platform/window_services.h"

namespace tavrel {

class frmAbout final : public QDialog {
  Q_OBJECT

 public:
  // `closed` runs once the window is gone for good: its holder drops it
  // (later, since the window's own handler is still running) and shows the
  // widget again.
  frmAbout(WindowServices services, std::function<void()> closed);

  void Form_Load();
  void cmdOK_Click();

  QLabel* picIcon;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QFrame* Line1;
  QPushButton* cmdOK;

 protected:
  // Esc and the close box.
  void reject() override;

 private:
  void Unload();

  WindowServices services_;
  std::function<void()> closed_;
};

}  // namespace tavrel
