#include "ui/widgets/drag_area.h"

#include <QMouseEvent>
#include <QPainter>

namespace ptc::ui {
namespace {

const QColor kBackground(0x18, 0x22, 0x2C);
const QColor kGrid(0x3C, 0x5A, 0x70);
const QColor kAxis(0x70, 0xC0, 0xE0);

}  // namespace

DragArea::DragArea(Shape shape, QSize size, QWidget* parent)
    : QWidget(parent), shape_(shape), size_(size) {
    setFixedSize(size);
    // Moves with no button held still arrive, so a stale drag always ends.
    setMouseTracking(true);
}

void DragArea::setCross(bool cross) {
    setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void DragArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightPressed();
    } else {
        emit pointer(event->position(), QSizeF(size()), event->buttons());
    }
}

void DragArea::mouseMoveEvent(QMouseEvent* event) {
    emit pointer(event->position(), QSizeF(size()), event->buttons());
}

void DragArea::mouseReleaseEvent(QMouseEvent*) {
    emit released();
}

void DragArea::leaveEvent(QEvent*) {
    emit released();
}

// A page change hides the area in the middle of a drag: the drag ends.
void DragArea::hideEvent(QHideEvent*) {
    emit released();
}

void DragArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kBackground);
    if (shape_ == Shape::Square) {
        paintSquare(p);
    } else {
        paintStrip(p);
    }
    p.setPen(kGrid);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Rings of equal speed around the centre and the two axes.
void DragArea::paintSquare(QPainter& p) const {
    const QPointF c(width() / 2.0, height() / 2.0);
    p.setPen(QPen(kGrid, 1));
    for (int i = 1; i <= 4; ++i) p.drawEllipse(c, c.x() * i / 4.0, c.y() * i / 4.0);
    p.setPen(QPen(kAxis, 1));
    p.drawLine(QPointF(0, c.y()), QPointF(width(), c.y()));
    p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), height()));
}

// Ticks that widen away from the middle, where the speed is 0.
void DragArea::paintStrip(QPainter& p) const {
    const double mid = height() / 2.0;
    p.setPen(QPen(kGrid, 1));
    for (int i = 1; i < 8; ++i) {
        const double dy = mid * i / 8.0;
        const double half = width() * (0.1 + 0.35 * i / 8.0);
        p.drawLine(QPointF(width() / 2.0 - half, mid - dy),
                   QPointF(width() / 2.0 + half, mid - dy));
        p.drawLine(QPointF(width() / 2.0 - half, mid + dy),
                   QPointF(width() / 2.0 + half, mid + dy));
    }
    p.setPen(QPen(kAxis, 1));
    p.drawLine(QPointF(0, mid), QPointF(width(), mid));
}

}  // namespace ptc::ui
