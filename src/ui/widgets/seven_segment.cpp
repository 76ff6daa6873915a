/*
 * Turns display text into cells and draws each cell as seven bevelled bars plus a round point.
 * ToSegmentCells splits text into cells, SegmentCellShapeIn builds a cell's geometry once for a
 * box, and PaintSegmentCell fills every bar and the point with the lit or ghost brush. Bars are
 * listed a to g in the same order as the segment bits, so bit i of a glyph's mask picks bar i.
 */
#include "ui/widgets/seven_segment.h"

#include <QPainter>

namespace ptc::ui {

namespace {

// Segment bits: a top, b upper right, c lower right, d bottom, e lower left,
// f upper left, g middle.
enum Segment : unsigned { A = 1, B = 2, C = 4, D = 8, E = 16, F = 32, G = 64 };

unsigned SegmentsOf(char glyph) {
    // One mask per digit 0 to 9; for example 1 lights only b and c.
    static constexpr std::array<unsigned, 10> kDigits = {
        A | B | C | D | E | F, B | C,         A | B | D | E | G,
        A | B | C | D | G,     B | C | F | G, A | C | D | F | G,
        A | C | D | E | F | G, A | B | C,     A | B | C | D | E | F | G,
        A | B | C | D | F | G,
    };
    if (glyph >= '0' && glyph <= '9') return kDigits[static_cast<std::size_t>(glyph - '0')];
    if (glyph == '-') return G;
    // A blank or any other character lights nothing, so all seven bars show in the ghost brush.
    return 0;
}

// A bevelled bar along x (horizontal) or y, centred on `centre`.
std::array<QPointF, 6> Bar(QPointF centre, qreal length, qreal thickness, bool horizontal) {
    const qreal h = length / 2;
    const qreal t = thickness / 2;
    std::array<QPointF, 6> bar = {QPointF(-h, 0), QPointF(-h + t, -t), QPointF(h - t, -t),
                                  QPointF(h, 0),  QPointF(h - t, t),   QPointF(-h + t, t)};
    // The hexagon is built lying along x with ends pointed t in; swapping each point's x and y
    // turns it to run along y.
    for (QPointF& p : bar) p = (horizontal ? p : QPointF(p.y(), p.x())) + centre;
    return bar;
}

constexpr qreal kWidthRatio = 0.52;  // digit width / height
constexpr qreal kThickness = 0.125;  // segment thickness / height
constexpr qreal kPointSpace = 0.16;  // room for the point / height

}  // namespace

void ToSegmentCells(std::string_view text, std::vector<SegmentCell>& cells) {
    cells.clear();
    for (char ch : text) {
        if (ch == '.') {
            // A point with no digit before it, or after a cell whose point is already lit, gets a
            // blank cell: ".5" is a blank with point then 5, and "1.." is 1 with point then a
            // blank with point.
            if (cells.empty() || cells.back().point) cells.push_back({});
            cells.back().point = true;
        } else {
            cells.push_back({ch, false});
        }
    }
}

std::vector<SegmentCell> ToSegmentCells(const QString& text) {
    std::vector<SegmentCell> cells;
    // toLatin1 turns characters it cannot hold into '?', which lights no segment.
    ToSegmentCells(text.toLatin1().toStdString(), cells);
    return cells;
}

qreal SegmentCellWidth(qreal digitHeight) {
    // The point's room is added to the digit: a 20-pixel digit needs a 13.6-pixel cell (20 ×
    // 0.68).
    return digitHeight * (kWidthRatio + kPointSpace);
}

SegmentCellShape SegmentCellShapeIn(const QRectF& box) {
    const qreal height = box.height();
    const qreal t = height * kThickness;
    // A short gap at each bar end keeps neighbouring segments apart at the corners.
    const qreal gap = t * 0.18;
    const qreal x0 = box.left() + t / 2;
    // The right bars stop before the point's room; half a thickness in keeps bevels inside the
    // box.
    const qreal x1 = box.right() - height * kPointSpace - t / 2;
    const qreal y0 = box.top() + t / 2;
    const qreal y2 = box.bottom() - t / 2;
    const qreal y1 = (y0 + y2) / 2;
    const qreal across = x1 - x0 - 2 * gap;
    const qreal half = y1 - y0 - 2 * gap;
    const qreal xm = (x0 + x1) / 2;
    SegmentCellShape shape;
    shape.bars = {
        Bar({xm, y0}, across, t, true),            // a
        Bar({x1, (y0 + y1) / 2}, half, t, false),  // b
        Bar({x1, (y1 + y2) / 2}, half, t, false),  // c
        Bar({xm, y2}, across, t, true),            // d
        Bar({x0, (y1 + y2) / 2}, half, t, false),  // e
        Bar({x0, (y0 + y1) / 2}, half, t, false),  // f
        Bar({xm, y1}, across, t, true),            // g
    };
    // Centred in its room, level with the bottom bar.
    shape.point = QPointF(box.right() - height * kPointSpace / 2, y2);
    shape.pointRadius = t * 1.1 / 2;
    return shape;
}

void PaintSegmentCell(QPainter& painter, const SegmentCellShape& shape, const SegmentCell& cell,
                      const QBrush& lit, const QBrush& ghost) {
    const unsigned on = SegmentsOf(cell.glyph);
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < shape.bars.size(); ++i) {
        // Bit i matches bar i because both run a to g.
        painter.setBrush((on & (1u << i)) ? lit : ghost);
        painter.drawPolygon(shape.bars[i].data(), static_cast<int>(shape.bars[i].size()));
    }
    painter.setBrush(cell.point ? lit : ghost);
    painter.drawEllipse(shape.point, shape.pointRadius, shape.pointRadius);
}

}  // namespace ptc::ui
