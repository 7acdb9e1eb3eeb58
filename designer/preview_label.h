// A module on the designer's preview: a label placed in twips that keeps the
// module's style as chosen (font name, size in points, bold, italic), even
// where it cannot be drawn so: a font that is not installed is drawn in
// Qt's fallback and a size below 1 point at 1 point, but reported as set.
#pragma once

#include <cstdint>

#include "core/layout_file.h"
#include "forms/twips_label.h"

namespace tavrel {

class PreviewLabel final : public TwipsLabel {
  Q_OBJECT

 public:
  using TwipsLabel::TwipsLabel;

  float FontSize() const { return fontSize_; }
  const QString& FontName() const { return fontName_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }

  // Styles and places the module as the widget does, and keeps the style
  // as read.
  void Style(const ModuleStyleValues& style, std::int32_t colour);
  // Each takes effect at once, the label fitting its new size.
  void SetFontSize(float points);
  void SetFontName(const QString& name);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  // red + 256 green + 65536 blue.
  void SetForeColour(std::int32_t colour);
  // Outlines the label as the selected module. The outline is drawn over
  // the label's own edge, so the module keeps its size and place.
  void SetMarked(bool marked);
  bool Marked() const { return marked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ApplyFont();

  float fontSize_ = 9;
  QString fontName_;
  bool bold_ = false;
  bool italic_ = false;
  bool marked_ = false;
};

}  // namespace tavrel
