// The benchmark's baseline: the least a Qt Widgets program needs to show what
// the widget shows. A frameless, topmost 300 x 150 window with a picture
// background, five transparent labels and a 1 s timer counting four of them
// down. The widget is measured against this program in the same run, so the
// figures compare like with like on whatever machine runs them.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 150;

// The labels carry the same texts and fonts as the widget's default face, so
// both programs load the same fonts.
QLabel* MakeLabel(QWidget* parent, const QString& family, int pointSize,
                  const QRect& geometry) {
  auto* label = new QLabel(parent);
  label->setFont(QFont(family, pointSize, QFont::Bold));
  label->setGeometry(geometry);
  return label;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    qCritical("usage: minimal_window PICTURE");
    return 2;
  }

  QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  window.setWindowTitle(QStringLiteral("Minimal window"));
  window.setFixedSize(kWidth, kHeight);
  QPalette palette = window.palette();
  palette.setBrush(QPalette::Window, QPixmap(QString::fromLocal8Bit(argv[1])));
  window.setPalette(palette);
  window.setAutoFillBackground(true);

  const QString digits = QStringLiteral("DejaVu Sans");
  std::array<QLabel*, 4> countdown{};
  for (int i = 0; i < 4; ++i) {
    countdown[i] = MakeLabel(&window, digits, 20, QRect(20 + 70 * i, 60, 64, 40));
  }
  MakeLabel(&window, QStringLiteral("WenQuanYi Micro Hei"), 11, QRect(20, 10, 260, 30))
      ->setText(QStringLiteral("新年"));

  const QDateTime end(QDate(2028, 1, 1), QTime(0, 0));
  QTimer timer;
  auto update = [&] {
    const qint64 left = std::max<qint64>(0, QDateTime::currentDateTime().secsTo(end));
    const qint64 parts[] = {left / 86400, left / 3600 % 24, left / 60 % 60, left % 60};
    for (int i = 0; i < 4; ++i) countdown[i]->setText(QString::number(parts[i]));
  };
  QObject::connect(&timer, &QTimer::timeout, update);
  update();
  timer.start(1000);

  window.show();
  return app.exec();
}
