#include "ui/widgets/seven_segment.h"

#include <QPainter>
#include <QPolygonF>
#include <array>

namespace ptc::ui {

namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum Segment : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

unsigned SegmentsOf(char glyph) {
    static constexpr std::array<unsigned, 10> kDigits = {
        A | B | C | D | E | F, B | C,         A | B | D | E | G,
        A | B | C | D | G,     B | C | F | G, A | C | D | F | G,
        A | C | D | E | F | G, A | B | C,     A | B | C | D | E | F | G,
        A | B | C | D | F | G,
    };
    if (glyph >= '0' && glyph <= '9') return kDigits[static_cast<std::size_t>(glyph - '0')];
    if (glyph == '-') return G;
    return 0;
}

// A bevelled bar along x (horizontal) or y, centred on `centre`.
QPolygonF Bar(QPointF centre, qreal length, qreal thickness, bool horizontal) {
    const qreal h = length / 2;
    const qreal t = thickness / 2;
    QPolygonF bar;
    bar << QPointF(-h, 0) << QPointF(-h + t, -t) << QPointF(h - t, -t) << QPointF(h, 0)
        << QPointF(h - t, t) << QPointF(-h + t, t);
    if (!horizontal) {
        for (QPointF& p : bar) p = QPointF(p.y(), p.x());
    }
    return bar.translated(centre);
}

constexpr qreal kWidthRatio = 0.52;  // digit width / height
constexpr qreal kThickness = 0.125;  // segment thickness / height
constexpr qreal kPointSpace = 0.16;  // room for the point / height

}  // namespace

std::vector<SegmentCell> ToSegmentCells(const QString& text) {
    std::vector<SegmentCell> cells;
    for (QChar ch : text) {
        if (ch == u'.') {
            if (cells.empty() || cells.back().point) cells.push_back({});
            cells.back().point = true;
        } else {
            cells.push_back({static_cast<char>(ch.toLatin1()), false});
        }
    }
    return cells;
}

qreal SegmentCellWidth(qreal digitHeight) {
    return digitHeight * (kWidthRatio + kPointSpace);
}

void PaintSegmentCell(QPainter& painter, const QRectF& box, const SegmentCell& cell,
                      const QColor& lit, const QColor& ghost) {
    const qreal height = box.height();
    const qreal t = height * kThickness;
    const qreal gap = t * 0.18;
    const qreal x0 = box.left() + t / 2;
    const qreal x1 = box.right() - height * kPointSpace - t / 2;
    const qreal y0 = box.top() + t / 2;
    const qreal y2 = box.bottom() - t / 2;
    const qreal y1 = (y0 + y2) / 2;
    const qreal across = x1 - x0 - 2 * gap;
    const qreal half = y1 - y0 - 2 * gap;
    const qreal xm = (x0 + x1) / 2;

    const std::array<std::pair<Segment, QPolygonF>, 7> bars = {{
        {A, Bar({xm, y0}, across, t, true)},
        {B, Bar({x1, (y0 + y1) / 2}, half, t, false)},
        {C, Bar({x1, (y1 + y2) / 2}, half, t, false)},
        {D, Bar({xm, y2}, across, t, true)},
        {E, Bar({x0, (y1 + y2) / 2}, half, t, false)},
        {F, Bar({x0, (y0 + y1) / 2}, half, t, false)},
        {G, Bar({xm, y1}, across, t, true)},
    }};
    const unsigned on = SegmentsOf(cell.glyph);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (const auto& [segment, polygon] : bars) {
        painter.setBrush((on & segment) ? lit : ghost);
        painter.drawPolygon(polygon);
    }
    const qreal dot = t * 1.1;
    painter.setBrush(cell.point ? lit : ghost);
    painter.drawEllipse(QPointF(box.right() - height * kPointSpace / 2, y2), dot / 2, dot / 2);
    painter.restore();
}

}  // namespace ptc::ui
