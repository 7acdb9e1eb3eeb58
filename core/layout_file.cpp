#include "core/layout_file.h"

#include <algorithm>

#include "core/app_files.h"
#include "core/line_file.h"
#include "core/numbers.h"

namespace tavrel {
namespace {

// The style and colour fields in file order, so reading and writing walk the
// same list.
std::array<std::string*, 6> StyleFields(ModuleStyle& s) {
  return {&s.left, &s.top, &s.fontSize, &s.fontName, &s.bold, &s.italic};
}
std::array<std::string*, 3> ColourFields(ModuleColour& c) {
  return {&c.red, &c.green, &c.blue};
}

}  // namespace

namespace {

Result<LayoutSettings> SettingsFromLines(Result<std::vector<std::string>> read,
                                         LayoutLines lines, LayoutSettings base,
                                         const std::filesystem::path& source) {
  if (!read) return read.error();
  const std::vector<std::string>& text = read.value();
  LayoutSettings& s = base;
  for (int m = 0; m < kModuleCount; ++m) {
    auto style = StyleFields(s.styles[m]);
    for (int f = 0; f < 6; ++f) *style[f] = text[StyleLine(m, f) - 1];
    auto colour = ColourFields(s.colours[m]);
    for (int c = 0; c < 3; ++c) *colour[c] = text[ColourLine(m, c) - 1];
  }
  s.centre = text[kCentreLine - 1];
  s.zOrder = text[kZOrderLine - 1];
  if (lines == LayoutLines::All) {
    s.soundPath = text[47];
    s.soundMode = text[48];
  }
  s.source = source;
  return base;
}

}  // namespace

bool DecodeCentre(std::string_view text) {
  return StrictNumber(text, kNumberLineSeparator) == 1;
}

Stacking DecodeStacking(std::string_view text) {
  return StrictInt32(text, kNumberLineSeparator) == -2 ? Stacking::Desktop
                                                       : Stacking::AboveOthers;
}

SoundMode DecodeSoundMode(std::string_view text) {
  if (text == "0") return SoundMode::None;
  if (text == "2") return SoundMode::Repeat;
  return SoundMode::Once;
}

std::string CentreText(bool centred) { return centred ? "1" : "0"; }

std::string StackingText(Stacking stacking) {
  return stacking == Stacking::Desktop ? "-2" : "-1";
}

std::string SoundModeText(SoundMode mode) {
  switch (mode) {
    case SoundMode::None:
      return "0";
    case SoundMode::Once:
      return "1";
    case SoundMode::Repeat:
      return "2";
  }
  return "1";
}

Result<LayoutSettings> ReadLayoutFile(const std::filesystem::path& appDir,
                                      LayoutLines lines, LayoutSettings base) {
  std::filesystem::path file = AppFile(appDir, kLayoutFileName);
  return SettingsFromLines(ReadLines(file, static_cast<int>(lines)), lines,
                           std::move(base), file);
}

Result<LayoutSettings> ParseLayoutFile(std::string_view bytes, LayoutLines lines,
                                       const std::filesystem::path& source) {
  return SettingsFromLines(SplitLines(bytes, static_cast<int>(lines), source), lines, {},
                           source);
}

namespace {

// Converts one line with `convert`; when it does not convert, records the
// problem and puts `replacement` in its place. A replacement that does not
// convert either (only a spoiled shipped layout) gives the type's zero.
class Mender {
 public:
  Mender(const std::filesystem::path& file, std::vector<MendedLine>& mended)
      : file_(file), mended_(mended) {}

  template <typename Convert>
  auto Line(std::string& text, int line, const char* expected,
            const std::string& replacement, Convert convert) {
    auto value = convert(text);
    if (value) return *value;
    mended_.push_back({LineError(file_, line, expected, text), replacement});
    text = replacement;
    return convert(text).value_or(typename decltype(value)::value_type{});
  }

 private:
  const std::filesystem::path& file_;
  std::vector<MendedLine>& mended_;
};

std::optional<int> ColourComponent(std::string_view text) {
  auto value = StrictInt16(text, kNumberLineSeparator);
  // Outside 0..255 a component would spill into its neighbour.
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return *value;
}

}  // namespace

MendedLayout ParseLayout(LayoutSettings settings, const LayoutSettings& shipped) {
  MendedLayout result;
  LayoutSettings& s = settings;
  LayoutValues& values = result.values;
  Mender mend(s.source, result.mended);
  auto single = [](std::string_view text) {
    return StrictSingle(text, kNumberLineSeparator);
  };
  auto boolean = [](std::string_view text) {
    return StrictBoolean(text, kNumberLineSeparator);
  };
  for (int m = 0; m < kModuleCount; ++m) {
    ModuleStyle& style = s.styles[m];
    const ModuleStyle& shippedStyle = shipped.styles[m];
    ModuleStyleValues& v = values.styles[m];
    v.left = mend.Line(style.left, StyleLine(m, 0), "数字", shippedStyle.left, single);
    v.top = mend.Line(style.top, StyleLine(m, 1), "数字", shippedStyle.top, single);
    v.fontSize =
        mend.Line(style.fontSize, StyleLine(m, 2), "数字", shippedStyle.fontSize, single);
    v.fontName = style.fontName;
    v.bold = mend.Line(style.bold, StyleLine(m, 4), "True 或 False", shippedStyle.bold,
                       boolean);
    v.italic = mend.Line(style.italic, StyleLine(m, 5), "True 或 False",
                         shippedStyle.italic, boolean);

    auto texts = ColourFields(s.colours[m]);
    ModuleColour shippedColour = shipped.colours[m];
    auto shippedTexts = ColourFields(shippedColour);
    int component[3];
    bool magenta = true;
    for (int c = 0; c < 3; ++c) {
      // Above 255 the designer's colour fields make it 255; the rest has
      // no near value to keep.
      const std::string replacement =
          StrictNumber(*texts[c], kNumberLineSeparator) > 255 ? "255" : *shippedTexts[c];
      component[c] = mend.Line(*texts[c], ColourLine(m, c), "0 到 255 的整数",
                               replacement, ColourComponent);
      magenta = magenta &&
                StrictNumber(*texts[c], kNumberLineSeparator) == (c == 1 ? 0.0 : 255.0);
    }
    values.colours[m] = {ColourValue(component[0], component[1], component[2]), magenta};
  }
  auto number = [](std::string_view text) {
    return StrictNumber(text, kNumberLineSeparator);
  };
  mend.Line(s.centre, kCentreLine, "数字", shipped.centre, number);
  values.centred = DecodeCentre(s.centre);
  mend.Line(s.zOrder, kZOrderLine, "-1 或 -2", shipped.zOrder, [](std::string_view text) {
    return StrictInt32(text, kNumberLineSeparator);
  });
  values.stacking = DecodeStacking(s.zOrder);
  // Told in the file's order, not the order of conversion.
  std::stable_sort(result.mended.begin(), result.mended.end(),
                   [](const MendedLine& a, const MendedLine& b) {
                     return a.error.line < b.error.line;
                   });
  result.settings = std::move(settings);
  return result;
}

std::vector<std::string> LoadedLayout::Problems() const {
  std::vector<std::string> problems;
  if (unread) problems.push_back(unread->Describe());
  for (const MendedLine& line : layout.mended) problems.push_back(line.Describe());
  return problems;
}

LayoutSettings ShippedLayout(std::string_view bytes) {
  auto shipped = ParseLayoutFile(bytes, LayoutLines::All, kLayoutFileName);
  return shipped ? shipped.value() : LayoutSettings{};
}

LoadedLayout LoadLayout(const std::filesystem::path& appDir,
                        std::string_view shippedBytes) {
  const LayoutSettings shippedSettings = ShippedLayout(shippedBytes);
  auto read = ReadLayoutFile(appDir, LayoutLines::All);
  if (!read) return {ParseLayout(shippedSettings, shippedSettings), read.error()};
  return {ParseLayout(std::move(read.value()), shippedSettings), std::nullopt};
}

Result<MendedLayout> ReloadLayout(const std::filesystem::path& appDir,
                                  LayoutSettings held, std::string_view shippedBytes) {
  auto read = ReadLayoutFile(appDir, LayoutLines::WithoutSound, std::move(held));
  if (!read) return read.error();
  return ParseLayout(std::move(read.value()), ShippedLayout(shippedBytes));
}

WriteResult WriteLayoutFile(const std::filesystem::path& appDir,
                            const std::array<ModuleStyleValues, kModuleCount>& styles,
                            const LayoutSettings& held) {
  LineWriter writer;
  // A value left as it was keeps the user's bytes ("120" stays "120", not
  // " 120 "); a changed one is written in the line form.
  auto number = [&writer](float value, const std::string& text) {
    if (StrictSingle(text, kNumberLineSeparator) == value) {
      writer.Text(text);
    } else {
      writer.Number(value);
    }
  };
  auto boolean = [&writer](bool value, const std::string& text) {
    if (StrictBoolean(text, kNumberLineSeparator) == value) {
      writer.Text(text);
    } else {
      writer.Boolean(value);
    }
  };
  for (int m = 0; m < kModuleCount; ++m) {
    const ModuleStyleValues& style = styles[m];
    const ModuleStyle& text = held.styles[m];
    number(style.left, text.left);
    number(style.top, text.top);
    number(style.fontSize, text.fontSize);
    writer.Text(style.fontName);
    boolean(style.bold, text.bold);
    boolean(style.italic, text.italic);
  }
  writer.Text(held.centre);
  for (ModuleColour colour : held.colours) {
    for (const std::string* text : ColourFields(colour)) writer.Text(*text);
  }
  writer.Text(held.zOrder);
  writer.Text(held.soundPath);
  writer.Text(held.soundMode);
  return AtomicWriteFile(AppFile(appDir, kLayoutFileName), writer.bytes());
}

}  // namespace tavrel
