/*
 * Creates Qt controls placed from twips rectangles and sets a line edit's text only when it
 * differs from the text already there.
 */
#include "forms/controls.h"

#include "core/twips.h"

namespace tavrel {

void Place(QWidget* control, const TwipsRect& place) {
  // Each of the four values is converted on its own, so a width is rounded apart from its left
  // edge.
  control->setGeometry(ToPixels(place.left), ToPixels(place.top), ToPixels(place.width),
                       ToPixels(place.height));
}

QLabel* NewLabel(QWidget* parent, const QString& caption, const TwipsRect& place) {
  auto* label = new QLabel(caption, parent);
  Place(label, place);
  return label;
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& caption, const TwipsRect& place) {
  auto* box = new QCheckBox(caption, parent);
  Place(box, place);
  return box;
}

QPushButton* NewButton(QWidget* parent, const QString& caption, const TwipsRect& place) {
  auto* button = new QPushButton(caption, parent);
  Place(button, place);
  button->setAutoDefault(false);
  return button;
}

void SetText(QLineEdit& field, const QString& text) {
  if (field.text() != text) field.setText(text);
}

}  // namespace tavrel
