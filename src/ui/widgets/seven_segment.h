// Seven-segment digits: the look of an LED display, drawn at any size.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace ptc::ui {

// One position of the display: a glyph (digit, '-' or blank) and its decimal point.
struct SegmentCell {
    char glyph = ' ';
    bool point = false;
};

// Splits display text into cells; a '.' lights the point of the cell before it.
std::vector<SegmentCell> ToSegmentCells(const QString& text);

// Width of a cell (digit and point) for a digit height.
qreal SegmentCellWidth(qreal digitHeight);

// Paints a cell into `box`; unlit segments are drawn in `ghost` so the
// display shows its full set of positions like a real LED window.
void PaintSegmentCell(QPainter& painter, const QRectF& box, const SegmentCell& cell,
                      const QColor& lit, const QColor& ghost);

}  // namespace ptc::ui
