#include "platform/program_icon.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavrel {
namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const double s = size;

  // The tile.
  const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
  const double corner = s * 0.2;
  QLinearGradient depth(tile.topLeft(), tile.bottomLeft());
  depth.setColorAt(0, QColor(0x24, 0x46, 0x92));
  depth.setColorAt(1, QColor(0x22, 0x16, 0x55));
  painter.setPen(QPen(QColor(0xAF, 0xC6, 0xF2, 170), std::max(1.0, s / 64)));
  painter.setBrush(depth);
  painter.drawRoundedRect(tile, corner, corner);

  // Gloss over the upper half.
  if (size >= 24) {
    QPainterPath gloss;
    gloss.addRoundedRect(tile.adjusted(s * 0.02, s * 0.02, -s * 0.02, -s * 0.48),
                         corner * 0.9, corner * 0.9);
    QLinearGradient shine(tile.topLeft(), QPointF(tile.left(), tile.center().y()));
    shine.setColorAt(0, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 8));
    painter.fillPath(gloss, shine);
  }

  // The ring: the time still to go in cyan, the time gone as a faint track.
  const double ringWidth = s * 0.11;
  const QRectF ring(s * 0.24, s * 0.24, s * 0.52, s * 0.52);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(255, 255, 255, 55), ringWidth, Qt::SolidLine, Qt::FlatCap));
  painter.drawEllipse(ring);
  painter.setPen(QPen(QColor(0x6F, 0xDD, 0xF2), ringWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawArc(ring, 90 * 16, -270 * 16);  // from twelve, clockwise

  // A hand from the centre to twelve o'clock, where the count ends.
  const QPointF centre = ring.center();
  painter.setPen(QPen(Qt::white, std::max(1.0, s * 0.06), Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre, QPointF(centre.x(), ring.top() + ringWidth * 1.1));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, s * 0.05, s * 0.05);
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : kSizes) icon.addPixmap(DrawIcon(size));
  return icon;
}

void UseProgramIcon() {
  if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace tavrel
