#include "core/face_edit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/line_file.h"
#include "core/numbers.h"
#include "test_files.h"

namespace tavrel {
namespace {

using Lines = std::map<int, std::string>;

// The layout the program ships with some lines (1-based) replaced.
std::string ShippedWith(const Lines& changes) {
  std::ifstream file(std::filesystem::path(TAVREL_DATA_DIR) / "Setting.ini",
                     std::ios::binary);
  const std::string shipped{std::istreambuf_iterator<char>(file), {}};
  auto lines = SplitLines(shipped, 49, "Setting.ini").value();
  for (const auto& [line, text] : changes) lines[line - 1] = text;
  LineWriter writer;
  for (const std::string& line : lines) writer.Text(line);
  return writer.bytes();
}

FaceEdit FaceOf(const std::string& bytes) {
  const LayoutSettings read =
      ParseLayoutFile(bytes, LayoutLines::All, "Setting.ini").value();
  return FaceEdit(ParseLayout(read, read));
}

TEST(FaceEdit, OptionTextsMeanTheSameToEveryReader) {
  struct Case {
    std::string text;
    bool centred;
    Stacking stacking;
    SoundMode sound;
  };
  // One text for all three options, so that the odd texts meet each rule.
  const Case cases[] = {
      {"1", true, Stacking::AboveOthers, SoundMode::Once},
      {" 1 ", true, Stacking::AboveOthers, SoundMode::Once},
      {"1,0", true, Stacking::AboveOthers, SoundMode::Once},
      {"1.4", false, Stacking::AboveOthers, SoundMode::Once},
      {"0", false, Stacking::AboveOthers, SoundMode::None},
      {" 0", false, Stacking::AboveOthers, SoundMode::Once},
      {"2", false, Stacking::AboveOthers, SoundMode::Repeat},
      {" 2", false, Stacking::AboveOthers, SoundMode::Once},
      {"3", false, Stacking::AboveOthers, SoundMode::Once},
      {"-1", false, Stacking::AboveOthers, SoundMode::Once},
      {"-2", false, Stacking::Desktop, SoundMode::Once},
      {" -2 ", false, Stacking::Desktop, SoundMode::Once},
      {"-2,0", false, Stacking::Desktop, SoundMode::Once},
      {"-2.5", false, Stacking::Desktop, SoundMode::Once},  // rounds to -2
      {"5", false, Stacking::AboveOthers, SoundMode::Once},
      {"yes", false, Stacking::AboveOthers, SoundMode::Once},
      {"", false, Stacking::AboveOthers, SoundMode::Once},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    EXPECT_EQ(DecodeCentre(c.text), c.centred);
    EXPECT_EQ(DecodeStacking(c.text), c.stacking);
    EXPECT_EQ(DecodeSoundMode(c.text), c.sound);
  }
  // What the designer writes reads back as it was meant.
  for (bool centred : {false, true})
    EXPECT_EQ(DecodeCentre(CentreText(centred)), centred);
  for (Stacking s : {Stacking::AboveOthers, Stacking::Desktop}) {
    EXPECT_EQ(DecodeStacking(StackingText(s)), s);
  }
  for (SoundMode m : {SoundMode::None, SoundMode::Once, SoundMode::Repeat}) {
    EXPECT_EQ(DecodeSoundMode(SoundModeText(m)), m);
  }
}

TEST(FaceEdit, EachEditChangesItsOwnValueAlone) {
  struct Case {
    const char* name;
    std::function<void(FaceEdit&)> edit;
    std::function<bool(const FaceEdit&)> changed;
  };
  const Case cases[] = {
      {"left", [](FaceEdit& f) { f.SetLeft(1, 827.5f); },
       [](const FaceEdit& f) { return f.Style(1).left == 827.5f; }},
      {"top", [](FaceEdit& f) { f.SetTop(2, -150); },
       [](const FaceEdit& f) { return f.Style(2).top == -150; }},
      {"size", [](FaceEdit& f) { f.SetFontSize(3, 0.5f); },
       [](const FaceEdit& f) { return f.Style(3).fontSize == 0.5f; }},
      {"font", [](FaceEdit& f) { f.SetFontName(4, "宋体"); },
       [](const FaceEdit& f) { return f.Style(4).fontName == "\xCB\xCE\xCC\xE5"; }},
      {"bold", [](FaceEdit& f) { f.SetBold(1, false); },
       [](const FaceEdit& f) { return !f.Style(1).bold; }},
      {"italic", [](FaceEdit& f) { f.SetItalic(0, true); },
       [](const FaceEdit& f) { return f.Style(0).italic; }},
      {"colour", [](FaceEdit& f) { f.SetColour(2, ColourComponent::Green, "007"); },
       [](const FaceEdit& f) {
         return f.Lines().colours[2].green == "007" && ((f.Colour(2) >> 8) & 0xFF) == 7;
       }},
      {"centring", [](FaceEdit& f) { f.SetCentred(false); },
       [](const FaceEdit& f) { return !f.Centred() && f.Lines().centre == "0"; }},
      {"stacking", [](FaceEdit& f) { f.SetStacking(Stacking::Desktop); },
       [](const FaceEdit& f) {
         return f.Stacked() == Stacking::Desktop && f.Lines().zOrder == "-2";
       }},
      {"sound", [](FaceEdit& f) { f.SetSound(SoundMode::Repeat); },
       [](const FaceEdit& f) {
         return f.Sound() == SoundMode::Repeat && f.Lines().soundMode == "2";
       }},
      {"sound file", [](FaceEdit& f) { f.SetSoundPath("/snd/ring.wav"); },
       [](const FaceEdit& f) { return f.SoundPath() == "/snd/ring.wav"; }},
  };
  // Hours bold, days not italic, the minutes' green 200; centred, above
  // others (as a hand-written "0" means), silent.
  const std::string read = ShippedWith(
      {{6, "False"}, {11, "True"}, {39, "200"}, {31, "1"}, {47, "0"}, {49, "0"}});
  const FaceEdit before = FaceOf(read);
  ASSERT_TRUE(before.Centred());
  ASSERT_EQ(before.Stacked(), Stacking::AboveOthers);
  ASSERT_EQ(before.Sound(), SoundMode::None);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaceEdit face = FaceOf(read);
    ASSERT_FALSE(c.changed(face));
    c.edit(face);
    EXPECT_TRUE(c.changed(face));
    // Nothing else changed.
    int differences = 0;
    for (int m = 0; m < kModuleCount; ++m) {
      const ModuleStyleValues& a = face.Style(m);
      const ModuleStyleValues& b = before.Style(m);
      differences += a.left != b.left;
      differences += a.top != b.top;
      differences += a.fontSize != b.fontSize;
      differences += a.fontName != b.fontName;
      differences += a.bold != b.bold;
      differences += a.italic != b.italic;
      differences += face.Colour(m) != before.Colour(m);
    }
    differences += face.Centred() != before.Centred();
    differences += face.Stacked() != before.Stacked();
    differences += face.Sound() != before.Sound();
    differences += face.SoundPath() != before.SoundPath();
    EXPECT_EQ(differences, 1);
  }
}

TEST(FaceEdit, SaveWritesWhatChangedInLineFormsAndTheRestAsRead) {
  // Lines as a hand-written file may hold them, each of which a save keeps.
  const Lines handWritten = {
      {1, "120"},  {2, "645"},  {5, "1"},     {8, "1005"},       {28, "\xCB\xCE\xCC\xE5"},
      {31, "1.0"}, {32, "007"}, {47, "-2,0"}, {48, "C:\\a.wav"}, {49, "3"}};
  struct Case {
    const char* name;
    std::function<void(FaceEdit&)> edit;
    Lines written;  // the lines that differ from the file read
  };
  const Case cases[] = {
      {"nothing", [](FaceEdit&) {}, {}},
      {"values set to what they were",
       [](FaceEdit& f) {
         f.SetLeft(0, 120);
         f.SetTop(0, 645);
         f.SetBold(0, true);
         f.SetFontName(4, "宋体");
       },
       {}},
      {"a module moved and resized",
       [](FaceEdit& f) {
         f.SetLeft(0, 125);
         f.SetTop(1, 1010);
         f.SetFontSize(2, 12.5f);
       },
       {{1, " 125 "}, {8, " 1010 "}, {15, " 12.5 "}}},
      {"font and style",
       [](FaceEdit& f) {
         f.SetFontName(4, "黑体");
         f.SetBold(0, false);
       },
       {{28, "\xBA\xDA\xCC\xE5"}, {5, "False"}}},
      {"a colour as typed",
       [](FaceEdit& f) { f.SetColour(0, ColourComponent::Red, "7"); },
       {{32, "7"}}},
      {"options set",
       [](FaceEdit& f) {
         f.SetCentred(true);
         f.SetStacking(Stacking::Desktop);
         f.SetSound(SoundMode::Once);
         f.SetSoundPath("/snd/ring.wav");
       },
       {{31, "1"}, {47, "-2"}, {48, "/snd/ring.wav"}, {49, "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    FaceEdit face = FaceOf(ShippedWith(handWritten));
    c.edit(face);
    ASSERT_TRUE(WriteLayoutFile(dir.path(), face).ok());
    Lines expected = handWritten;
    for (const auto& [line, text] : c.written) expected[line] = text;
    EXPECT_EQ(dir.Read("Setting.ini"), ShippedWith(expected));
  }
}

}  // namespace
}  // namespace tavrel
