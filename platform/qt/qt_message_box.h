// Modal message boxes on QMessageBox, each wide enough for its title,
// centred on its owner's screen and brought to the front with the focus: a
// message from a widget kept at desktop level or under the editor must
// still be seen.
#pragma once

#include "platform/message_box.h"

namespace tavrel {

class WindowManager;

class QtMessageBox final : public MessageBox {
 public:
  explicit QtMessageBox(WindowManager& windows) : windows_(windows) {}

  MessageAnswer Show(QWidget* parent, const QString& text,
                     MessageButtons buttons = MessageButtons::Ok,
                     const QString& title = {}) override;

 private:
  WindowManager& windows_;
};

}  // namespace tavrel
