/*
 * Builds the always-visible instrument panel from framed grids of LED readouts, status lamps, a
 * unit-ID scroll bar and a fixed-size square gauge, then feeds them from the console models. The
 * constructor runs the build helpers, which fill the position_, lens_, lamps_ and axisLabels_
 * arrays that the show and set methods later index, so those methods depend on the constructor
 * having run. showStatus writes only the readouts whose values are present, showGauge and
 * showLimitMarks pass scales, needles, bands, markers and zones to the gauge, and showIndicators
 * recolours only the lamps whose colour changed since the last call. Moving the ID scroll bar
 * relabels its number and emits unitAddressChanged.
 */
#include "ui/status_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/pages/page.h"
#include "ui/widgets/gauge.h"
#include "ui/widgets/lamp.h"
#include "ui/widgets/led_readout.h"

namespace ptc::ui {
namespace {

// Reads the console's colour value as a QRgb; fromRgb ignores the alpha byte, so the resulting
// colour is always opaque.
QColor Colour(console::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// With lens set, the readout shows whole unsigned numbers of up to three digits; otherwise it
// keeps the readout's default format.
LedReadout* Led(const QString& name, QWidget* parent, bool lens = false) {
    auto* led = new LedReadout(parent);
    led->setObjectName(name);
    if (lens) {
        led->setDecimals(0);
        led->setSigned(false);
        led->setIntegerDigits(3);
    }
    return led;
}

// Translucent colours, with alpha as the last argument: the band drawn behind the needles, the
// zone of allowed travel and the zones beyond it.
const QColor kBandColour(0x40, 0x90, 0xFF, 0x90);
const QColor kAllowedColour(0x30, 0xB0, 0x50, 0xA0);
const QColor kBeyondColour(0xE0, 0x40, 0x30, 0xA0);

}  // namespace

// Lays everything out in one row: the position and lens grids stacked on the left, then the lamp
// frame, then the gauge. The trailing stretch keeps them packed to the left.
StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(buildPositionGrid());
    left->addWidget(buildLensGrid());
    left->addStretch();
    row->addLayout(left);
    row->addWidget(buildLamps());
    auto* right = new QVBoxLayout;
    gauge_ = new Gauge(this);
    gauge_->setObjectName(QStringLiteral("PanGauge"));
    // Large enough to read at a glance, small enough to leave the pages room.
    const int side = fontMetrics().height() * 18;
    // Setting the minimum and the maximum to the same side keeps the gauge square whatever room
    // the layout offers; for example, a 14-pixel font line gives 252 by 252.
    gauge_->setMinimumSize(side, side);
    gauge_->setMaximumSize(side, side);
    right->addWidget(gauge_);
    row->addLayout(right);
    row->addStretch(1);
    // Gives the gauge and lamps a first state before any reply arrives. Every shownColours_ entry
    // starts empty, so this first showIndicators call sets the colour and text of every lamp.
    showGauge(console::UpdateGauge(0, 0, 0, 0, 0, 0));
    showIndicators(console::InitialIndicators());
}

// Row 0 holds the axis captions in columns 1 and 2, rows 1 and 2 hold Current and Destination in
// column 0, and the ID block spans all three columns of row 3.
QWidget* StatusPanel::buildPositionGrid() {
    auto* box = MakeFrame(QStringLiteral("Position"), QStringLiteral("PositionFrame"), this);
    auto* grid = new QGridLayout(box);
    axisLabels_[0] = MakeLabel(QStringLiteral("Pan"), QStringLiteral("Label2(0)"), box);
    axisLabels_[1] = MakeLabel(QStringLiteral("Tilt"), QStringLiteral("Label2(1)"), box);
    for (QLabel* l : axisLabels_) l->setAlignment(Qt::AlignCenter);
    grid->addWidget(axisLabels_[0], 0, 1);
    grid->addWidget(axisLabels_[1], 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Current"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Destination"), box), 2, 0);
    const char* const names[4] = {"PanPosLED", "TiltPosLED", "PDesLed", "TDesLed"};
    // Index i goes to row 1 + i/2 and column 1 + i%2. So 0 and 1 (pan and tilt position) fill the
    // Current row, and 2 and 3 fill Destination; showStatus writes position_ in this same order.
    for (int i = 0; i < 4; ++i) {
        position_[static_cast<std::size_t>(i)] = Led(QString::fromLatin1(names[i]), box);
        grid->addWidget(position_[static_cast<std::size_t>(i)], 1 + i / 2, 1 + i % 2);
    }
    grid->addWidget(buildId(), 3, 0, 1, 3);
    return box;
}

// The ID number label sits beside a 0..99 scroll bar, with the received-identity caption
// underneath.
QWidget* StatusPanel::buildId() {
    auto* w = new QWidget(this);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    label22_ = MakeLabel(QStringLiteral("0"), QStringLiteral("Label22"), w);
    // The label is as wide as three zeros, so the row keeps its width as the ID moves between one
    // and two digits.
    label22_->setMinimumWidth(label22_->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    idScroll_ = new QScrollBar(Qt::Horizontal, w);
    idScroll_->setObjectName(QStringLiteral("CurrIDScroll"));
    idScroll_->setRange(0, 99);
    // The width is measured in the label font's digit widths, so the bar grows with the font.
    idScroll_->setMinimumWidth(label22_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    label25_ = MakeLabel(QStringLiteral("Received Identity"), QStringLiteral("Label25"), w);
    row->addWidget(new QLabel(QStringLiteral("ID"), w));
    row->addWidget(label22_);
    row->addWidget(idScroll_, 1);
    column->addWidget(label25_);
    // Any value change, by dragging, clicking or setValue, relabels the number and emits
    // unitAddressChanged. Setting the value it already has emits nothing, because valueChanged
    // fires only on a change.
    connect(idScroll_, &QScrollBar::valueChanged, this, [this](int v) {
        label22_->setText(QString::number(v));
        emit unitAddressChanged(v);
    });
    return w;
}

// Uses the same row and column scheme as the position grid: Z1 and F1 on the Cam 1 row, Z2 and F2
// on Cam 2, all in the lens format.
QWidget* StatusPanel::buildLensGrid() {
    auto* box = MakeFrame(QStringLiteral("Lenses"), QStringLiteral("LensGridFrame"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Zoom"), box), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Focus"), box), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Cam 1"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Cam 2"), box), 2, 0);
    const char* const names[4] = {"Z1LED", "F1LED", "Z2LED", "F2LED"};
    for (int i = 0; i < 4; ++i) {
        lens_[static_cast<std::size_t>(i)] = Led(QString::fromLatin1(names[i]), box, true);
        grid->addWidget(lens_[static_cast<std::size_t>(i)], 1 + i / 2, 1 + i % 2);
    }
    return box;
}

// Creates a Lamp for each console lamp id, stores it in lamps_ under that id and names it from
// kLampNames. A three-entry colour legend goes below.
QWidget* StatusPanel::buildLamps() {
    auto* box = MakeFrame(QStringLiteral("Status"), QStringLiteral("LampFrame"), this);
    auto* grid = new QGridLayout(box);
    auto lamp = [&](console::Lamp which, const QString& caption, int r, int c) {
        auto* l = new Lamp(caption, box);
        l->setObjectName(QString::fromLatin1(console::kLampNames[which]));
        lamps_[which] = l;
        // The SL override lamp is created and stored but left out of this grid, so its row and
        // column arguments go unused; lamp() still returns it.
        if (which != console::kSLOverLed) grid->addWidget(l, r, c);
    };
    grid->addWidget(new QLabel(QStringLiteral("<b>Pan</b>"), box), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>Tilt</b>"), box), 0, 1);
    lamp(console::kCWLed, QStringLiteral("CW"), 1, 0);
    lamp(console::kCCWLed, QStringLiteral("CCW"), 2, 0);
    lamp(console::kPTOLed, QStringLiteral("Timeout"), 3, 0);
    lamp(console::kPDELed, QStringLiteral("Dir Fault"), 4, 0);
    lamp(console::kUpLed, QStringLiteral("Up"), 1, 1);
    lamp(console::kDownLed, QStringLiteral("Down"), 2, 1);
    lamp(console::kTTOLed, QStringLiteral("Timeout"), 3, 1);
    lamp(console::kTDELed, QStringLiteral("Dir Fault"), 4, 1);
    lamp(console::kDesLed, QStringLiteral("Destination"), 5, 0);
    lamp(console::kExecLed, QStringLiteral("Executing"), 5, 1);
    lamp(console::kSLOverLed, QString(), 0, 0);  // placed beside "SL Override"
    // Legend of the four-state lamps.
    const struct {
        const char* caption;
        console::Rgb colour;
    } legend[3] = {{"Moving", console::kGreen},
                   {"Soft Limit", console::kYellow},
                   {"Hard Limit", console::kRed}};
    // The legend lamps have fixed colours and the state text "legend". They never enter lamps_, so
    // showIndicators never changes them. Each spans both columns on rows 6 to 8.
    for (int i = 0; i < 3; ++i) {
        auto* l = new Lamp(QString::fromLatin1(legend[i].caption), box);
        l->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
        l->setColor(Colour(legend[i].colour));
        l->setStateText(QStringLiteral("legend"));
        grid->addWidget(l, 6 + i, 0, 1, 2);
    }
    // Row 9 stays empty and takes the spare height, which keeps the lamps packed at the top.
    grid->setRowStretch(9, 1);
    return box;
}

// A readout is written only when its optional field is set, so a reply that omits a value leaves
// the last number shown. When lensLeds is present, it sets all four lens readouts in Z1, F1, Z2,
// F2 order.
void StatusPanel::showStatus(const console::StatusDisplay& d) {
    if (d.panPos) position_[0]->setValue(*d.panPos);
    if (d.tiltPos) position_[1]->setValue(*d.tiltPos);
    if (d.panDes) position_[2]->setValue(*d.panDes);
    if (d.tiltDes) position_[3]->setValue(*d.tiltDes);
    if (d.lensLeds) {
        for (int i = 0; i < 4; ++i)
            lens_[static_cast<std::size_t>(i)]->setValue(
                (*d.lensLeds)[static_cast<std::size_t>(i)]);
    }
}

// Pushes the whole model on every call; the gauge setters skip unchanged values, so only what
// moved is repainted. Both bands use the same translucent blue.
void StatusPanel::showGauge(const console::GaugeModel& g) {
    using D = Gauge::Dial;
    gauge_->setScale(D::Pan, g.pan.scale.min, g.pan.scale.max);
    gauge_->setInnerScale(D::Pan, g.pan.innerScale.min, g.pan.innerScale.max);
    gauge_->setScale(D::Tilt, g.tilt.scale.min, g.tilt.scale.max);
    gauge_->setInnerScale(D::Tilt, g.tilt.innerScale.min, g.tilt.innerScale.max);
    gauge_->setNeedle(Gauge::NeedleId::CurrentPan, g.pan.currentNeedle);
    gauge_->setNeedle(Gauge::NeedleId::DestPan, g.pan.destNeedle);
    gauge_->setNeedle(Gauge::NeedleId::CurrentTilt, g.tilt.currentNeedle);
    gauge_->setNeedle(Gauge::NeedleId::DestTilt, g.tilt.destNeedle);
    gauge_->setBand(Gauge::BandId::Pan, g.pan.bandFrom, g.pan.bandTo, kBandColour);
    gauge_->setBand(Gauge::BandId::Tilt, g.tilt.bandFrom, g.tilt.bandTo, kBandColour);
}

// Markers are taken in the order pan low, pan high, tilt low, tilt high. Zones go to the gauge by
// their own index, so 0..2 land on pan and 3..5 on tilt, and the gauge ignores any index past 5.
void StatusPanel::showLimitMarks(const motion::LimitMarks& m) {
    using M = Gauge::MarkerId;
    const M ids[4] = {M::PanLow, M::PanHigh, M::TiltLow, M::TiltHigh};
    for (std::size_t i = 0; i < 4; ++i)
        gauge_->setMarker(ids[i], m.markers[i].value, m.markers[i].visible);
    for (std::size_t i = 0; i < m.zones.size(); ++i) {
        // The first zone of each dial is the allowed travel.
        const QColor& colour = i % 3 == 0 ? kAllowedColour : kBeyondColour;
        gauge_->setZone(static_cast<int>(i), m.zones[i].from, m.zones[i].to, colour);
    }
}

// Each lamp's new colour is compared with the one last shown, and equal colours are skipped, so an
// unchanged reply touches no widget. The state text is looked up from the lamp id and the colour
// together.
void StatusPanel::showIndicators(const console::IndicatorState& s) {
    for (int i = 0; i < console::kLampCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const console::Rgb rgb = s.colour[at];
        if (shownColours_[at] == rgb) continue;
        shownColours_[at] = rgb;
        Lamp* lamp = lamps_[at];
        lamp->setColor(Colour(rgb));
        lamp->setStateText(
            QString::fromLatin1(console::LampStateText(static_cast<console::Lamp>(i), rgb)));
    }
}

// Renames the two column captions of the position grid, which start as Pan and Tilt.
void StatusPanel::setAxisLabels(const QString& first, const QString& second) {
    axisLabels_[0]->setText(first);
    axisLabels_[1]->setText(second);
}

// Renames only the second column caption and leaves the first as it is.
void StatusPanel::setSecondAxisLabel(const QString& text) {
    axisLabels_[1]->setText(text);
}

// Replaces the caption under the ID bar, which starts as "Received Identity".
void StatusPanel::setIdentityCaption(const QString& text) {
    label25_->setText(text);
}

}  // namespace ptc::ui
