#include "platform/qt_message_box.h"

#include <QMessageBox>

namespace tavrel {

MessageAnswer QtMessageBox::Show(QWidget* parent, const QString& text,
                                 MessageButtons buttons, const QString& title) {
  QMessageBox box(parent);
  box.setWindowTitle(title.isEmpty() ? QStringLiteral("Tavrel") : title);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setIcon(QMessageBox::NoIcon);
  const bool yesNoCancel = buttons == MessageButtons::YesNoCancel;
  const QMessageBox::StandardButton fallback =
      yesNoCancel ? QMessageBox::Cancel : QMessageBox::Ok;
  if (yesNoCancel) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
  }
  // Esc and the close box answer with the fallback.
  box.setEscapeButton(fallback);
  box.exec();

  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    default:
      return yesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
  }
}

}  // namespace tavrel
