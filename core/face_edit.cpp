#include "core/face_edit.h"

#include <utility>

#include "core/encoding.h"
#include "core/numbers.h"

namespace tavrel {
namespace {

int ComponentValue(const std::string& text) {
  return StrictInt32(text, kNumberLineSeparator).value_or(0);
}

}  // namespace

FaceEdit::FaceEdit(const MendedLayout& layout)
    : styles_(layout.values.styles), lines_(layout.settings) {}

std::int32_t FaceEdit::Colour(int module) const {
  const ModuleColour& colour = lines_.colours[module];
  return ColourValue(ComponentValue(colour.red), ComponentValue(colour.green),
                     ComponentValue(colour.blue));
}

void FaceEdit::SetLeft(int module, float twips) { styles_[module].left = twips; }
void FaceEdit::SetTop(int module, float twips) { styles_[module].top = twips; }
void FaceEdit::SetFontSize(int module, float points) {
  styles_[module].fontSize = points;
}

void FaceEdit::SetFontName(int module, std::string_view shown) {
  styles_[module].fontName = Utf8ToAnsiKeeping(shown, lines_.styles[module].fontName);
}

void FaceEdit::SetBold(int module, bool bold) { styles_[module].bold = bold; }
void FaceEdit::SetItalic(int module, bool italic) { styles_[module].italic = italic; }

void FaceEdit::SetColour(int module, ColourComponent component, std::string text) {
  ModuleColour& colour = lines_.colours[module];
  std::string ModuleColour::*const field[] = {&ModuleColour::red, &ModuleColour::green,
                                              &ModuleColour::blue};
  colour.*field[static_cast<int>(component)] = std::move(text);
}

WriteResult WriteLayoutFile(const std::filesystem::path& appDir, const FaceEdit& face) {
  return WriteLayoutFile(appDir, face.Styles(), face.Lines());
}

}  // namespace tavrel
