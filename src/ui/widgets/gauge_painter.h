// Draws a Gauge from its public state. The dial itself (face, tracks, zones,
// graduations, numbers, limit marks) changes only with the size, the scales,
// the zones, the marks or the font, so it is drawn once into a pixmap; a frame
// blits it and draws the bands and needles over it, then the hub and the
// captions from small cached sprites.
#pragma once

#include <QBrush>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <array>
#include <span>

#include "ui/widgets/gauge.h"

class QPainter;

namespace ptc::ui {

// Draws the parts of a gauge of a given size; holds no state between paints.
class GaugePainter {
  public:
    GaugePainter(const Gauge& gauge, QPainter& painter, QSizeF size);

    bool drawable() const { return radius_ >= 8; }

    // Background, face, tracks, zones, graduations, numbers and limit marks.
    void paintDial(const QColor& background);
    // `points` is scratch room for the band's outline.
    void paintBand(Gauge::BandId id, const QBrush& fill, std::span<QPointF> points);
    void paintNeedle(Gauge::NeedleId id, const QPen& outline, const QBrush& fill);
    void paintHub();
    void paintCaption(int index);

    QRectF hubBox() const;
    QRectF captionBox(int index) const;
    // Pen width of needle and mark outlines.
    double outlineWidth() const;
    // Room a band's outline needs, in points.
    static constexpr std::size_t kBandPoints = 2 * 181;

  private:
    using Dial = Gauge::Dial;

    QPointF at(double direction, double radiusFraction) const;
    void paintFace();
    void paintTrack(Dial dial);
    void paintZones(Dial dial);
    void paintArc(Dial dial, double from, double to, double radius, double width,
                  const QColor& color);
    void paintTicks(Dial dial);
    void paintLabels(Dial dial);
    void paintMarker(Gauge::MarkerId id);
    QFont captionFont() const;

    const Gauge& gauge_;
    QPainter& painter_;
    QPointF centre_;
    double radius_;
};

// What a gauge keeps between frames: the dial, the sprites and the pens, so a
// frame in the steady state allocates nothing.
class GaugeCache {
  public:
    // The dial must be drawn again (size, scale, zone, mark, font or palette changed).
    void invalidate() { valid_ = false; }
    void paintFrame(const Gauge& gauge, QPainter& painter);

  private:
    void rebuild(const Gauge& gauge, qreal ratio);
    void updateBandBrushes(const Gauge& gauge);

    bool valid_ = false;
    QSize size_;
    qreal ratio_ = 0;
    QPixmap dial_;
    QPixmap hub_;
    QPoint hubAt_;
    std::array<QPixmap, 2> captions_;
    std::array<QPoint, 2> captionAt_;
    QPen outline_;
    std::array<QBrush, 4> needleFill_;  // by NeedleId
    std::array<QColor, 2> bandColor_;
    std::array<QBrush, 2> bandFill_;
    std::array<QPointF, GaugePainter::kBandPoints> bandPoints_{};
};

}  // namespace ptc::ui
