/*
 * Shared look for the instruments: fixed face and ink colours, a faint copy of a lit colour, and
 * two painters for a rounded panel and a round ring, each restoring the painter's state
 * afterwards.
 */
#include "ui/widgets/instrument_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ptc::ui::style {

QColor FaceColor() {
    return QColor(0x14, 0x17, 0x1b);
}

QColor ScaleInkColor() {
    return QColor(0xd8, 0xdc, 0xe0);
}

QColor GhostColor(const QColor& lit) {
    QColor ghost = lit;
    // Only alpha changes, so an unlit segment keeps the hue of the lit one.
    ghost.setAlphaF(0.10f);
    return ghost;
}

void DrawPanel(QPainter& painter, const QRectF& rect, qreal cornerRadius) {
    painter.save();
    QLinearGradient rim(rect.topLeft(), rect.bottomLeft());
    rim.setColorAt(0, QColor(0x3a, 0x3f, 0x45));
    rim.setColorAt(1, QColor(0x8a, 0x90, 0x96));
    painter.setPen(QPen(QBrush(rim), 1.0));
    painter.setBrush(FaceColor());
    // Inset by half a pixel so the 1-pixel rim stroke lands inside rect instead of being cut at
    // its edges.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
    painter.restore();
}

void DrawRoundBezel(QPainter& painter, const QPointF& centre, qreal radius, qreal width) {
    painter.save();
    QLinearGradient metal(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    metal.setColorAt(0, QColor(0x9a, 0xa0, 0xa6));
    metal.setColorAt(0.5, QColor(0x4a, 0x4f, 0x55));
    metal.setColorAt(1, QColor(0x22, 0x25, 0x29));
    QPainterPath ring;
    ring.addEllipse(centre, radius, radius);
    // Two nested ellipses under the default odd-even fill leave only the band between them filled:
    // radius 10 and width 2 fill from 8 to 10.
    ring.addEllipse(centre, radius - width, radius - width);
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawPath(ring);
    painter.restore();
}

}  // namespace ptc::ui::style
