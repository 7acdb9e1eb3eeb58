// The real QMessageBox, answered with real key and mouse events once it is
// shown, as a user would.
#include "platform/qt_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/x11_window_manager.h"

namespace tavrel {
namespace {

enum class Action { kEnter, kEscape, kCloseBox, kClickNo, kClickCancel };

void Answer(QMessageBox& box, Action action) {
  QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
  switch (action) {
    case Action::kEnter:
      QTest::keyClick(focus, Qt::Key_Return);
      break;
    case Action::kEscape:
      QTest::keyClick(focus, Qt::Key_Escape);
      break;
    case Action::kCloseBox:
      box.windowHandle()->close();
      break;
    case Action::kClickNo:
      QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
      break;
    case Action::kClickCancel:
      QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton);
      break;
  }
}

struct Shown {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows a box and answers it with `action` from the event loop of its modal
// wait, noting what the box showed.
MessageAnswer ShowAndAnswer(MessageButtons buttons, const QString& title, Action action,
                            Shown& shown) {
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no modal message box is shown";
      // Close what was shown anyway, so that the test ends.
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* other = qobject_cast<QMessageBox*>(widget)) other->done(0);
      }
      return;
    }
    shown = {box->windowTitle(), box->text(), box->standardButtons(), box->icon()};
    Answer(*box, action);
  });
  X11WindowManager windows;  // does nothing on the offscreen platform
  return QtMessageBox(windows).Show(nullptr, "Save the changes?", buttons, title);
}

struct AnswerCase {
  const char* name;
  MessageButtons buttons;
  QString title;
  Action action;
  MessageAnswer expected;
};

class QtMessageBoxTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(QtMessageBoxTest, ShowsTheBoxAndReturnsTheAnswer) {
  const AnswerCase& c = GetParam();
  Shown shown;
  EXPECT_EQ(ShowAndAnswer(c.buttons, c.title, c.action, shown), c.expected);

  EXPECT_EQ(shown.title, c.title.isEmpty() ? "Tavrel" : c.title);
  EXPECT_EQ(shown.text, "Save the changes?");
  EXPECT_EQ(shown.icon, QMessageBox::NoIcon);
  EXPECT_EQ(shown.buttons,
            c.buttons == MessageButtons::Ok
                ? QMessageBox::StandardButtons(QMessageBox::Ok)
                : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is still open";
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QtMessageBoxTest,
    ::testing::Values(AnswerCase{"OkEnter", MessageButtons::Ok, "", Action::kEnter,
                                 MessageAnswer::Ok},
                      AnswerCase{"OkEscape", MessageButtons::Ok, "Tavrel 2",
                                 Action::kEscape, MessageAnswer::Ok},
                      AnswerCase{"OkCloseBox", MessageButtons::Ok, "", Action::kCloseBox,
                                 MessageAnswer::Ok},
                      AnswerCase{"YesNoCancelEnter", MessageButtons::YesNoCancel, "",
                                 Action::kEnter, MessageAnswer::Yes},
                      AnswerCase{"YesNoCancelClickNo", MessageButtons::YesNoCancel,
                                 "Save", Action::kClickNo, MessageAnswer::No},
                      AnswerCase{"YesNoCancelClickCancel", MessageButtons::YesNoCancel,
                                 "", Action::kClickCancel, MessageAnswer::Cancel},
                      AnswerCase{"YesNoCancelEscape", MessageButtons::YesNoCancel, "",
                                 Action::kEscape, MessageAnswer::Cancel},
                      AnswerCase{"YesNoCancelCloseBox", MessageButtons::YesNoCancel,
                                 "Save", Action::kCloseBox, MessageAnswer::Cancel}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tavrel
