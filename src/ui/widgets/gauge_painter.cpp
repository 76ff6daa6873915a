#include "ui/widgets/gauge_painter.h"

#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "ui/widgets/instrument_style.h"

namespace ptc::ui {

namespace {

using Dial = Gauge::Dial;
using NeedleId = Gauge::NeedleId;

// Radii of one dial's parts, as fractions of the dial's radius.
struct Layout {
    double trackOuter;
    double trackInner;
    double needleFrom;
    double needleTo;
    double bandRadius;
    double labelRadius;
    double labelScale;  // label height as a fraction of the radius, at most
    double markerOuter;
};

// Pan owns the outer ring; tilt the half-dial inside it.
constexpr Layout kPan = {0.93, 0.86, 0.60, 0.925, 0.82, 0.71, 0.115, 0.99};
constexpr Layout kTilt = {0.54, 0.48, 0.0, 0.53, 0.445, 0.345, 0.10, 0.59};
constexpr double kSeparator = 0.595;

struct TickStep {
    double step;
    double length;  // fraction of the radius
    double width;   // fraction of the radius
};
// Graduations every 5, 15 and 45 degrees on pan; tilt has less room.
constexpr std::array<TickStep, 2> kPanTicks = {{{5, 0.03, 0.006}, {15, 0.05, 0.009}}};
constexpr std::array<TickStep, 1> kTiltTicks = {{{15, 0.04, 0.008}}};
constexpr double kLabelStep = 45;
constexpr double kMajorLength = 0.10;

const Layout& LayoutOf(Dial dial) {
    return dial == Dial::Pan ? kPan : kTilt;
}

QColor NeedleColor(NeedleId id) {
    const bool current = id == NeedleId::CurrentPan || id == NeedleId::CurrentTilt;
    return current ? QColor(0xf4, 0xf4, 0xf0) : QColor(0x2e, 0xc4, 0xff);
}

QColor MarkerColor() {
    return QColor(0xff, 0x8c, 0x1a);
}

double Radians(double compass) {
    return compass * std::numbers::pi / 180.0;
}

// Largest step between the points of a band's outline, degrees of arc: the
// chord stays within a fiftieth of a pixel of the circle at any usual size.
constexpr double kBandStep = 2.0;

// Qt measures arcs in sixteenths of a degree; bands keep the ends a drawn arc had.
double SixteenthsRounded(double degrees) {
    return static_cast<double>(std::lround(degrees * 16)) / 16.0;
}

QString CaptionText(const Gauge& gauge, int index) {
    return index == 0 ? gauge.tr("PAN") : gauge.tr("TILT");
}

// A small transparent pixmap of what `paint` draws inside `box`, drawn at the
// same positions as on the gauge, so blitting it at box's corner is exact.
template <typename Paint>
QPixmap Sprite(const QRect& box, qreal ratio, Paint paint) {
    QPixmap sprite((QSizeF(box.size()) * ratio).toSize());
    sprite.setDevicePixelRatio(ratio);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.translate(-box.topLeft());
    paint(painter);
    return sprite;
}

constexpr std::array<NeedleId, 4> kNeedleOrder = {NeedleId::DestPan, NeedleId::DestTilt,
                                                  NeedleId::CurrentPan, NeedleId::CurrentTilt};

}  // namespace

GaugePainter::GaugePainter(const Gauge& gauge, QPainter& painter, QSizeF size)
    : gauge_(gauge), painter_(painter) {
    centre_ = QPointF(size.width() / 2, size.height() / 2);
    radius_ = std::min(size.width(), size.height()) / 2 - 1;
}

QPointF GaugePainter::at(double direction, double radiusFraction) const {
    const double r = radiusFraction * radius_;
    const double a = Radians(direction);
    return centre_ + QPointF(r * std::sin(a), -r * std::cos(a));
}

void GaugePainter::paintDial(const QColor& background) {
    painter_.fillRect(QRectF(QPointF(0, 0), QSizeF(2 * centre_.x(), 2 * centre_.y())), background);
    if (!drawable()) return;
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintFace();
    for (Dial dial : {Dial::Pan, Dial::Tilt}) {
        paintTrack(dial);
        paintZones(dial);
        paintTicks(dial);
        paintLabels(dial);
    }
    // Marks lie outside the band radii, so drawing them under the bands changes nothing.
    for (auto id : {Gauge::MarkerId::PanLow, Gauge::MarkerId::PanHigh, Gauge::MarkerId::TiltLow,
                    Gauge::MarkerId::TiltHigh}) {
        paintMarker(id);
    }
}

double GaugePainter::outlineWidth() const {
    return radius_ * 0.008;
}

void GaugePainter::paintFace() {
    style::DrawRoundBezel(painter_, centre_, radius_, radius_ * 0.045);
    painter_.setPen(Qt::NoPen);
    QRadialGradient face(centre_, radius_);
    face.setColorAt(0.0, style::FaceColor().lighter(135));
    face.setColorAt(1.0, style::FaceColor());
    painter_.setBrush(face);
    painter_.drawEllipse(centre_, radius_ * 0.955, radius_ * 0.955);
    painter_.setPen(QPen(QColor(0x3c, 0x42, 0x4a), radius_ * 0.008));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(centre_, radius_ * kSeparator, radius_ * kSeparator);
}

void GaugePainter::paintTrack(Dial dial) {
    const Layout& l = LayoutOf(dial);
    const ScaleRange range = gauge_.scale(dial);
    paintArc(dial, range.min, range.max, (l.trackOuter + l.trackInner) / 2,
             l.trackOuter - l.trackInner, QColor(0x27, 0x2c, 0x33));
}

void GaugePainter::paintZones(Dial dial) {
    const Layout& l = LayoutOf(dial);
    for (int i = 0; i < Gauge::kZoneCount; ++i) {
        if (Gauge::dialOfZone(i) != dial) continue;
        const Gauge::Zone zone = gauge_.zone(i);
        paintArc(dial, zone.from, zone.to, (l.trackOuter + l.trackInner) / 2,
                 l.trackOuter - l.trackInner, zone.color);
    }
}

// An arc along a dial between two of its values; `radius` and `width` are
// fractions of the dial's radius.
void GaugePainter::paintArc(Dial dial, double from, double to, double radius, double width,
                            const QColor& color) {
    if (!color.isValid() || from == to) return;
    const double start = gauge_.directionOf(dial, std::min(from, to));
    const double end = gauge_.directionOf(dial, std::max(from, to));
    if (start == end) return;
    const double r = radius * radius_;
    const QRectF box(centre_.x() - r, centre_.y() - r, 2 * r, 2 * r);
    QPen pen(color, width * radius_);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    // Qt counts from three o'clock, anticlockwise, in sixteenths of a degree.
    painter_.drawArc(box, static_cast<int>(std::lround((90.0 - start) * 16)),
                     static_cast<int>(std::lround((start - end) * 16)));
}

void GaugePainter::paintTicks(Dial dial) {
    const Layout& l = LayoutOf(dial);
    const std::span<const TickStep> steps = dial == Dial::Pan
                                                ? std::span<const TickStep>(kPanTicks)
                                                : std::span<const TickStep>(kTiltTicks);
    const QColor ink = style::ScaleInkColor();
    auto tick = [&](double value, double length, double width) {
        const double direction = gauge_.directionOf(dial, value);
        painter_.setPen(QPen(ink, width * radius_, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(at(direction, l.trackOuter), at(direction, l.trackOuter - length));
    };
    for (const TickStep& s : steps) {
        for (double v : Graduations(gauge_.scale(dial), s.step)) tick(v, s.length, s.width);
    }
    const double majorLength = dial == Dial::Pan ? kMajorLength : kMajorLength * 0.8;
    for (double v : Graduations(gauge_.innerScale(dial), kLabelStep)) {
        tick(v, majorLength, 0.014);
    }
}

void GaugePainter::paintLabels(Dial dial) {
    const Layout& l = LayoutOf(dial);
    QFont font = gauge_.font();
    const double natural = QFontInfo(font).pixelSize() * (dial == Dial::Pan ? 1.0 : 0.9);
    font.setPixelSize(std::max(6, static_cast<int>(std::min(natural, l.labelScale * radius_))));
    painter_.setFont(font);
    painter_.setPen(style::ScaleInkColor());
    const QFontMetricsF fm(font);
    std::vector<double> used;
    for (double v : Graduations(gauge_.innerScale(dial), kLabelStep)) {
        const double direction = gauge_.directionOf(dial, v);
        // On a full turn both ends of the scale point the same way: label it once.
        const double turn = std::fmod(std::fmod(direction, 360.0) + 360.0, 360.0);
        const bool taken = std::any_of(used.begin(), used.end(), [turn](double u) {
            return std::abs(u - turn) < 1.0 || std::abs(u - turn) > 359.0;
        });
        if (taken) continue;
        used.push_back(turn);
        const QString text = QString::number(v, 'g', 7);
        const QSizeF size(fm.horizontalAdvance(text), fm.height());
        const QRectF box(at(direction, l.labelRadius) - QPointF(size.width(), size.height()) / 2,
                         size);
        painter_.drawText(box, Qt::AlignCenter, text);
    }
}

void GaugePainter::paintMarker(Gauge::MarkerId id) {
    const Gauge::Marker marker = gauge_.marker(id);
    if (!marker.visible) return;
    const Dial dial = Gauge::dialOf(id);
    const Layout& l = LayoutOf(dial);
    const double direction = gauge_.directionOf(dial, marker.value);
    const double halfWidth = 4.0;  // degrees of arc at the marker's base
    const double spread = halfWidth * (dial == Dial::Pan ? 1.0 : 1.6);
    QPolygonF triangle;
    triangle << at(direction, l.trackInner) << at(direction - spread, l.markerOuter)
             << at(direction + spread, l.markerOuter);
    painter_.setPen(QPen(QColor(0x10, 0x10, 0x10), outlineWidth()));
    painter_.setBrush(MarkerColor());
    painter_.drawPolygon(triangle);
}

// The band as the outline of the arc a wide flat-capped pen would draw, built
// in `points` so that a frame allocates nothing.
void GaugePainter::paintBand(Gauge::BandId id, const QBrush& fill, std::span<QPointF> points) {
    const Gauge::Band band = gauge_.band(id);
    if (!band.color.isValid() || band.from == band.to) return;
    const Dial dial = Gauge::dialOf(id);
    const double start = gauge_.directionOf(dial, std::min(band.from, band.to));
    const double end = gauge_.directionOf(dial, std::max(band.from, band.to));
    const double from = 90.0 - SixteenthsRounded(90.0 - start);
    const double sweep = -SixteenthsRounded(start - end);
    if (sweep == 0) return;
    const std::size_t maxSegments = points.size() / 2 - 1;
    const auto segments = std::clamp<std::size_t>(
        static_cast<std::size_t>(std::ceil(std::abs(sweep) / kBandStep)), 1, maxSegments);
    const double radius = LayoutOf(dial).bandRadius;
    const double half = 0.035 / 2;
    const auto direction = [&](std::size_t i) {
        return from + sweep * static_cast<double>(i) / static_cast<double>(segments);
    };
    std::size_t n = 0;
    for (std::size_t i = 0; i <= segments; ++i) points[n++] = at(direction(i), radius + half);
    for (std::size_t i = segments + 1; i-- > 0;) points[n++] = at(direction(i), radius - half);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(fill);
    painter_.drawPolygon(points.data(), static_cast<int>(n));
}

void GaugePainter::paintNeedle(NeedleId id, const QPen& outline, const QBrush& fill) {
    const Dial dial = Gauge::dialOf(id);
    const Layout& l = LayoutOf(dial);
    const double direction = gauge_.directionOf(dial, gauge_.needle(id));
    const bool current = id == NeedleId::CurrentPan || id == NeedleId::CurrentTilt;
    const double halfWidth = (current ? 0.030 : 0.026) * radius_;
    const double a = Radians(direction);
    const QPointF across(halfWidth * std::cos(a), halfWidth * std::sin(a));
    // A short tail behind a needle that starts at the hub balances it.
    const double from = l.needleFrom > 0 ? l.needleFrom : -0.12;
    const QPointF base = at(direction, from);
    const std::array<QPointF, 3> needle = {base + across, at(direction, l.needleTo), base - across};
    painter_.setPen(outline);
    painter_.setBrush(fill);
    painter_.drawPolygon(needle.data(), static_cast<int>(needle.size()));
}

QRectF GaugePainter::hubBox() const {
    const double r = radius_ * 0.055 + 2;
    return {centre_ - QPointF(r, r), QSizeF(2 * r, 2 * r)};
}

void GaugePainter::paintHub() {
    const double hub = radius_ * 0.055;
    QRadialGradient metal(centre_ - QPointF(hub / 3, hub / 3), hub * 1.5);
    metal.setColorAt(0, QColor(0xc8, 0xcc, 0xd0));
    metal.setColorAt(1, QColor(0x3a, 0x3f, 0x45));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(metal);
    painter_.drawEllipse(centre_, hub, hub);
}

QFont GaugePainter::captionFont() const {
    QFont font = gauge_.font();
    font.setPixelSize(std::max(
        6, static_cast<int>(std::min<double>(QFontInfo(font).pixelSize() * 0.85, radius_ * 0.09))));
    font.setBold(true);
    return font;
}

QRectF GaugePainter::captionBox(int index) const {
    const QFontMetricsF fm(captionFont());
    const QSizeF size(fm.horizontalAdvance(CaptionText(gauge_, index)), fm.height());
    const QPointF centre = at(index == 0 ? 300 : 240, 0.36);
    return QRectF(centre - QPointF(size.width(), size.height()) / 2, size);
}

void GaugePainter::paintCaption(int index) {
    painter_.setFont(captionFont());
    painter_.setPen(QColor(0x8a, 0x92, 0x9c));
    painter_.drawText(captionBox(index), Qt::AlignCenter, CaptionText(gauge_, index));
}

void GaugeCache::paintFrame(const Gauge& gauge, QPainter& painter) {
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : 1.0;
    if (!valid_ || size_ != gauge.size() || ratio_ != ratio) rebuild(gauge, ratio);
    painter.drawPixmap(0, 0, dial_);
    GaugePainter draw(gauge, painter, QSizeF(size_));
    if (!draw.drawable()) return;
    updateBandBrushes(gauge);
    painter.setRenderHint(QPainter::Antialiasing);
    for (Gauge::BandId id : {Gauge::BandId::Pan, Gauge::BandId::Tilt}) {
        draw.paintBand(id, bandFill_[static_cast<std::size_t>(id)], bandPoints_);
    }
    // Destinations under the current position, so the position stays readable.
    for (NeedleId id : kNeedleOrder) {
        draw.paintNeedle(id, outline_, needleFill_[static_cast<std::size_t>(id)]);
    }
    painter.drawPixmap(hubAt_, hub_);
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        painter.drawPixmap(captionAt_[i], captions_[i]);
    }
}

void GaugeCache::rebuild(const Gauge& gauge, qreal ratio) {
    size_ = gauge.size();
    ratio_ = ratio;
    valid_ = true;
    const QSizeF size(size_);
    dial_ = QPixmap((size * ratio).toSize());
    dial_.setDevicePixelRatio(ratio);
    {
        QPainter painter(&dial_);
        GaugePainter(gauge, painter, size).paintDial(gauge.palette().color(gauge.backgroundRole()));
    }
    QPainter unused;  // the geometry below draws nothing
    const GaugePainter geometry(gauge, unused, size);
    const QRect hubBox = geometry.hubBox().toAlignedRect();
    hubAt_ = hubBox.topLeft();
    hub_ = Sprite(hubBox, ratio, [&](QPainter& p) { GaugePainter(gauge, p, size).paintHub(); });
    for (int i = 0; i < 2; ++i) {
        const QRect box = geometry.captionBox(i).toAlignedRect().adjusted(-1, -1, 1, 1);
        captionAt_[static_cast<std::size_t>(i)] = box.topLeft();
        captions_[static_cast<std::size_t>(i)] =
            Sprite(box, ratio, [&](QPainter& p) { GaugePainter(gauge, p, size).paintCaption(i); });
    }
    outline_ = QPen(QColor(0x08, 0x08, 0x08, 200), geometry.outlineWidth());
    for (NeedleId id : kNeedleOrder) {
        needleFill_[static_cast<std::size_t>(id)] = QBrush(NeedleColor(id));
    }
}

void GaugeCache::updateBandBrushes(const Gauge& gauge) {
    for (Gauge::BandId id : {Gauge::BandId::Pan, Gauge::BandId::Tilt}) {
        const auto i = static_cast<std::size_t>(id);
        const QColor color = gauge.band(id).color;
        if (color == bandColor_[i] && bandFill_[i].style() != Qt::NoBrush) continue;
        bandColor_[i] = color;
        bandFill_[i] = QBrush(color);
    }
}

}  // namespace ptc::ui
