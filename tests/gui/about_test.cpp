#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "program_folder.h"

namespace tavrel {
namespace {

class AboutTest : public test::ProgramFolderTest {};

// Every way out unloads the window and hands the screen back to the widget,
// which reads the event again.
TEST_F(AboutTest, EnterEscAndTheCloseBoxBringTheWidgetBack) {
  const std::pair<const char*, std::function<void(frmAbout&)>> ways[] = {
      {"Enter", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Return); }},
      {"Esc", [](frmAbout& a) { QTest::keyClick(&a, Qt::Key_Escape); }},
      {"close box", [](frmAbout& a) { a.close(); }},
      {"确定", [](frmAbout& a) { a.cmdOK->click(); }},
  };
  Form1& w = LoadWidget();
  w.Move(3000, 4500);
  int event = 0;
  for (const auto& [name, leave] : ways) {
    fakes.log.calls.clear();
    w.About_Click();
    QPointer<frmAbout> about = w.LoadedAbout();
    ASSERT_FALSE(about.isNull()) << name;
    EXPECT_TRUE(about->isVisible()) << name;
    EXPECT_FALSE(w.isVisible()) << name;
    EXPECT_EQ(about->windowTitle(), "关于 Tavrel") << name;
    // The version of the CMake project, as the command line and the
    // packages give it.
    EXPECT_EQ(about->lblVersion->text(), "v" TAVREL_PROJECT_VERSION) << name;
    EXPECT_EQ(about->pos(), QPoint(156, 129)) << name;
    EXPECT_EQ(about->size(), QSize(273, 210)) << name;
    EXPECT_EQ(fakes.log.calls, QStringList{"skip taskbar"}) << name;

    const std::string eventName = "event " + std::to_string(++event);
    WriteEvent(eventName, "2026-06-02   12:00:00");
    leave(*about);
    EXPECT_FALSE(about->isVisible()) << name;
    EXPECT_EQ(w.LoadedAbout(), nullptr) << name;
    EXPECT_TRUE(w.isVisible()) << name;
    EXPECT_EQ(w.Left(), 3000) << name;
    EXPECT_EQ(w.Top(), 4500) << name;
    EXPECT_EQ(Face().last(), QString::fromStdString(eventName)) << name;
    DeleteUnloadedWindows();
    EXPECT_TRUE(about.isNull()) << name;
  }
  EXPECT_TRUE(fakes.messages.texts.isEmpty());
}

// The description, wrapped in the window's own font, is read whole: no line
// falls below its label or onto the line under it.
TEST_F(AboutTest, TheDescriptionFitsItsLabel) {
  Form1& w = LoadWidget();
  w.About_Click();
  const QLabel& description = *w.LoadedAbout()->lblDescription;
  EXPECT_LE(description.heightForWidth(description.width()), description.height());
  EXPECT_LE(description.geometry().bottom(), w.LoadedAbout()->Line1->geometry().top());
}

}  // namespace
}  // namespace tavrel
