// Modal message boxes behind a seam, so tests can answer them in advance.
#pragma once

#include <QString>

class QWidget;

namespace tavrel {

// The answers, with the values windows compare against.
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class MessageButtons { Ok, YesNoCancel };

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Shared by reference: a copy would slice the implementation away.
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;
  // Shows `text` and waits for the answer. An empty title shows "Tavrel".
  // Closing the box or Esc gives Cancel (or Ok when Ok is the only button).
  virtual MessageAnswer Show(QWidget* parent, const QString& text,
                             MessageButtons buttons = MessageButtons::Ok,
                             const QString& title = {}) = 0;

 protected:
  MessageBox() = default;
};

}  // namespace tavrel
