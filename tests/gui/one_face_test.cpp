// The designer's preview draws each module as the widget's face does: the
// same place, font and colour from the same files, odd values included.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/line_file.h"
#include "designer/form3.h"
#include "program_folder.h"

namespace tavrel {
namespace {

using OneFaceTest = test::ProgramFolderTest;

TEST_F(OneFaceTest, ThePreviewsModulesHaveTheFacesPlaceFontAndColour) {
  struct Case {
    const char* name;
    std::map<int, std::string> lines;
  };
  const Case cases[] = {
      {"the shipped layout", {}},
      // Not the days: the designer puts the module it selects on opening
      // on the X field's 5-twip steps.
      {"places with fractions, serif italic, another colour",
       {{7, " 827.5 "},
        {8, "-150 "},
        {10, "DejaVu Serif"},
        {11, "False"},
        {12, "True"},
        {35, "10"},
        {36, "200"},
        {37, "30"}}},
      {"a size below one point and a font that is not installed",
       {{9, " 0.5 "}, {10, "No Such Face"}, {15, " 0 "}}},
      {"a magenta module, hidden on the face", {{41, "255"}, {42, "0"}, {43, "255"}}},
      {"the name not centred, bold and large",
       {{31, "0"}, {25, " 300 "}, {26, " 1200 "}, {27, " 30 "}, {29, "True"}}},
      {"a line that does not read, mended alike", {{13, "left"}, {45, "red"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::copy_file(std::filesystem::path(TAVREL_DATA_DIR) / "Setting.ini",
                               dir.path() / "Setting.ini",
                               std::filesystem::copy_options::overwrite_existing);
    WriteLayout(c.lines);
    Form1& w = LoadWidget();
    w.Back_Click();
    ASSERT_NE(w.LoadedDesigner(), nullptr);
    const Form3& d = *w.LoadedDesigner();
    for (int m = 0; m < kModuleCount; ++m) {
      SCOPED_TRACE(m);
      const TwipsLabel& face = *w.Label1[m];
      const PreviewLabel& preview = *d.Label6[m];
      EXPECT_EQ(preview.Left(), face.Left());
      EXPECT_EQ(preview.Top(), face.Top());
      EXPECT_EQ(preview.pos(), face.pos());
      EXPECT_EQ(preview.font(), face.font());
      EXPECT_EQ(preview.palette().color(QPalette::WindowText),
                face.palette().color(QPalette::WindowText));
    }
    widget.reset();
    DeleteUnloadedWindows();
  }
}

// Odd option lines mean the same to both windows: the designer's boxes show
// what the widget does with them.
TEST_F(OneFaceTest, TheDesignersOptionBoxesShowWhatTheWidgetDoes) {
  struct Case {
    std::string zOrder, soundMode, centre;
  };
  const Case cases[] = {
      {"-1", "1", "1"}, {"-2", "0", "0"}, {" -2 ", "2", "1,0"}, {"-2,0", " 2", "2"},
      {"0", " 0", "0"}, {"5", "3", "1"},  {"-1", "x", "1"},
  };
  dir.Write("end.wav", "RIFF");
  const std::string sound = (dir.path() / "end.wav").string();
  for (const Case& c : cases) {
    SCOPED_TRACE("stacking \"" + c.zOrder + "\", sound \"" + c.soundMode +
                 "\", centre \"" + c.centre + "\"");
    // The event ends at the first tick.
    WriteEvent("n", "2026-06-01   12:00:00");
    WriteLayout(
        {{25, " 300 "}, {31, c.centre}, {47, c.zOrder}, {48, sound}, {49, c.soundMode}});
    fakes.log.calls.clear();
    Form1& w = LoadWidget();
    w.Timer1_Timer();
    const QStringList& calls = fakes.log.calls;
    const bool onDesktop = calls.contains("desktop");
    const bool repeats = calls.contains("loop");
    const bool plays = calls.contains(QString::fromStdString("play " + sound));
    const bool centred = w.Label1[kTextModule]->Left() != 300;

    w.Back_Click();
    ASSERT_NE(w.LoadedDesigner(), nullptr);
    const Form3& d = *w.LoadedDesigner();
    EXPECT_EQ(d.Check4->isChecked(), !onDesktop);
    EXPECT_EQ(d.Check5->isChecked(), plays);
    EXPECT_EQ(d.Check6->isChecked(), repeats);
    EXPECT_EQ(d.Check1->isChecked(), centred);
    EXPECT_EQ(d.Label6[kTextModule]->Left() != 300, centred);
    widget.reset();
    DeleteUnloadedWindows();
  }
}

}  // namespace
}  // namespace tavrel
