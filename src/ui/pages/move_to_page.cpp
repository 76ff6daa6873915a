/*
 * Builds the Move To page in three columns: a destination editor with its move buttons, an
 * angle-offset editor with its re-alignment buttons, and four zoom/focus scroll bars with an
 * absolute pan/tilt/zoom/focus move. Each pan or tilt value sits in an LED readout stepped by a
 * spin strip and zeroed by a "CL" button. Moves are built by motion functions from destination()
 * and zoomFocusValues() and sent through the session core. Destination steps consult the session's
 * soft limits and pan lock, while offset steps do not. Offsets decoded by the session fill the
 * offset readouts, and re-alignment runs through motion::Realign with a callback that shows the
 * busy state.
 */
#include "ui/pages/move_to_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "motion/offsets.h"
#include "motion/steps.h"
#include "session/session.h"
#include "ui/pages/page.h"
#include "ui/widgets/led_readout.h"
#include "ui/widgets/spin_strip.h"

namespace ptc::ui {
namespace {

// The offset frame's normal title, put back when a re-alignment stops being busy.
const QString kOffsetHeading = QStringLiteral("Angle Offsets Adjustment");

// Caption, object name and tooltip of one button, as Latin-1 literals.
struct ButtonText {
    const char* caption;
    const char* name;
    const char* tip;
};

QPushButton* Make(const ButtonText& t, QWidget* parent) {
    return MakeButton(QString::fromLatin1(t.caption), QString::fromLatin1(t.name),
                      QString::fromLatin1(t.tip), parent);
}

}  // namespace

MoveToPage::MoveToPage(session::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("MoveToPage"));
    // Three columns side by side keep the page short enough for a 800-pixel screen.
    auto* row = new QHBoxLayout(this);
    row->addWidget(buildDestination(), 0, Qt::AlignTop);
    row->addWidget(buildOffsets(), 0, Qt::AlignTop);
    row->addWidget(buildZoomFocus(), 0, Qt::AlignTop);
    row->addStretch(1);
    // Decoded offsets, such as the answer to Get Current Offsets, overwrite whatever is being
    // edited in the offset readouts.
    connect(&session_, &session::Session::offsetsDecoded, this, [this](double pan, double tilt) {
        panCor_->setValue(pan);
        tiltCor_->setValue(tilt);
    });
}

// LED, its spin strip and its "CL" button in one column.
QWidget* MoveToPage::buildAxisEditor(QWidget* parent, const QString& name, LedReadout*& led,
                                     SpinStrip*& strip, const QString& stripName, int clearIndex) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    // led and strip are passed by reference so the caller's member or local pointer is set here;
    // the caller needs the strip to connect its stepped signal.
    led = new LedReadout(w);
    led->setObjectName(name);
    strip = new SpinStrip(w);
    strip->setObjectName(stripName);
    // clearIndex 0 to 3 gives ClrLEDBut(0) to ClrLEDBut(3): pan and tilt destination, then pan and
    // tilt offset.
    auto* clear = MakeButton(QStringLiteral("CL"), QStringLiteral("ClrLEDBut(%1)").arg(clearIndex),
                             QString(), w);
    // Kept to three widths of "CL" so the LED takes the rest of the row.
    clear->setMaximumWidth(clear->fontMetrics().horizontalAdvance(QStringLiteral("CL")) * 3);
    grid->addWidget(led, 0, 0);
    grid->addWidget(clear, 0, 1);
    grid->addWidget(strip, 1, 0, 1, 2);
    LedReadout* target = led;
    // Clearing only zeroes the readout; nothing is sent.
    connect(clear, &QPushButton::clicked, this, [target] { target->setValue(0); });
    return w;
}

QWidget* MoveToPage::buildDestination() {
    auto* box = MakeFrame(QStringLiteral("Destination"), QStringLiteral("DestFrame"), this);
    auto* grid = new QGridLayout(box);
    // Local strips are filled by buildAxisEditor and only used to wire their stepped signals
    // below.
    SpinStrip* panStrip = nullptr;
    SpinStrip* tiltStrip = nullptr;
    grid->addWidget(new QLabel(QStringLiteral("Pan"), box), 0, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Tilt"), box), 0, 1, Qt::AlignHCenter);
    grid->addWidget(buildAxisEditor(box, QStringLiteral("PanDesLED"), panDes_, panStrip,
                                    QStringLiteral("PanDesBut"), 0),
                    1, 0);
    grid->addWidget(buildAxisEditor(box, QStringLiteral("TiltDesLED"), tiltDes_, tiltStrip,
                                    QStringLiteral("TiltDesBut"), 1),
                    1, 1);
    holdPan_ = new QCheckBox(QStringLiteral("Hold Curr Pan"), box);
    holdPan_->setObjectName(QStringLiteral("HoldPanCheck"));
    holdPan_->setToolTip(
        QStringLiteral("Check to Hold the Current Pan Position for an Absolute Move To"));
    holdTilt_ = new QCheckBox(QStringLiteral("Hold Curr Tilt"), box);
    holdTilt_->setObjectName(QStringLiteral("HoldTiltCheck"));
    holdTilt_->setToolTip(
        QStringLiteral("Check to Hold the Current Tilt Position for an Absolute Move To"));
    grid->addWidget(holdPan_, 2, 0);
    grid->addWidget(holdTilt_, 2, 1);
    grid->addWidget(buildMoves(), 3, 0, 1, 2);

    // The new value comes from the current one, the axis, the strip's digit index and direction,
    // plus the stored soft limits and whether pan soft limits are locked. processEvents then lets
    // the readout repaint before the next event is handled.
    auto step = [this](LedReadout* led, motion::Axis axis, int index, int direction) {
        led->setValue(motion::StepDestination(led->value(), axis, index, direction,
                                              session_.softLimits,
                                              session_.position().PanSoftLimitsLocked));
        QApplication::processEvents();
    };
    connect(panStrip, &SpinStrip::stepped, this,
            [this, step](int i, int d) { step(panDes_, motion::Axis::Pan, i, d); });
    connect(tiltStrip, &SpinStrip::stepped, this,
            [this, step](int i, int d) { step(tiltDes_, motion::Axis::Tilt, i, d); });
    return box;
}

QWidget* MoveToPage::buildMoves() {
    auto* w = new QWidget(this);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* abso =
        Make({"Move To Absolute Coord", "AbsoBut", "Move Platform To The Coordinates Entered"}, w);
    auto* delta = Make({"Move To Delta Coord", "DeltaBut",
                        "Move Platform To The Current Position + The Entered Values"},
                       w);
    auto* center = Make({"Move To Physical Center", "CenterBut",
                         "Move Platform To The Front And Level (Centered) Position"},
                        w);
    auto* home = Make(
        {"Move To Home (Preset 31)", "HomeBut", "Move Platform To Home Position (Preset 31)"}, w);
    grid->addWidget(abso, 0, 0);
    grid->addWidget(delta, 0, 1);
    grid->addWidget(center, 1, 0);
    grid->addWidget(home, 1, 1);
    // Absolute and delta moves both read the destination editor, hold flags included; center and
    // home take no editor values.
    connect(abso, &QPushButton::clicked, this,
            [this] { send(motion::AbsoluteMove(destination())); });
    connect(delta, &QPushButton::clicked, this, [this] { send(motion::DeltaMove(destination())); });
    connect(center, &QPushButton::clicked, this, [this] { send(motion::CenterMove()); });
    connect(home, &QPushButton::clicked, this, [this] { send(motion::HomeMove()); });
    return w;
}

QWidget* MoveToPage::buildOffsets() {
    offsetFrame_ = MakeFrame(kOffsetHeading, QStringLiteral("OffsetFrame"), this);
    auto* grid = new QGridLayout(offsetFrame_);
    SpinStrip* panStrip = nullptr;
    SpinStrip* tiltStrip = nullptr;
    grid->addWidget(new QLabel(QStringLiteral("Pan"), offsetFrame_), 0, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Tilt"), offsetFrame_), 0, 1, Qt::AlignHCenter);
    grid->addWidget(buildAxisEditor(offsetFrame_, QStringLiteral("PanCorLED"), panCor_, panStrip,
                                    QStringLiteral("PanCorBut"), 2),
                    1, 0);
    grid->addWidget(buildAxisEditor(offsetFrame_, QStringLiteral("TiltCorLED"), tiltCor_, tiltStrip,
                                    QStringLiteral("TiltCorBut"), 3),
                    1, 1);
    // Offset steps use only value, axis, index and direction; soft limits play no part here.
    auto step = [](LedReadout* led, motion::Axis axis, int index, int direction) {
        led->setValue(motion::StepOffset(led->value(), axis, index, direction));
    };
    connect(panStrip, &SpinStrip::stepped, this,
            [this, step](int i, int d) { step(panCor_, motion::Axis::Pan, i, d); });
    connect(tiltStrip, &SpinStrip::stepped, this,
            [this, step](int i, int d) { step(tiltCor_, motion::Axis::Tilt, i, d); });

    // Buttons and codes are parallel arrays: entry i of one goes with entry i of the other.
    const ButtonText buttons[5] = {
        {"Get Current Offsets", "GetAlignBut", "Retrieve The Current Offset Values"},
        {"Zero Offsets", "ZeroOffBut", "Clear Offset Values To Zero"},
        {"Set Angle Offsets", "SetCorBut",
         "Align Platform So The Centered Positions Are Offset By The Entered Values"},
        {"Align To Coordinates", "AlignCorBut",
         "Align Platform So The Current Position Equals The Entered Values"},
        {"Align To Center", "AlignCenBut", "Align Platform So The Current Position Equals 0/0"},
    };
    // The first code is kGetOffsets and the rest are Realignment values as bytes; realign tells
    // them apart by code alone.
    const std::uint8_t codes[5] = {motion::kGetOffsets,
                                   static_cast<std::uint8_t>(motion::Realignment::ZeroOffsets),
                                   static_cast<std::uint8_t>(motion::Realignment::SetOffsets),
                                   static_cast<std::uint8_t>(motion::Realignment::AlignCoordinates),
                                   static_cast<std::uint8_t>(motion::Realignment::AlignCenter)};
    for (int i = 0; i < 5; ++i) {
        auto* b = Make(buttons[i], offsetFrame_);
        grid->addWidget(b, 2 + i, 0, 1, 2);
        const std::uint8_t code = codes[i];
        connect(b, &QPushButton::clicked, this, [this, code] { realign(code); });
    }
    return offsetFrame_;
}

QWidget* MoveToPage::buildZoomFocus() {
    auto* box = MakeFrame(QStringLiteral("Manual Zoom/Focus"), QStringLiteral("ZFFrame"), this);
    auto* grid = new QGridLayout(box);
    const char* const captions[4] = {"Z1", "F1", "Z2", "F2"};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* value = MakeLabel(QStringLiteral("0"), QStringLiteral("ZFLabel(%1)").arg(i), box);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A range of 0 to 255 keeps every value within one byte for zoomFocusValues.
        zfScroll_[k] = new QScrollBar(Qt::Horizontal, box);
        zfScroll_[k]->setObjectName(QStringLiteral("ZFScroll(%1)").arg(i));
        zfScroll_[k]->setRange(0, 255);
        zfScroll_[k]->setMinimumWidth(value->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                                      24);
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), box), i, 0);
        grid->addWidget(zfScroll_[k], i, 1);
        grid->addWidget(value, i, 2);
        // The value label is the connection's context, so the connection is removed with the
        // label.
        connect(zfScroll_[k], &QScrollBar::valueChanged, value,
                [value](int v) { value->setText(QString::number(v)); });
    }
    auto* abso = Make(
        {"Move To Absolute P/T/Z/F", "AbsoZFBut", "Move Platform To The Coordinates Entered"}, box);
    grid->addWidget(abso, 4, 0, 1, 3);
    // Sends the current destination together with the four zoom/focus bytes.
    connect(abso, &QPushButton::clicked, this,
            [this] { send(motion::AbsoluteZoomFocusMove(destination(), zoomFocusValues())); });
    return box;
}

// Fields are pan, tilt, hold pan, hold tilt, all read at call time.
motion::Destination MoveToPage::destination() const {
    return {panDes_->value(), tiltDes_->value(), holdPan_->isChecked(), holdTilt_->isChecked()};
}

std::array<std::uint8_t, 4> MoveToPage::zoomFocusValues() const {
    std::array<std::uint8_t, 4> v{};
    // The scroll bars' range of 0 to 255 means the cast keeps each value unchanged.
    for (std::size_t i = 0; i < 4; ++i) v[i] = static_cast<std::uint8_t>(zfScroll_[i]->value());
    return v;
}

void MoveToPage::send(const motion::Request& request) {
    session_.core().SendRequest(request);
}

void MoveToPage::realign(std::uint8_t code) {
    // Get Current Offsets sends a request holding only its code; the answer arrives later through
    // offsetsDecoded.
    if (code == motion::kGetOffsets) {
        send({code});
        return;
    }
    const auto kind = static_cast<motion::Realignment>(code);
    // Other codes are turned back into a Realignment and combined with the offset readouts' pan
    // and tilt values.
    const auto request = motion::RealignRequest(kind, {panCor_->value(), tiltCor_->value()});
    // While the callback reports busy, the frame reads "Reloading Tables", the window is told
    // through realigning, and processEvents lets that paint; when it reports not busy, the heading
    // returns.
    motion::Realign(
        session_.core(), request, session_.presets(), session_.position(), [this](bool busy) {
            offsetFrame_->setTitle(busy ? QStringLiteral("Reloading Tables") : kOffsetHeading);
            emit realigning(busy);
            if (busy) QApplication::processEvents();
        });
}

}  // namespace ptc::ui
