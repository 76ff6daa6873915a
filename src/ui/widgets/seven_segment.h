// Seven-segment digits: the look of an LED display, drawn at any size.
#pragma once

#include <QBrush>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <string_view>
#include <vector>

class QPainter;

namespace ptc::ui {

// One position of the display: a glyph (digit, '-' or blank) and its decimal point.
struct SegmentCell {
    char glyph = ' ';
    bool point = false;
    bool operator==(const SegmentCell&) const = default;
};

// Splits display text into cells; a '.' lights the point of the cell before it.
// `cells` is cleared first; its capacity is reused.
void ToSegmentCells(std::string_view text, std::vector<SegmentCell>& cells);
std::vector<SegmentCell> ToSegmentCells(const QString& text);

// Width of a cell (digit and point) for a digit height.
qreal SegmentCellWidth(qreal digitHeight);

// Where the seven bars (a top, b, c, d, e, f, g middle) and the point of a
// cell lie in its box; built once per size, drawn every frame.
struct SegmentCellShape {
    std::array<std::array<QPointF, 6>, 7> bars;
    QPointF point;
    qreal pointRadius = 0;
};
SegmentCellShape SegmentCellShapeIn(const QRectF& box);

// Paints a cell; unlit segments are drawn in `ghost` so the display shows its
// full set of positions like a real LED window. Allocates nothing.
void PaintSegmentCell(QPainter& painter, const SegmentCellShape& shape, const SegmentCell& cell,
                      const QBrush& lit, const QBrush& ghost);

}  // namespace ptc::ui
