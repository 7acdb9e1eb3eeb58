// A program folder with the shipped event and picture and the tests' own
// face, a clock at 2026-06-01 12:00:00 UTC, and the widget loaded and shown
// on fake services: where the editor and the About window are opened from.
//
// The face (Setting.ini) is one the window tests' numbers were worked out
// on: the shipped face may change its look without changing what they test.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "../core/test_files.h"
#include "core/date_time.h"
#include "core/line_file.h"
#include "fakes.h"
#include "widget/form1.h"

namespace tavrel::test {

class ProgramFolderTest : public ::testing::Test {
 protected:
  ProgramFolderTest() {
    const std::filesystem::path data = TAVREL_DATA_DIR;
    for (const char* name : {"Time.ini", "back.bmp"}) {
      std::filesystem::copy_file(data / name, dir.path() / name);
    }
    std::filesystem::copy_file(TAVREL_TEST_FACE, dir.path() / "Setting.ini");
    fakes.clock.now =
        Clock::TimePoint(std::chrono::seconds(LocalToInstant({2026, 6, 1, 12, 0, 0})));
  }
  ~ProgramFolderTest() override {
    widget.reset();
    DeleteUnloadedWindows();
  }

  void WriteEvent(const std::string& name, const std::string& target,
                  const std::string& left = " 1500 ", const std::string& top = " 900 ") {
    dir.Write("Time.ini", name + "\r\n" + target + "\r\n" + left + "\r\n" + top + "\r\n");
  }

  // The shipped layout with some lines (1-based) replaced.
  void WriteLayout(const std::map<int, std::string>& changes) {
    auto lines = SplitLines(dir.Read("Setting.ini"), 49, "Setting.ini").value();
    for (const auto& [line, text] : changes) lines[line - 1] = text;
    LineWriter writer;
    for (const auto& line : lines) writer.Text(line);
    dir.Write("Setting.ini", writer.bytes());
  }

  Form1& LoadWidget() {
    widget = std::make_unique<Form1>(
        ProgramLocation{std::make_shared<const HeldFolder>(dir.path()), "tavrel",
                        "tavrel"},
        fakes.Services());
    widget->Form_Load();
    widget->show();
    widget->Form_Activate();
    return *widget;
  }

  // Unloaded windows are deleted once their last handler has returned, as
  // the event loop would.
  static void DeleteUnloadedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Days, hours, minutes, seconds and the event name on the widget's face.
  QStringList Face() const {
    QStringList texts;
    for (TwipsLabel* label : widget->Label1) texts << label->text();
    return texts;
  }

  ScopedTimeZone zone{"UTC0"};
  TempDir dir;
  FakeServices fakes;
  std::unique_ptr<Form1> widget;
};

}  // namespace tavrel::test
