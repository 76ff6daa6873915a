/*
 * Holds the gauge's state: two dials, each with a scale and an inner numbered range, plus four
 * needles, two bands, four limit markers and six zones. The class also decides what to repaint
 * when any of that changes. Setters taking doubles ignore non-finite values, and every setter
 * returns early when nothing changed. Changes to scales, markers and zones, and font, palette or
 * language changes, invalidate the cached dial drawing and repaint the whole widget, and a resize
 * also invalidates it. Needle and band moves repaint only the boxes that GaugeGeometry computes
 * around their old and new positions.
 */
#include "ui/widgets/gauge.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui/widgets/accessible.h"
#include "ui/widgets/gauge_painter.h"

namespace ptc::ui {

namespace {

template <typename Id>
std::size_t Index(Id id) {
    return static_cast<std::size_t>(id);
}

// A NaN or infinite end makes the calling setter drop the whole call.
bool Finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

Gauge::Gauge(QWidget* parent) : QWidget(parent), cache_(std::make_unique<GaugeCache>()) {
    // Every frame covers the whole widget: the parent need not paint behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    dials_[slot(Dial::Pan)] = {{-180.0, 180.0}, {-135.0, 180.0}};
    dials_[slot(Dial::Tilt)] = {{-95.0, 95.0}, {-90.0, 90.0}};
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Together with heightForWidth returning the width, this asks the layout for a square.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    EnsureAccessibleInterfaces();
}

void Gauge::setScale(Dial dial, double min, double max) {
    if (!Finite(min, max)) return;
    // Called after every reply: repaint only on a real change.
    const ScaleRange range = ScaleRange::Ordered(min, max);
    if (dials_[slot(dial)].scale == range) return;
    dials_[slot(dial)].scale = range;
    dialChanged();
}

ScaleRange Gauge::scale(Dial dial) const {
    return dials_[slot(dial)].scale;
}

void Gauge::setInnerScale(Dial dial, double min, double max) {
    if (!Finite(min, max)) return;
    const ScaleRange range = ScaleRange::Ordered(min, max);
    if (dials_[slot(dial)].inner == range) return;
    dials_[slot(dial)].inner = range;
    dialChanged();
}

ScaleRange Gauge::innerScale(Dial dial) const {
    return dials_[slot(dial)].inner;
}

// A moving unit changes a needle and a band end a little in every frame:
// only where they were and are is painted again.
void Gauge::setNeedle(NeedleId id, int value) {
    const int old = needles_[Index(id)];
    if (old == value) return;
    needles_[Index(id)] = value;
    const GaugeGeometry geometry(*this, QSizeF(size()));
    // The dirty rectangle is the union of the old and new needle boxes, rounded outward to whole
    // pixels. This erases the old needle and draws the new one without repainting the rest of the
    // dial.
    update(geometry.needleBox(id, old).united(geometry.needleBox(id, value)).toAlignedRect());
}

int Gauge::needle(NeedleId id) const {
    return needles_[Index(id)];
}

void Gauge::setBand(BandId id, double from, double to, const QColor& color) {
    if (!Finite(from, to)) return;
    const Band old = bands_[Index(id)];
    if (old.from == from && old.to == to && old.color == color) return;
    bands_[Index(id)] = {from, to, color};
    updateBandChange(id, old, bands_[Index(id)]);
}

// A band is visible only with a valid colour and from != to. Bands that are invisible before and
// after a change need no repaint.
void Gauge::updateBandChange(BandId id, const Band& was, const Band& is) {
    const auto shown = [](const Band& b) { return b.color.isValid() && b.from != b.to; };
    const GaugeGeometry geometry(*this, QSizeF(size()));
    const auto repaint = [&](double a, double b) {
        update(geometry.bandBox(id, a, b).toAlignedRect());
    };
    // When the old and new bands are both visible in the same colour, only the spans between their
    // lower ends and between their upper ends change. For example, 10..40 moving to 15..45
    // repaints 10..15 and 40..45.
    if (shown(was) && shown(is) && was.color == is.color) {
        // Two arcs differ only between their like ends.
        repaint(std::min(was.from, was.to), std::min(is.from, is.to));
        repaint(std::max(was.from, was.to), std::max(is.from, is.to));
        return;
    }
    if (shown(was)) repaint(was.from, was.to);
    if (shown(is)) repaint(is.from, is.to);
}

Gauge::Band Gauge::band(BandId id) const {
    return bands_[Index(id)];
}

// Unlike the other setters, this one also emits markerChanged, after the full repaint has been
// scheduled.
void Gauge::setMarker(MarkerId id, double value, bool visible) {
    if (!std::isfinite(value)) return;
    Marker& marker = markers_[Index(id)];
    if (marker.value == value && marker.visible == visible) return;
    marker = {value, visible};
    dialChanged();
    emit markerChanged(id);
}

Gauge::Marker Gauge::marker(MarkerId id) const {
    return markers_[Index(id)];
}

void Gauge::setZone(int index, double from, double to, const QColor& color) {
    // Out-of-range indexes are dropped silently, and zone() returns a default, colourless Zone for
    // them.
    if (index < 0 || index >= kZoneCount || !Finite(from, to)) return;
    Zone& zone = zones_[static_cast<std::size_t>(index)];
    if (zone.from == from && zone.to == to && zone.color == color) return;
    zone = {from, to, color};
    dialChanged();
}

Gauge::Zone Gauge::zone(int index) const {
    if (index < 0 || index >= kZoneCount) return {};
    return zones_[static_cast<std::size_t>(index)];
}

Gauge::Dial Gauge::dialOf(NeedleId id) {
    return id == NeedleId::CurrentPan || id == NeedleId::DestPan ? Dial::Pan : Dial::Tilt;
}

Gauge::Dial Gauge::dialOf(BandId id) {
    return id == BandId::Pan ? Dial::Pan : Dial::Tilt;
}

Gauge::Dial Gauge::dialOf(MarkerId id) {
    return id == MarkerId::PanLow || id == MarkerId::PanHigh ? Dial::Pan : Dial::Tilt;
}

// Indexes below kZonesPerDial, negative ones included, count as pan; every other index counts as
// tilt.
Gauge::Dial Gauge::dialOfZone(int index) {
    return index < kZonesPerDial ? Dial::Pan : Dial::Tilt;
}

// With the default tilt scale of -95..95, whose middle is 0, a value of 30 points at 90 - 30 = 60
// degrees.
double Gauge::directionOf(Dial dial, double value) const {
    const ScaleRange range = scale(dial);
    if (dial == Dial::Pan) return DialScale(range, 0.0, true).directionOf(value);
    return DialScale(range, 90.0, false).directionOf(value);
}

// The hint scales with the font: a 14-pixel line height hints 224 by 224, with a minimum of 168 by
// 168.
QSize Gauge::sizeHint() const {
    const int side = fontMetrics().height() * 16;
    return {side, side};
}

QSize Gauge::minimumSizeHint() const {
    const int side = fontMetrics().height() * 12;
    return {side, side};
}

Gauge::~Gauge() = default;

// Used for every change that alters the dial itself rather than a needle or a band.
void Gauge::dialChanged() {
    cache_->invalidate();
    update();
}

void Gauge::resizeEvent(QResizeEvent* event) {
    cache_->invalidate();
    QWidget::resizeEvent(event);
}

// Font, palette and language can each change the drawn text or colours, so they redraw the dial.
// The base handler still runs for every event.
void Gauge::changeEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FontChange || type == QEvent::PaletteChange ||
        type == QEvent::LanguageChange) {
        dialChanged();
    }
    QWidget::changeEvent(event);
}

// Only the exposed region is handed to the cache, so a needle-only update draws just its small
// rectangles.
void Gauge::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    cache_->paintRegion(*this, painter, event->region());
}

}  // namespace ptc::ui
