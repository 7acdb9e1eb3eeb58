// Time from the widget's menu command "设计界面" to the designer shown, against
// a plain Qt dialog that lists the same installed fonts in a drop-down list,
// both measured in one process, alternating, on the display in $DISPLAY.
//
//   designer_open <program folder with Time.ini, Setting.ini, back.bmp> [runs]
//
// Prints the median of each and their ratio.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/real_services.h"
#include "widget/form1.h"

namespace {

// Waits until the window is on the screen and has been painted once.
void WaitShown(QWidget& window) {
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QApplication::processEvents();
}

void DropClosedWindows() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double OpenDesignerMs(tavrel::Form1& widget) {
  QElapsedTimer timer;
  timer.start();
  widget.Back_Click();
  WaitShown(*widget.LoadedDesigner());
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  widget.LoadedDesigner()->close();
  DropClosedWindows();
  return ms;
}

double OpenFontDialogMs() {
  QElapsedTimer timer;
  timer.start();
  auto* dialog = new QDialog;
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* fonts = new QComboBox(dialog);
  fonts->addItems(QFontDatabase::families());
  dialog->resize(304, 283);
  dialog->show();
  WaitShown(*dialog);
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  dialog->close();
  DropClosedWindows();
  return ms;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: designer_open <program folder> [runs]\n");
    return 2;
  }
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

  tavrel::RealServices services;
  tavrel::Form1 widget(
      {std::make_shared<const tavrel::HeldFolder>(argv[1]), "tavrel", "tavrel"},
      services.Bind([] {}));
  widget.Form_Load();
  widget.show();
  widget.Form_Activate();
  WaitShown(widget);

  // One of each first, so neither pays for loading the font database.
  OpenFontDialogMs();
  OpenDesignerMs(widget);
  std::vector<double> designer;
  std::vector<double> dialog;
  for (int i = 0; i < runs; ++i) {
    designer.push_back(OpenDesignerMs(widget));
    dialog.push_back(OpenFontDialogMs());
  }
  const double d = Median(designer);
  const double b = Median(dialog);
  std::printf("fonts installed: %lld\n",
              static_cast<long long>(QFontDatabase::families().size()));
  std::printf("menu command to designer shown, median of %d: %.1f ms\n", runs, d);
  std::printf("plain dialog listing the same fonts, median of %d: %.1f ms\n", runs, b);
  std::printf("ratio: %.2f (target at most 1.5)\n", d / b);
  return d / b <= 1.5 ? 0 : 1;
}
