// The real QMessageBox, answered with real key and mouse events once it is
// shown, as a user would.
#include "platform/qt/qt_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/x11/x11_window_manager.h"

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
  QRect frame;
  QRect screen;
};

// Shows a box and answers it with `action` from the event loop of its modal
// wait, noting what the box showed.
MessageAnswer ShowAndAnswer(MessageButtons buttons, const QString& title, Action action,
                            Shown& shown, const QString& text = "Save the changes?") {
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
    shown = {box->windowTitle(),     box->text(),
             box->standardButtons(), box->icon(),
             box->frameGeometry(),   box->screen()->availableGeometry()};
    Answer(*box, action);
  });
  X11WindowManager windows;  // does nothing on the offscreen platform
  return QtMessageBox(windows).Show(nullptr, text, buttons, title);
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

// Two boxes at once (the end's message and the sound's problem, in either
// order): the later belongs to the waiting one, in front of it, and is the
// one answered first; then the first answers too. A box asked for without
// a window belongs to the window that is active.
TEST(QtMessageBoxOrder, ABoxThatComesWhileAnotherWaitsIsItsDialog) {
  X11WindowManager windows;
  QtMessageBox messages(windows);
  for (const bool laterHasParent : {false, true}) {
    QWidget face;
    face.show();
    QApplication::setActiveWindow(&face);
    bool firstIsTheFacesDialog = false;
    bool laterIsTheFirstsDialog = false;
    MessageAnswer second = MessageAnswer::Cancel;
    QTimer::singleShot(0, [&] {
      QWidget* first = QApplication::activeModalWidget();
      ASSERT_NE(first, nullptr);
      firstIsTheFacesDialog = first->parentWidget() == &face;
      QTimer::singleShot(0, [&, first] {
        QWidget* later = QApplication::activeModalWidget();
        ASSERT_NE(later, nullptr);
        laterIsTheFirstsDialog = later != first && later->parentWidget() == first;
        QTest::keyClick(later, Qt::Key_Return);
      });
      second = messages.Show(laterHasParent ? &face : nullptr, "Cannot play the sound",
                             MessageButtons::YesNoCancel);
      EXPECT_EQ(QApplication::activeModalWidget(), first);
      QTest::keyClick(first, Qt::Key_Return);
    });
    EXPECT_EQ(messages.Show(nullptr, "Time's UP!"), MessageAnswer::Ok);
    EXPECT_EQ(second, MessageAnswer::Yes);
    EXPECT_TRUE(firstIsTheFacesDialog) << "a box without a window is the active window's";
    EXPECT_TRUE(laterIsTheFirstsDialog) << "given a parent: " << laterHasParent;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

// However long the text, the box stands wholly on its screen with its
// button: lines that do not fit are left out, from the end.
TEST(QtMessageBoxSize, ABoxNeverOutgrowsItsScreen) {
  QStringList many;
  for (int i = 1; i <= 200; ++i) many << QString("problem %1 with the file").arg(i);
  const QString unbroken(20000, QChar('x'));
  const struct {
    const char* name;
    QString text;
    QString kept;  // where the shown text starts
  } cases[] = {
      {"200 lines", many.join('\n'), "problem 1 with the file\nproblem 2"},
      {"one line without a break", unbroken, "xxxxxxxx"},
      {"a line without a break among others", "first\n" + unbroken + "\nlast",
       "first\nxx"},
  };
  for (const auto& c : cases) {
    Shown shown;
    EXPECT_EQ(ShowAndAnswer(MessageButtons::Ok, "", Action::kEnter, shown, c.text),
              MessageAnswer::Ok)
        << c.name;
    EXPECT_TRUE(shown.screen.contains(shown.frame))
        << c.name << ": " << shown.frame.width() << "x" << shown.frame.height();
    EXPECT_TRUE(shown.text.startsWith(c.kept)) << c.name;
    EXPECT_TRUE(shown.text.endsWith("……")) << c.name;
  }
}

}  // namespace
}  // namespace tavrel
