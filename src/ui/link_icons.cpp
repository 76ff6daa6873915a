/*
 * Draws three icons in code: a disc with a tick for a good link, a disc with a cross for a bad
 * one, and an octagon with a bar for Stop. Each picture is a lambda given the pixmap edge s, with
 * every coordinate a fraction of s. Draw runs the lambda on transparent 24 and 48 pixel pixmaps
 * and adds both to one QIcon.
 */
#include "ui/link_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>

namespace ptc::ui {
namespace {

// Drawn at two sizes so the picture stays sharp at 200 %.
QIcon Draw(const std::function<void(QPainter&, qreal)>& paint) {
    QIcon icon;
    for (int size : {24, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // At size 48 the outline pen is 48/16 = 3 px and the tick pen 6 px.
        paint(p, size);
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace

QIcon LinkGoodIcon() {
    return Draw([](QPainter& p, qreal s) {
        p.setBrush(QColor(0x1E, 0xA0, 0x3C));
        p.setPen(QPen(QColor(0x0B, 0x50, 0x1C), s / 16));
        // The disc is inset by 6 % on each side: at 48 it spans 2.88 to 45.12.
        p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        QPainterPath tick;
        tick.moveTo(s * 0.27, s * 0.52);
        tick.lineTo(s * 0.44, s * 0.69);
        tick.lineTo(s * 0.74, s * 0.33);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, s / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    });
}

QIcon LinkBadIcon() {
    return Draw([](QPainter& p, qreal s) {
        p.setBrush(QColor(0xD0, 0x20, 0x20));
        p.setPen(QPen(QColor(0x60, 0x08, 0x08), s / 16));
        p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
        p.setPen(QPen(Qt::white, s / 8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
        p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
    });
}

QIcon StopIcon() {
    return Draw([](QPainter& p, qreal s) {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees and stepping 45 puts flat edges at top and bottom; each
            // vertex lies 0.46·s from the centre.
            const qreal a = (22.5 + 45 * i) * 3.14159265358979 / 180;
            octagon << QPointF(s / 2 + s * 0.46 * std::cos(a), s / 2 + s * 0.46 * std::sin(a));
        }
        p.setBrush(QColor(0xC8, 0x10, 0x10));
        p.setPen(QPen(Qt::white, s / 16));
        p.drawPolygon(octagon);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        // The bar is 40 % wide and 12 % tall, centred: 0.44 + 0.06 = 0.5 of the height.
        p.drawRect(QRectF(s * 0.3, s * 0.44, s * 0.4, s * 0.12));
    });
}

}  // namespace ptc::ui
