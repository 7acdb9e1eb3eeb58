// A drop-down list whose Click runs whenever an entry is picked by the user
// or its text is set by code, even to the entry already selected (Qt's own
// signals fire only when the index changes). An entry too long for the box
// ends in "…" there, and shows whole in the list that drops down.
#pragma once

#include <QComboBox>
#include <functional>

namespace tavrel {

class DropDownList final : public QComboBox {
  Q_OBJECT

 public:
  // A sorted list keeps its entries in order of their names, ignoring case.
  DropDownList(QWidget* parent, bool sorted);

  std::function<void()> onClick;

  // Selects the entry named `text` (ignoring case) and runs onClick; does
  // nothing and returns false when there is no such entry.
  bool SetText(const QString& text);
  // Adds entries, each at its place when the list is sorted.
  void AddItems(QStringList names);
  // Adds one entry and returns its index.
  int AddItem(const QString& name);
  // The width that shows `text` whole in the box.
  int WidthFor(const QString& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool sorted_;
};

}  // namespace tavrel
