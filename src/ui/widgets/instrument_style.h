// Colours and shapes the instruments share, so that they read as one panel.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace ptc::ui::style {

// Near-black face behind digits and dials.
QColor FaceColor();
// Light grey for graduations and numbers on a dark face.
QColor ScaleInkColor();
// Unlit segment of an LED digit: the digit colour, barely visible.
QColor GhostColor(const QColor& lit);

// A dark rounded panel with a thin lighter rim, as around an LED window.
void DrawPanel(QPainter& painter, const QRectF& rect, qreal cornerRadius);
// A round metal-grey rim whose outer edge is `radius`, as around a lamp or a dial.
void DrawRoundBezel(QPainter& painter, const QPointF& centre, qreal radius, qreal width);

}  // namespace ptc::ui::style
