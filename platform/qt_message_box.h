// Modal message boxes on QMessageBox.
#pragma once

#include "platform/message_box.h"

namespace tavrel {

class QtMessageBox final : public MessageBox {
 public:
  MessageAnswer Show(QWidget* parent, const QString& text,
                     MessageButtons buttons = MessageButtons::Ok,
                     const QString& title = {}) override;
};

}  // namespace tavrel
