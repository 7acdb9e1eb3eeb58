#include "editor/editor_backdrop.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>

#include "tavrel_version.h"

namespace tavrel {
namespace {

const QColor kPanelTop(0x1D, 0x33, 0x6B);
const QColor kPanelBottom(0x12, 0x10, 0x36);
const QColor kBorder(0xAF, 0xC6, 0xF2, 110);
const QColor kCaption(Qt::white);
const QColor kVersion(0xB8, 0xC7, 0xE0);

QFont CaptionFont(int pixelSize, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei"),
                    QStringLiteral("sans-serif")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// A light band across the panel from its lower left to its upper right,
// brightest along its middle: an upright band, sheared.
void PaintStreak(QPainter& painter, const QRect& area, double bottomX, double width,
                 int alpha) {
  const double lean = 0.75;  // sideways per pixel upwards
  painter.save();
  painter.translate(lean * (area.bottom() + 1), 0);
  painter.shear(-lean, 0);
  QLinearGradient across(QPointF(bottomX, 0), QPointF(bottomX + width, 0));
  across.setColorAt(0, QColor(255, 255, 255, 0));
  across.setColorAt(0.5, QColor(255, 255, 255, alpha));
  across.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(QRectF(bottomX, area.top(), width, area.height()), across);
  painter.restore();
}

// `text` in white, its left edge at `left`, centred on `row`'s height.
void PaintCaption(QPainter& painter, int left, const QRect& row, const QString& text) {
  painter.drawText(QRect(left, row.top() - 4, 80, row.height() + 8),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace

void PaintEditorBackdrop(QPainter& painter, const QRect& area,
                         const EditorBackdropPlaces& places) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient depth(area.topLeft(), area.bottomLeft());
  depth.setColorAt(0, kPanelTop);
  depth.setColorAt(1, kPanelBottom);
  painter.fillRect(area, depth);

  // Gloss over the upper part, ending in a gentle curve.
  QPainterPath gloss;
  const double glossDepth = area.height() * 0.42;
  gloss.moveTo(area.left(), area.top());
  gloss.lineTo(area.right() + 1, area.top());
  gloss.lineTo(area.right() + 1, area.top() + glossDepth * 0.7);
  gloss.quadTo(area.center().x(), area.top() + glossDepth * 1.15, area.left(),
               area.top() + glossDepth);
  gloss.closeSubpath();
  QLinearGradient shine(area.topLeft(), QPointF(area.left(), area.top() + glossDepth));
  shine.setColorAt(0, QColor(255, 255, 255, 58));
  shine.setColorAt(1, QColor(255, 255, 255, 10));
  painter.fillPath(gloss, shine);

  PaintStreak(painter, area, area.width() * 0.04, 26, 60);
  PaintStreak(painter, area, area.width() * 0.04 + 36, 10, 50);

  painter.setPen(QPen(kBorder, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));

  painter.setPen(kCaption);
  painter.setFont(CaptionFont(13, true));
  const QRect title(8, places.designer.top(), 60, places.designer.height());
  const int titleWidth =
      painter.fontMetrics().horizontalAdvance(QStringLiteral("Tavrel"));
  painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tavrel"));
  painter.setPen(kVersion);
  painter.setFont(CaptionFont(9));
  painter.drawText(title.translated(titleWidth + 4, 1), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("v") + QLatin1String(kProgramVersion));

  painter.setPen(kCaption);
  QFont link = CaptionFont(12);
  link.setUnderline(true);
  painter.setFont(link);
  painter.drawText(places.designer, Qt::AlignCenter, QStringLiteral("设计界面"));

  painter.setFont(CaptionFont(12));
  PaintCaption(painter, 9, places.name, QStringLiteral("自定义事件:"));
  PaintCaption(painter, 9, places.repeat, QStringLiteral("重复:"));
  const QString units[] = {QStringLiteral("年"), QStringLiteral("月"),
                           QStringLiteral("日"), QStringLiteral("时"),
                           QStringLiteral("分"), QStringLiteral("秒")};
  for (size_t i = 0; i < places.dateBoxes.size(); ++i) {
    const QRect& box = places.dateBoxes[i];
    PaintCaption(painter, box.right() + 4, box, units[i]);
  }
}

}  // namespace tavrel
