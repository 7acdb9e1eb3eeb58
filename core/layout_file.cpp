#include "core/layout_file.h"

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

Result<LayoutValues> ParseLayout(const LayoutSettings& s) {
  const std::filesystem::path& file = s.source;
  LayoutValues values;
  for (int m = 0; m < kModuleCount; ++m) {
    const ModuleStyle& style = s.styles[m];
    ModuleStyleValues& v = values.styles[m];
    std::pair<const std::string*, float*> numbers[] = {
        {&style.left, &v.left}, {&style.top, &v.top}, {&style.fontSize, &v.fontSize}};
    for (int f = 0; f < 3; ++f) {
      auto number = StrictSingle(*numbers[f].first, kNumberLineSeparator);
      if (!number) return LineError(file, StyleLine(m, f), "数字", *numbers[f].first);
      *numbers[f].second = *number;
    }
    v.fontName = style.fontName;
    std::pair<const std::string*, bool*> flags[] = {{&style.bold, &v.bold},
                                                    {&style.italic, &v.italic}};
    for (int f = 0; f < 2; ++f) {
      auto flag = StrictBoolean(*flags[f].first, kNumberLineSeparator);
      if (!flag) {
        return LineError(file, StyleLine(m, 4 + f), "True 或 False", *flags[f].first);
      }
      *flags[f].second = *flag;
    }

    ModuleColour colour = s.colours[m];
    auto texts = ColourFields(colour);
    int component[3];
    bool magenta = true;
    for (int c = 0; c < 3; ++c) {
      auto value = StrictInt16(*texts[c], kNumberLineSeparator);
      // Outside 0..255 a component would spill into its neighbour.
      if (!value || *value < 0 || *value > 255) {
        return LineError(file, ColourLine(m, c), "0 到 255 的整数", *texts[c]);
      }
      component[c] = *value;
      magenta = magenta &&
                StrictNumber(*texts[c], kNumberLineSeparator) == (c == 1 ? 0.0 : 255.0);
    }
    values.colours[m] = {ColourValue(component[0], component[1], component[2]), magenta};
  }
  auto centre = StrictNumber(s.centre, kNumberLineSeparator);
  if (!centre) return LineError(file, kCentreLine, "数字", s.centre);
  values.centred = *centre == 1;
  auto zOrder = StrictInt32(s.zOrder, kNumberLineSeparator);
  if (!zOrder) return LineError(file, kZOrderLine, "-1 或 -2", s.zOrder);
  values.zOrder = *zOrder;
  return values;
}

WriteResult WriteLayoutFile(const std::filesystem::path& appDir,
                            const std::array<ModuleStyleValues, kModuleCount>& styles,
                            const LayoutSettings& held) {
  LineWriter writer;
  for (const ModuleStyleValues& style : styles) {
    writer.Number(style.left);
    writer.Number(style.top);
    writer.Number(style.fontSize);
    writer.Text(style.fontName);
    writer.Boolean(style.bold);
    writer.Boolean(style.italic);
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
