// A module on the designer's preview: a label placed in twips that draws the
// module's style as the face holds it, even where it cannot be drawn so (a
// font that is not installed is drawn in Qt's fallback and a size below 1
// point at 1 point), and reports the style as set.
#pragma once

#include <QString>
#include <cstdint>

#include "core/layout_file.h"
#include "forms/twips_label.h"

namespace tavrel {

class PreviewLabel final : public TwipsLabel {
  Q_OBJECT

 public:
  using TwipsLabel::TwipsLabel;

  float FontSize() const { return style_.fontSize; }
  QString FontName() const;

  // Places and styles the module as the widget does, the label fitting its
  // new size at once; `colour` is red + 256 green + 65536 blue.
  void Draw(const ModuleStyleValues& style, std::int32_t colour);
  // Outlines the label as the selected module. The outline is drawn over
  // the label's own edge, so the module keeps its size and place.
  void SetMarked(bool marked);
  bool Marked() const { return marked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ModuleStyleValues style_;
  bool marked_ = false;
};

}  // namespace tavrel
