// The controls a window's constructor places, in twips as its layout lists
// them, and the assignment of a field's text.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

namespace tavrel {

struct TwipsRect {
  int left, top, width, height;
};

// Places `control` at the pixels nearest to `place`.
void Place(QWidget* control, const TwipsRect& place);

QLabel* NewLabel(QWidget* parent, const QString& caption, const TwipsRect& place);
QCheckBox* NewCheckBox(QWidget* parent, const QString& caption, const TwipsRect& place);
// A button that Enter does not press unless it has the focus.
QPushButton* NewButton(QWidget* parent, const QString& caption, const TwipsRect& place);

// Sets a field's text as an assignment does: only a real change runs its
// change handling (and setText would also move the cursor to the end).
void SetText(QLineEdit& field, const QString& text);

}  // namespace tavrel
