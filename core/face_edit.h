// The face as the designer edits it: the five modules' place, font and
// colour, and the options, from Setting.ini as read and back to it on a save.
// The windows draw it and pass the user's edits into it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/layout_file.h"
#include "core/result.h"

namespace tavrel {

enum class ColourComponent { Red, Green, Blue };

class FaceEdit {
 public:
  // Starts from a layout as read and mended.
  explicit FaceEdit(const MendedLayout& layout);

  const ModuleStyleValues& Style(int module) const { return styles_[module]; }
  // red + 256 green + 65536 blue, from the module's colour texts.
  std::int32_t Colour(int module) const;

  void SetLeft(int module, float twips);
  void SetTop(int module, float twips);
  void SetFontSize(int module, float points);
  // The name as shown (UTF-8): while it reads as the name read from the file
  // does, the file's bytes are kept, even bytes no code page has.
  void SetFontName(int module, std::string_view shown);
  void SetBold(int module, bool bold);
  void SetItalic(int module, bool italic);
  // The component's text as the user left it, kept as it stands ("007" is
  // saved as "007"): digits, 0 to 255.
  void SetColour(int module, ColourComponent component, std::string text);

  bool Centred() const { return DecodeCentre(lines_.centre); }
  Stacking Stacked() const { return DecodeStacking(lines_.zOrder); }
  SoundMode Sound() const { return DecodeSoundMode(lines_.soundMode); }
  const std::string& SoundPath() const { return lines_.soundPath; }
  void SetCentred(bool centred) { lines_.centre = CentreText(centred); }
  void SetStacking(Stacking stacking) { lines_.zOrder = StackingText(stacking); }
  void SetSound(SoundMode mode) { lines_.soundMode = SoundModeText(mode); }
  // As the file dialog gave it, in the file's code page.
  void SetSoundPath(std::string path) { lines_.soundPath = std::move(path); }

  // The lines a save writes for the colours and the options, each option as
  // read until an edit sets it; the module lines 1 to 30 as read, so that a
  // style the user did not change keeps its bytes ("180" stays "180").
  const LayoutSettings& Lines() const { return lines_; }
  const std::array<ModuleStyleValues, kModuleCount>& Styles() const { return styles_; }

 private:
  std::array<ModuleStyleValues, kModuleCount> styles_;
  LayoutSettings lines_;
};

// Replaces Setting.ini with the face.
WriteResult WriteLayoutFile(const std::filesystem::path& appDir, const FaceEdit& face);

}  // namespace tavrel
