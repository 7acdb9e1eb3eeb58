// Setting.ini: the face (five modules' place, font and colour) and the
// options (centred name, stacking, end sound), 49 lines.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace tavrel {

// Module index: 0 days, 1 hours, 2 minutes, 3 seconds, 4 the event name.
inline constexpr int kModuleCount = 5;
inline constexpr int kTextModule = 4;

// Reset reads the face without the sound settings, which the caller keeps.
enum class LayoutLines { WithoutSound = 47, All = 49 };

// Every field is the line's text as read (code page 936 bytes).
struct ModuleStyle {
  std::string left, top, fontSize, fontName, bold, italic;
};
struct ModuleColour {
  std::string red, green, blue;
};
struct LayoutSettings {
  std::array<ModuleStyle, kModuleCount> styles;
  std::string centre;  // the event name is centred when this is 1
  std::array<ModuleColour, kModuleCount> colours;
  std::string zOrder;     // "-1" above other windows, "-2" at desktop level
  std::string soundPath;  // the end sound, as the file dialog gave it
  std::string soundMode;  // "0" none, "1" once, "2" repeating
  std::filesystem::path source;
};

// What the option lines mean, one rule for every window that reads them.
enum class Stacking { AboveOthers, Desktop };
enum class SoundMode { None, Once, Repeat };

// Centred when the line is the number 1.
bool DecodeCentre(std::string_view text);
// At desktop level when the line is the number -2, above other windows for
// any other: a file written by hand never leaves the widget somewhere the
// designer cannot show.
Stacking DecodeStacking(std::string_view text);
// Exactly "0" is silent and exactly "2" repeats; any other text plays the
// sound once.
SoundMode DecodeSoundMode(std::string_view text);

// The texts the designer writes for an option it set.
std::string CentreText(bool centred);
std::string StackingText(Stacking stacking);
std::string SoundModeText(SoundMode mode);

// Line numbers (1-based) of a module's fields.
constexpr int StyleLine(int module, int field) { return 6 * module + 1 + field; }
constexpr int ColourLine(int module, int component) {
  return 3 * module + 32 + component;
}
inline constexpr int kCentreLine = 31;
inline constexpr int kZOrderLine = 47;

// Reads the first `lines` lines over `base`: with WithoutSound the sound
// path and mode of `base` stay as they were.
Result<LayoutSettings> ReadLayoutFile(const std::filesystem::path& appDir,
                                      LayoutLines lines, LayoutSettings base = {});

// The same from bytes in memory, e.g. the defaults built into the program.
Result<LayoutSettings> ParseLayoutFile(std::string_view bytes, LayoutLines lines,
                                       const std::filesystem::path& source);

// A module's style converted for use.
struct ModuleStyleValues {
  float left = 0;      // twips from the face's left
  float top = 0;       // twips from the face's top
  float fontSize = 0;  // points
  std::string fontName;
  bool bold = false;
  bool italic = false;
};
struct ModuleColourValues {
  std::int32_t colour = 0;  // red + 256 green + 65536 blue
  bool magenta = false;     // 255, 0, 255: the module is not shown
};
struct LayoutValues {
  std::array<ModuleStyleValues, kModuleCount> styles;
  std::array<ModuleColourValues, kModuleCount> colours;
  bool centred = false;
  Stacking stacking = Stacking::AboveOthers;
};

// The layout as used: every line that converts as written, every one that
// does not mended (its text in `settings` replaced too, so a save writes
// the mended line and keeps the others).
struct MendedLayout {
  LayoutSettings settings;
  LayoutValues values;
  std::vector<MendedLine> mended;
};

// Converts lines 1 to 47 one by one. A line that does not convert takes the
// same line of `shipped`, except a colour component above 255, which becomes
// 255 as in the designer's colour fields. Colour components are whole
// numbers 0 to 255.
MendedLayout ParseLayout(LayoutSettings settings, const LayoutSettings& shipped);

// The layout the program ships, from its bytes (built into the program).
LayoutSettings ShippedLayout(std::string_view bytes);

// Setting.ini read and mended. When the file as a whole cannot be read
// (missing, short, unreadable) the shipped layout stands in, and `unread`
// says why.
struct LoadedLayout {
  MendedLayout layout;
  std::optional<ReadError> unread;

  // What the user is told, one sentence a line; empty when all was read.
  std::vector<std::string> Problems() const;
};
LoadedLayout LoadLayout(const std::filesystem::path& appDir,
                        std::string_view shippedBytes);

// Setting.ini read again over `held` (the designer's reset): lines 1 to 47
// read and mended as LoadLayout does, the sound lines of `held` kept. A file
// that cannot be read as a whole gives its error, so the caller keeps what
// it holds.
Result<MendedLayout> ReloadLayout(const std::filesystem::path& appDir,
                                  LayoutSettings held, std::string_view shippedBytes);

// Replaces the file: lines 1 to 30 from `styles`, each as `held` carries it
// when its value is unchanged and in the line form when not; lines 31 to 49
// as the texts `held` carries, byte for byte.
WriteResult WriteLayoutFile(const std::filesystem::path& appDir,
                            const std::array<ModuleStyleValues, kModuleCount>& styles,
                            const LayoutSettings& held);

}  // namespace tavrel
