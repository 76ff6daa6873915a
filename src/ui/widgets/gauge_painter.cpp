#include "ui/widgets/gauge_painter.h"

#include <QFontInfo>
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

}  // namespace

GaugePainter::GaugePainter(const Gauge& gauge, QPainter& painter)
    : gauge_(gauge), painter_(painter) {
    const QRectF area = gauge.rect();
    centre_ = area.center();
    radius_ = std::min(area.width(), area.height()) / 2 - 1;
}

QPointF GaugePainter::at(double direction, double radiusFraction) const {
    const double r = radiusFraction * radius_;
    const double a = Radians(direction);
    return centre_ + QPointF(r * std::sin(a), -r * std::cos(a));
}

void GaugePainter::paint() {
    if (radius_ < 8) return;
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintFace();
    for (Dial dial : {Dial::Pan, Dial::Tilt}) {
        paintTrack(dial);
        paintZones(dial);
        paintTicks(dial);
        paintLabels(dial);
    }
    for (Gauge::BandId id : {Gauge::BandId::Pan, Gauge::BandId::Tilt}) {
        const Gauge::Band band = gauge_.band(id);
        paintArc(Gauge::dialOf(id), band.from, band.to, LayoutOf(Gauge::dialOf(id)).bandRadius,
                 0.035, band.color);
    }
    for (auto id : {Gauge::MarkerId::PanLow, Gauge::MarkerId::PanHigh, Gauge::MarkerId::TiltLow,
                    Gauge::MarkerId::TiltHigh}) {
        paintMarker(id);
    }
    // Destinations under the current position, so the position stays readable.
    for (NeedleId id :
         {NeedleId::DestPan, NeedleId::DestTilt, NeedleId::CurrentPan, NeedleId::CurrentTilt}) {
        paintNeedle(id);
    }
    paintHubAndCaptions();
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
    painter_.setPen(QPen(QColor(0x10, 0x10, 0x10), radius_ * 0.008));
    painter_.setBrush(MarkerColor());
    painter_.drawPolygon(triangle);
}

void GaugePainter::paintNeedle(NeedleId id) {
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
    QPolygonF needle;
    needle << base + across << at(direction, l.needleTo) << base - across;
    painter_.setPen(QPen(QColor(0x08, 0x08, 0x08, 200), radius_ * 0.008));
    painter_.setBrush(NeedleColor(id));
    painter_.drawPolygon(needle);
}

void GaugePainter::paintHubAndCaptions() {
    const double hub = radius_ * 0.055;
    QRadialGradient metal(centre_ - QPointF(hub / 3, hub / 3), hub * 1.5);
    metal.setColorAt(0, QColor(0xc8, 0xcc, 0xd0));
    metal.setColorAt(1, QColor(0x3a, 0x3f, 0x45));
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(metal);
    painter_.drawEllipse(centre_, hub, hub);

    QFont font = gauge_.font();
    font.setPixelSize(std::max(
        6, static_cast<int>(std::min<double>(QFontInfo(font).pixelSize() * 0.85, radius_ * 0.09))));
    font.setBold(true);
    painter_.setFont(font);
    painter_.setPen(QColor(0x8a, 0x92, 0x9c));
    const QFontMetricsF fm(font);
    const auto caption = [&](const QString& text, QPointF centre) {
        const QSizeF size(fm.horizontalAdvance(text), fm.height());
        painter_.drawText(QRectF(centre - QPointF(size.width(), size.height()) / 2, size),
                          Qt::AlignCenter, text);
    };
    caption(gauge_.tr("PAN"), at(300, 0.36));
    caption(gauge_.tr("TILT"), at(240, 0.36));
}

}  // namespace ptc::ui
