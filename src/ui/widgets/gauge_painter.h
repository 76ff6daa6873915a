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

// Where the parts of a gauge of a given size lie.
class GaugeGeometry {
  public:
    GaugeGeometry(const Gauge& gauge, QSizeF size);

    bool drawable() const { return radius_ >= 8; }
    QRectF hubBox() const;
    QRectF captionBox(int index) const;
    // Pen width of needle and mark outlines.
    double outlineWidth() const;
    // What a needle at `value` covers, edges and outline included.
    QRectF needleBox(Gauge::NeedleId id, int value) const;
    // What a band between two values covers; empty when they are equal.
    QRectF bandBox(Gauge::BandId id, double from, double to) const;
    // The opaque colour a see-through band colour shows over the face.
    static QColor bandOnFace(Gauge::BandId id, const QColor& color);
    // Room a band's outline needs, in points.
    static constexpr std::size_t kBandPoints = 2 * 184;

  protected:
    using Dial = Gauge::Dial;

    QPointF at(double direction, double radiusFraction) const;
    std::array<QPointF, 3> needleShape(Gauge::NeedleId id, int value) const;
    std::pair<double, double> bandEnds(Gauge::BandId id, double from, double to) const;
    // The outline of a band between two directions into `points`; the count used.
    std::size_t bandOutline(Gauge::BandId id, double low, double high,
                            std::span<QPointF> points) const;
    using Directions = std::pair<double, double>;  // compass degrees, low to high
    // The directions in which `area` meets the ring between two radii (pixels):
    // one range for each quarter around the centre the area reaches into.
    std::size_t directionsSeen(const QRect& area, double inner, double outer,
                               std::span<Directions, 4> out) const;
    QFont captionFont() const;

    const Gauge& gauge_;
    QPointF centre_;
    double radius_;
};

// Draws the parts of a gauge of a given size; holds no state between paints.
class GaugePainter : public GaugeGeometry {
  public:
    GaugePainter(const Gauge& gauge, QPainter& painter, QSizeF size);

    // Background, face, tracks, zones, graduations, numbers and limit marks.
    void paintDial(const QColor& background);
    // What lies in `area` of the band; `points` is scratch room for its outline.
    void paintBand(Gauge::BandId id, const QBrush& fill, std::span<QPointF> points,
                   const QRect& area);
    void paintNeedle(Gauge::NeedleId id, const QPen& outline, const QBrush& fill);
    void paintHub();
    void paintCaption(int index);

  private:
    void paintFace();
    void paintTrack(Dial dial);
    void paintZones(Dial dial);
    void paintArc(Dial dial, double from, double to, double radius, double width,
                  const QColor& color);
    void paintTicks(Dial dial);
    void paintLabels(Dial dial);
    void paintMarker(Gauge::MarkerId id);

    QPainter& painter_;
};

// What a gauge keeps between frames: the dial, the sprites and the pens, so a
// frame in the steady state allocates nothing.
class GaugeCache {
  public:
    // The dial must be drawn again (size, scale, zone, mark, font or palette changed).
    void invalidate() { valid_ = false; }
    // Paints what lies in `area`; the painter clips to it.
    void paintFrame(const Gauge& gauge, QPainter& painter, const QRect& area);
    // Paints the parts of a paint event's region; the painter already clips
    // to the region, as a widget's painter in its paint event does.
    void paintRegion(const Gauge& gauge, QPainter& painter, const QRegion& region);
    static constexpr std::size_t kMaxGroups = 8;

  private:
    void prepare(const Gauge& gauge, const QPainter& painter);
    // Bands, needles, hub and captions in `area`, over the dial.
    void paintMoving(const Gauge& gauge, QPainter& painter, const QRect& area);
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
    std::array<QPointF, GaugeGeometry::kBandPoints> bandPoints_{};
};

}  // namespace ptc::ui
