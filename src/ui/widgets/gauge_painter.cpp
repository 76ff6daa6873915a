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

// Largest step between the points of a band's outline, degrees of arc: the
// chord stays within a fiftieth of a pixel of the circle at any usual size.
constexpr double kBandStep = 2.0;
// Half a band's width, as a fraction of the radius.
constexpr double kBandHalf = 0.035 / 2;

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

// The box around `points`, grown by `margin` for pens and antialiased edges.
QRectF BoundsOf(std::span<const QPointF> points, double margin) {
    QPointF low = points.front();
    QPointF high = points.front();
    for (const QPointF& p : points) {
        low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
        high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
    }
    return QRectF(low, high).adjusted(-margin, -margin, margin, margin);
}

// The bounding boxes of groups of touching rectangles of `region`, merged
// until no two boxes meet, so nothing is drawn twice; the count used.
template <std::size_t N>
std::size_t GroupTouching(const QRegion& region, std::array<QRect, N>& groups) {
    std::size_t count = 0;
    for (const QRect& r : region) {
        if (count < N) {
            groups[count++] = r;
        } else {
            groups[N - 1] |= r;
        }
    }
    const auto meet = [](const QRect& a, const QRect& b) {
        return a.adjusted(-1, -1, 1, 1).intersects(b);
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < count && !merged; ++i) {
            for (std::size_t j = i + 1; j < count && !merged; ++j) {
                if (!meet(groups[i], groups[j])) continue;
                groups[i] |= groups[j];
                groups[j] = groups[--count];
                merged = true;
            }
        }
    }
    return count;
}

constexpr std::array<NeedleId, 4> kNeedleOrder = {NeedleId::DestPan, NeedleId::DestTilt,
                                                  NeedleId::CurrentPan, NeedleId::CurrentTilt};

}  // namespace

GaugeGeometry::GaugeGeometry(const Gauge& gauge, QSizeF size) : gauge_(gauge) {
    centre_ = QPointF(size.width() / 2, size.height() / 2);
    radius_ = std::min(size.width(), size.height()) / 2 - 1;
}

GaugePainter::GaugePainter(const Gauge& gauge, QPainter& painter, QSizeF size)
    : GaugeGeometry(gauge, size), painter_(painter) {}

QPointF GaugeGeometry::at(double direction, double radiusFraction) const {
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

double GaugeGeometry::outlineWidth() const {
    return radius_ * 0.008;
}

namespace {

QColor FaceCentreColor() {
    return style::FaceColor().lighter(135);
}

int Mix(int over, int under, double alpha) {
    return static_cast<int>(std::lround(over * alpha + under * (1 - alpha)));
}

}  // namespace

QColor GaugeGeometry::bandOnFace(Gauge::BandId id, const QColor& color) {
    if (!color.isValid()) return color;
    // The face is a radial gradient from the centre's colour to the rim's.
    const double t = LayoutOf(Gauge::dialOf(id)).bandRadius;
    const QColor centre = FaceCentreColor();
    const QColor rim = style::FaceColor();
    const QColor face(Mix(rim.red(), centre.red(), t), Mix(rim.green(), centre.green(), t),
                      Mix(rim.blue(), centre.blue(), t));
    const double a = color.alphaF();
    return QColor(Mix(color.red(), face.red(), a), Mix(color.green(), face.green(), a),
                  Mix(color.blue(), face.blue(), a));
}

void GaugePainter::paintFace() {
    style::DrawRoundBezel(painter_, centre_, radius_, radius_ * 0.045);
    painter_.setPen(Qt::NoPen);
    QRadialGradient face(centre_, radius_);
    face.setColorAt(0.0, FaceCentreColor());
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

// A band's ends as directions, low to high; they keep the ends a drawn arc had.
std::pair<double, double> GaugeGeometry::bandEnds(Gauge::BandId id, double from, double to) const {
    const Dial dial = Gauge::dialOf(id);
    const double start = gauge_.directionOf(dial, std::min(from, to));
    const double end = gauge_.directionOf(dial, std::max(from, to));
    const double first = 90.0 - SixteenthsRounded(90.0 - start);
    const double last = first - SixteenthsRounded(start - end);
    return std::minmax(first, last);
}

// The outline of the band between two directions, as a wide flat-capped pen
// would draw the arc, built in `points` so that a frame allocates nothing. The
// corners between the ends lie at whole steps of direction, so a piece of a
// band has the very edges the whole band has and paints the same pixels.
std::size_t GaugeGeometry::bandOutline(Gauge::BandId id, double low, double high,
                                       std::span<QPointF> points) const {
    std::array<double, kBandPoints / 2> directions;
    std::size_t count = 0;
    directions[count++] = low;
    for (double d = (std::floor(low / kBandStep) + 1) * kBandStep;
         d < high && count < directions.size() - 1; d += kBandStep) {
        directions[count++] = d;
    }
    directions[count++] = high;
    const double radius = LayoutOf(Gauge::dialOf(id)).bandRadius;
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) points[n++] = at(directions[i], radius + kBandHalf);
    for (std::size_t i = count; i-- > 0;) points[n++] = at(directions[i], radius - kBandHalf);
    return n;
}

QRectF GaugeGeometry::bandBox(Gauge::BandId id, double from, double to) const {
    const auto [low, high] = bandEnds(id, from, to);
    if (low == high) return {};
    const double radius = LayoutOf(Gauge::dialOf(id)).bandRadius;
    // The ends at both edges, and the outer edge wherever it turns past a quarter.
    std::array<QPointF, 8> points;
    std::size_t n = 0;
    for (double direction : {low, high}) {
        points[n++] = at(direction, radius + kBandHalf);
        points[n++] = at(direction, radius - kBandHalf);
    }
    for (double quarter = std::ceil(low / 90) * 90; quarter < high && n < points.size();
         quarter += 90) {
        points[n++] = at(quarter, radius + kBandHalf);
    }
    return BoundsOf(std::span<const QPointF>(points.data(), n), 2.0);
}

namespace {

double Compass(QPointF from, QPointF to) {
    const QPointF d = to - from;
    return std::atan2(d.x(), -d.y()) * 180.0 / std::numbers::pi;
}

// Where the segment a-b crosses the circle of radius r about c.
template <typename Add>
void CircleCrossings(QPointF a, QPointF b, QPointF c, double r, Add add) {
    const QPointF d = b - a;
    const QPointF f = a - c;
    const double qa = QPointF::dotProduct(d, d);
    const double qb = 2 * QPointF::dotProduct(f, d);
    const double qc = QPointF::dotProduct(f, f) - r * r;
    const double disc = qb * qb - 4 * qa * qc;
    if (qa == 0 || disc < 0) return;
    const double root = std::sqrt(disc);
    for (double t : {(-qb - root) / (2 * qa), (-qb + root) / (2 * qa)}) {
        if (t >= 0 && t <= 1) add(a + t * d);
    }
}

// Widens each range by `margin`, out to whole band steps, and merges those
// that meet, so no piece is drawn over another; the count left.
std::size_t BandPieces(std::span<std::pair<double, double>> ranges, double margin) {
    for (auto& [from, to] : ranges) {
        from = std::floor((from - margin) / kBandStep) * kBandStep;
        to = std::ceil((to + margin) / kBandStep) * kBandStep;
        const double turns = std::floor((from + 180) / 360) * 360;
        from -= turns;
        to -= turns;
    }
    // At most four: an insertion sort (std::sort's unrolled loops trip GCC's bounds warning).
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        for (std::size_t j = i; j > 0 && ranges[j] < ranges[j - 1]; --j) {
            std::swap(ranges[j], ranges[j - 1]);
        }
    }
    std::size_t n = 0;
    for (const auto& range : ranges) {
        if (n > 0 && range.first <= ranges[n - 1].second) {
            ranges[n - 1].second = std::max(ranges[n - 1].second, range.second);
        } else {
            ranges[n++] = range;
        }
    }
    // The last may reach round past straight down into the first.
    if (n > 1 && ranges[n - 1].second >= ranges[0].first + 360) {
        ranges[0] = {ranges[n - 1].first - 360,
                     std::max(ranges[0].second, ranges[n - 1].second - 360)};
        --n;
    }
    return n;
}

}  // namespace

std::size_t GaugeGeometry::directionsSeen(const QRect& area, double inner, double outer,
                                          std::span<Directions, 4> out) const {
    const QRectF box(area);
    // Cut at the centre, each quarter sees less than half a turn, and its part
    // of the ring reaches furthest round at a corner or where an edge crosses a circle.
    const std::array<double, 3> xs{box.left(), std::clamp(centre_.x(), box.left(), box.right()),
                                   box.right()};
    const std::array<double, 3> ys{box.top(), std::clamp(centre_.y(), box.top(), box.bottom()),
                                   box.bottom()};
    std::size_t n = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        for (std::size_t j = 0; j < 2; ++j) {
            const QRectF quarter(QPointF(xs[i], ys[j]), QPointF(xs[i + 1], ys[j + 1]));
            if (quarter.width() <= 0 || quarter.height() <= 0) continue;
            const double middle = Compass(centre_, quarter.center());
            double low = 360;
            double high = -360;
            const auto add = [&](QPointF p) {
                const double off = std::remainder(Compass(centre_, p) - middle, 360.0);
                low = std::min(low, off);
                high = std::max(high, off);
            };
            const std::array<QPointF, 4> corners{quarter.topLeft(), quarter.topRight(),
                                                 quarter.bottomRight(), quarter.bottomLeft()};
            for (std::size_t k = 0; k < 4; ++k) {
                const QPointF d = corners[k] - centre_;
                const double distance = std::hypot(d.x(), d.y());
                if (distance >= inner && distance <= outer) add(corners[k]);
                for (double r : {inner, outer}) {
                    CircleCrossings(corners[k], corners[(k + 1) % 4], centre_, r, add);
                }
            }
            if (low <= high) out[n++] = {middle + low, middle + high};
        }
    }
    return n;
}

void GaugePainter::paintBand(Gauge::BandId id, const QBrush& fill, std::span<QPointF> points,
                             const QRect& area) {
    const Gauge::Band band = gauge_.band(id);
    if (!band.color.isValid() || band.from == band.to) return;
    const auto [low, high] = bandEnds(id, band.from, band.to);
    if (low == high) return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(fill);
    const auto paint = [&](double from, double to) {
        const std::size_t n = bandOutline(id, from, to, points);
        painter_.drawPolygon(points.data(), static_cast<int>(n));
    };
    if (area.contains(bandBox(id, band.from, band.to).toAlignedRect())) return paint(low, high);
    // A long band crosses a small area: only the pieces seen there are drawn.
    // Their cut ends lie on corners of the whole band's outline, two pixels or
    // more outside the area, so the area gets the very pixels the whole band gives.
    const double ring = LayoutOf(Gauge::dialOf(id)).bandRadius * radius_;
    const double half = kBandHalf * radius_ + 1.5;  // and its antialiased edge
    std::array<Directions, 4> seen;
    const std::size_t count = directionsSeen(area, ring - half, ring + half, seen);
    const double margin = std::max(1.0, 2.0 / ring * 180.0 / std::numbers::pi);
    const std::size_t pieces = BandPieces(std::span(seen.data(), count), margin);
    for (std::size_t i = 0; i < pieces; ++i) {
        const auto [from, to] = seen[i];
        if (to - from >= 360) return paint(low, high);
        for (double turn : {-360.0, 0.0, 360.0}) {
            if (std::max(low, from + turn) < std::min(high, to + turn)) {
                paint(std::max(low, from + turn), std::min(high, to + turn));
            }
        }
    }
}

std::array<QPointF, 3> GaugeGeometry::needleShape(NeedleId id, int value) const {
    const Dial dial = Gauge::dialOf(id);
    const Layout& l = LayoutOf(dial);
    const double direction = gauge_.directionOf(dial, value);
    const bool current = id == NeedleId::CurrentPan || id == NeedleId::CurrentTilt;
    const double halfWidth = (current ? 0.030 : 0.026) * radius_;
    const double a = Radians(direction);
    const QPointF across(halfWidth * std::cos(a), halfWidth * std::sin(a));
    // A short tail behind a needle that starts at the hub balances it.
    const double from = l.needleFrom > 0 ? l.needleFrom : -0.12;
    const QPointF base = at(direction, from);
    return {base + across, at(direction, l.needleTo), base - across};
}

QRectF GaugeGeometry::needleBox(NeedleId id, int value) const {
    const std::array<QPointF, 3> shape = needleShape(id, value);
    // The outline's join at the sharp tip reaches well beyond it.
    const QPointF base = (shape[0] + shape[2]) / 2;
    const QPointF along = shape[1] - base;
    const double length = std::hypot(along.x(), along.y());
    const QPointF across = shape[0] - base;
    const double half = std::hypot(across.x(), across.y());
    if (!(length > 0) || !(half > 0)) return BoundsOf(shape, 2.0 + outlineWidth());
    const double reach = outlineWidth() / 2 * std::hypot(1.0, length / half);
    const std::array<QPointF, 4> outline = {shape[0], shape[1], shape[2],
                                            shape[1] + along * (reach / length)};
    return BoundsOf(outline, 2.0 + outlineWidth());
}

void GaugePainter::paintNeedle(NeedleId id, const QPen& outline, const QBrush& fill) {
    const std::array<QPointF, 3> needle = needleShape(id, gauge_.needle(id));
    painter_.setPen(outline);
    painter_.setBrush(fill);
    painter_.drawPolygon(needle.data(), static_cast<int>(needle.size()));
}

QRectF GaugeGeometry::hubBox() const {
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

QFont GaugeGeometry::captionFont() const {
    QFont font = gauge_.font();
    font.setPixelSize(std::max(
        6, static_cast<int>(std::min<double>(QFontInfo(font).pixelSize() * 0.85, radius_ * 0.09))));
    font.setBold(true);
    return font;
}

QRectF GaugeGeometry::captionBox(int index) const {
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

void GaugeCache::paintFrame(const Gauge& gauge, QPainter& painter, const QRect& area) {
    prepare(gauge, painter);
    painter.drawPixmap(0, 0, dial_);
    paintMoving(gauge, painter, area);
}

void GaugeCache::paintRegion(const Gauge& gauge, QPainter& painter, const QRegion& region) {
    prepare(gauge, painter);
    // The dial's own rectangles, copied row by row; the paint event's clip
    // keeps everything inside the region, so no clip of ours is built.
    for (const QRect& area : region) {
        const QRectF pixels(QRectF(area).topLeft() * ratio_, QSizeF(area.size()) * ratio_);
        painter.drawPixmap(QRectF(area), dial_, pixels);
    }
    // A moving needle and the band end beside it dirty a few touching
    // rectangles: what moves is drawn once per group of them, not per piece;
    // apart groups are each clipped to themselves, so nothing is drawn twice.
    std::array<QRect, kMaxGroups> groups;
    const std::size_t count = GroupTouching(region, groups);
    for (std::size_t i = 0; i < count; ++i) {
        if (count > 1) painter.setClipRect(groups[i]);
        paintMoving(gauge, painter, groups[i]);
    }
}

void GaugeCache::prepare(const Gauge& gauge, const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : 1.0;
    if (!valid_ || size_ != gauge.size() || ratio_ != ratio) rebuild(gauge, ratio);
}

void GaugeCache::paintMoving(const Gauge& gauge, QPainter& painter, const QRect& area) {
    GaugePainter draw(gauge, painter, QSizeF(size_));
    if (!draw.drawable()) return;
    updateBandBrushes(gauge);
    painter.setRenderHint(QPainter::Antialiasing);
    for (Gauge::BandId id : {Gauge::BandId::Pan, Gauge::BandId::Tilt}) {
        const Gauge::Band band = gauge.band(id);
        if (!draw.bandBox(id, band.from, band.to).intersects(area)) continue;
        draw.paintBand(id, bandFill_[static_cast<std::size_t>(id)], bandPoints_, area);
    }
    // Destinations under the current position, so the position stays readable.
    for (NeedleId id : kNeedleOrder) {
        if (!draw.needleBox(id, gauge.needle(id)).intersects(area)) continue;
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
    const GaugeGeometry geometry(gauge, size);
    const QRect hubBox = geometry.hubBox().toAlignedRect();
    hubAt_ = hubBox.topLeft();
    hub_ = Sprite(hubBox, ratio, [&](QPainter& p) { GaugePainter(gauge, p, size).paintHub(); });
    for (int i = 0; i < 2; ++i) {
        const QRect box = geometry.captionBox(i).toAlignedRect().adjusted(-1, -1, 1, 1);
        captionAt_[static_cast<std::size_t>(i)] = box.topLeft();
        captions_[static_cast<std::size_t>(i)] =
            Sprite(box, ratio, [&](QPainter& p) { GaugePainter(gauge, p, size).paintCaption(i); });
    }
    // Opaque: the raster engine fills see-through shapes of any height on its
    // thread pool, a wake-up of every pool thread per needle and frame. This is
    // the see-through near-black (alpha 200) the outline had, over the face.
    outline_ = QPen(QColor(0x0a, 0x0b, 0x0c), geometry.outlineWidth());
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
        // Bands lie on the face only, so the colour they show there can be
        // filled opaque (see the outline above).
        bandFill_[i] = QBrush(GaugeGeometry::bandOnFace(id, color));
    }
}

}  // namespace ptc::ui
