// The designer opened on a program folder with the shipped data files, on
// fake services, for the designer's tests.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPointF>
#include <QStringList>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app_files.h"
#include "core/line_file.h"
#include "core/twips.h"
#include "designer/form3.h"
#include "platform/defaults.h"
#include "program_folder.h"

namespace tavrel::test {

// The shipped files in a program folder, the designer loaded from them on
// fake services, and what it hands back to the widget recorded.
class DesignerTest : public ProgramFolderTest {
 protected:
  ~DesignerTest() override {
    designer.reset();
    DeleteUnloadedWindows();
  }

  void WritePicture(int widthPixels, int heightPixels) {
    QImage picture(widthPixels, heightPixels, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(QString::fromStdString((dir.path() / "back.bmp").string())));
  }

  Form3& Open() {
    designer = std::make_unique<Form3>(
        ProgramLocation{std::make_shared<const HeldFolder>(dir.path()), "tavrel",
                        "tavrel"},
        fakes.Services(),
        DesignerHandBack{
            [this](double left, double top) { handedBack.push_back(QPointF(left, top)); },
            [this] { ++unloads; }, [] { return DefaultFileBytes(kEventFileName); },
            [this] { return shownRepeat; }});
    designer->Form_Load();
    designer->show();
    return *designer;
  }

  // X, Y, size, font, red, green, blue, bold, italic as the editors show them.
  QStringList Editors() const {
    const Form3& d = *designer;
    return {d.Text1->text(),
            d.Text2->text(),
            d.Text3->text(),
            d.Combo2->currentText(),
            d.Text4->text(),
            d.Text5->text(),
            d.Text6->text(),
            d.Check2->isChecked() ? "bold" : "-",
            d.Check3->isChecked() ? "italic" : "-"};
  }

  static QPointF Place(const TwipsLabel& label) { return {label.Left(), label.Top()}; }

  // Twips as whole position units, halves away from zero.
  static QString WholeUnits(double twips) {
    return QString::number(static_cast<long long>(std::round(twips / 5)));
  }

  // Replaces a field's whole text by typing, key by key.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(field, text);
    }
  }

  std::unique_ptr<Form3> designer;
  std::vector<QPointF> handedBack;
  int unloads = 0;
  // How the widget that opens the designer counts its event.
  RepeatSettings shownRepeat;
};

}  // namespace tavrel::test
