/*
 * Builds the Jog page: a square drag area for pan/tilt jogging, two low-speed check boxes, four
 * soft-limit set buttons with their readouts, and four zoom/focus drag strips. Most widget events
 * write straight into the session link's poll state (low-speed flags, lens drive bytes, jog
 * state), while the soft-limit buttons send requests through the session core. Decoded soft-limit
 * replies come back through the session and update the Label13 readouts. The two pan readouts are
 * always rebuilt from the session's stored limits by showPanLimits, which remembers what it last
 * showed so repeated calls cost nothing. A currency signal from the session greys out a stale
 * readout.
 */
#include "ui/pages/jog_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "motion/jog.h"
#include "motion/soft_limits.h"
#include "session/session.h"
#include "ui/pages/page.h"
#include "ui/widgets/drag_area.h"

namespace ptc::ui {
namespace {

// Index order is CW, CCW, Up, Down; the same index selects the request sent, the label13_ readout
// and the currency signal's target, and indices 0 and 1 are the pan readouts that showPanLimits
// rewrites.
const char* const kSoftLimitCaptions[4] = {"Set CW Soft Limit", "Set CCW Soft Limit",
                                           "Set Up Soft Limit", "Set Down Soft Limit"};
const char* const kSoftLimitTips[4] = {"Jog To Desired CW Soft Limit Location And Press To Set",
                                       "Jog To Desired CCW Soft Limit Location And Press To Set",
                                       "Jog To Desired Up Soft Limit Location And Press To Set",
                                       "Jog To Desired Down Soft Limit Location And Press To Set"};
// Lens arrays share the order Zoom 1, Focus 1, Zoom 2, Focus 2, which lensPointer relies on when
// it treats even indices as zoom.
const char* const kLensNames[4] = {"Zoom1Label", "Focus1Label", "Zoom2Label", "Focus2Label"};
const char* const kLensBoxes[4] = {"ZoomBox1", "FocusBox1", "ZoomBox2", "FocusBox2"};
const char* const kLensCaptions[4] = {"Zoom 1", "Focus 1", "Zoom 2", "Focus 2"};

// Floor for the jog square's side, in pixels.
constexpr int kJogBoxPixels = 195;

// Exact equality: left plus any other button counts as not pressed, so such a drag is passed on as
// not driving.
bool LeftOnly(Qt::MouseButtons buttons) {
    return buttons == Qt::LeftButton;
}

}  // namespace

JogPage::JogPage(session::Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("JogPage"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(buildJog());
    row->addWidget(buildSoftLimits());
    row->addWidget(buildLenses());
    row->addStretch(1);
    connect(&session_, &session::Session::softLimitDecoded, this, &JogPage::showSoftLimit);
    // The index i picks one of the four soft-limit readouts; a stale value is shown italic and
    // greyed by ShowCurrency.
    connect(&session_, &session::Session::softLimitCurrencyChanged, this,
            [this](int i, bool current) {
                ShowCurrency(label13_[static_cast<std::size_t>(i)], current);
            });
}

QWidget* JogPage::buildJog() {
    auto* jog = MakeFrame(QStringLiteral("Jog"), QStringLiteral("JogFrame"), this);
    auto* layout = new QVBoxLayout(jog);
    // 195 pixels at the usual font; larger fonts get a larger area.
    const int side = std::max(kJogBoxPixels, fontMetrics().height() * 12);
    // Example: a font height of 20 gives 240, which beats 195, so the square is 240 by 240; a
    // height of 14 gives 168, so the floor of 195 holds.
    jogBox_ = new DragArea(DragArea::Shape::Square, QSize(side, side), jog);
    jogBox_->setObjectName(QStringLiteral("JogBox"));
    jogBox_->setToolTip(
        QStringLiteral("Left-Click And Drag To Jog Or Right-Click To Select An Axis Combination"));
    label3_ = MakeLabel(QStringLiteral("Jog Disabled"), QStringLiteral("Label3"), jog);
    label3_->setAlignment(Qt::AlignCenter);
    panSlo_ = new QCheckBox(QStringLiteral("Pan Low Speed Jog"), jog);
    panSlo_->setObjectName(QStringLiteral("PanSloCheck"));
    tiltSlo_ = new QCheckBox(QStringLiteral("Tilt Low Speed Jog"), jog);
    tiltSlo_->setObjectName(QStringLiteral("TiltSloCheck"));
    layout->addWidget(jogBox_, 0, Qt::AlignHCenter);
    layout->addWidget(label3_);
    layout->addWidget(panSlo_);
    layout->addWidget(tiltSlo_);
    layout->addStretch();

    // The lambdas below hold poll by reference, so they rely on the session, already held by
    // reference in session_, outliving this page.
    auto& poll = session_.link().poll;
    connect(panSlo_, &QCheckBox::toggled, this, [&poll](bool on) { poll.panLowSpeed = on; });
    connect(tiltSlo_, &QCheckBox::toggled, this, [&poll](bool on) { poll.tiltLowSpeed = on; });
    connect(jogBox_, &DragArea::pointer, this, &JogPage::jogPointer);
    // Letting go of the jog area hands the stop to motion::JogRelease on the same poll state the
    // drag wrote.
    connect(jogBox_, &DragArea::released, this, [&poll] { motion::JogRelease(poll); });
    // A right press cycles the axis combination; an empty optional from CycleJogAxes leaves the
    // caption unchanged.
    connect(jogBox_, &DragArea::rightPressed, this, [this] {
        if (const auto caption = motion::CycleJogAxes(session_.jog))
            label3_->setText(QString::fromStdString(*caption));
    });
    return jog;
}

QWidget* JogPage::buildSoftLimits() {
    auto* box = MakeFrame(QStringLiteral("Soft Limits"), QStringLiteral("SoftLimitFrame"), this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Set Soft Limits"), box), 0, 0, 1, 2);
    // One row per soft limit: button in column 0, readout in column 1, under the heading in row 0
    // and above the note in row 5, with row 6 taking the spare height.
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        setSL_[k] = MakeButton(QString::fromLatin1(kSoftLimitCaptions[i]),
                               QStringLiteral("SetSLBut(%1)").arg(i),
                               QString::fromLatin1(kSoftLimitTips[i]), box);
        label13_[k] = MakeLabel(QStringLiteral("0.00"), QStringLiteral("Label13(%1)").arg(i), box);
        label13_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for "-0000.00", so values up to that width do not make the column resize.
        label13_[k]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0000.00")));
        grid->addWidget(setSL_[k], 1 + i, 0);
        grid->addWidget(label13_[k], 1 + i, 1);
        // i is captured by value, so each button always asks for its own limit.
        connect(setSL_[k], &QPushButton::clicked, this,
                [this, i] { session_.core().SendRequest(motion::SetSoftLimitRequest(i)); });
    }
    grid->addWidget(new QLabel(QStringLiteral("Use SL Override As Required"), box), 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    return box;
}

QWidget* JogPage::buildLenses() {
    auto* box = MakeFrame(QStringLiteral("Zoom / Focus"), QStringLiteral("LensFrame"), this);
    auto* grid = new QGridLayout(box);
    // Each lens gets a column: caption in row 0, drag strip in row 1, value label in row 2.
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(QString::fromLatin1(kLensCaptions[i]), box), 0, i,
                        Qt::AlignHCenter);
        lensBox_[k] = new DragArea(DragArea::Shape::Strip,
                                   QSize(motion::kLensAreaWidth, motion::kLensAreaHeight), box);
        lensBox_[k]->setObjectName(QString::fromLatin1(kLensBoxes[i]));
        lensBox_[k]->setToolTip(QStringLiteral("Left-Click And Drag Up And Down To Jog"));
        grid->addWidget(lensBox_[k], 1, i, Qt::AlignHCenter);
        lens_[k] = MakeLabel(QStringLiteral("0"), QString::fromLatin1(kLensNames[i]), box);
        lens_[k]->setAlignment(Qt::AlignCenter);
        grid->addWidget(lens_[k], 2, i);
        connect(lensBox_[k], &DragArea::pointer, this,
                [this, i](QPointF pos, QSizeF, Qt::MouseButtons b) { lensPointer(i, pos, b); });
        // Releasing a strip zeroes that lens's drive byte in the poll state; k is captured by
        // value for the same reason as i.
        connect(lensBox_[k], &DragArea::released, this,
                [this, k] { session_.link().poll.lensDrive[k] = 0; });
    }
    grid->setRowStretch(3, 1);
    return box;
}

// Each coordinate is turned into jog units relative to the area's own size, so the result does not
// depend on the square's pixel side; the cross cursor is only changed when JogMouse returns a
// cursor.
void JogPage::jogPointer(QPointF pos, QSizeF size, Qt::MouseButtons buttons) {
    const auto cursor = motion::JogMouse(
        session_.jog, session_.link().poll, motion::JogUnits(pos.x(), size.width()),
        motion::JogUnits(pos.y(), size.height()), LeftOnly(buttons));
    if (cursor) jogBox_->setCross(*cursor == motion::AreaCursor::Cross);
}

void JogPage::lensPointer(int i, QPointF pos, Qt::MouseButtons buttons) {
    // Zoom areas are the even ones.
    const auto kind = i % 2 == 0 ? motion::LensKind::Zoom : motion::LensKind::Focus;
    // The returned byte goes straight into the poll state for this lens, and its inside flag
    // switches the strip's cross cursor.
    const auto drive = motion::LensDriveByte(kind, pos.x(), pos.y(), LeftOnly(buttons));
    session_.link().poll.lensDrive[static_cast<std::size_t>(i)] = drive.byte;
    lensBox_[static_cast<std::size_t>(i)]->setCross(drive.inside);
}

void JogPage::showSoftLimit(const motion::SoftLimitReply& reply) {
    // A pan reply under the lock is not what the console keeps, so the pan
    // labels always come from the stored limits.
    if (reply.index >= 2)
        label13_[static_cast<std::size_t>(reply.index)]->setText(
            QString::fromStdString(reply.label));
    // The reply reports whether pan labels are visible; its negation is passed as the pan lock.
    showPanLimits(session_.softLimits, !reply.panLabelsVisible);
}

void JogPage::showPanLimits(const motion::SoftLimits& limits, bool panLocked) {
    // Asked after every reply; the limits seldom change.
    const ShownPanLimits shown{limits.PanCwLimit, limits.PanCcwLimit, panLocked};
    // The optional is empty on the first call, so the labels are always written once; after that,
    // a call with the same CW, CCW and lock returns here.
    if (shownPanLimits_ == shown) return;
    shownPanLimits_ = shown;
    // Both pan readouts take their text and a single visibility flag from motion::ShowPanLimits,
    // so they are shown or hidden together.
    const motion::PanLimitLabels labels = motion::ShowPanLimits(limits, panLocked);
    label13_[0]->setText(QString::fromStdString(labels.cw));
    label13_[1]->setText(QString::fromStdString(labels.ccw));
    label13_[0]->setVisible(labels.visible);
    label13_[1]->setVisible(labels.visible);
}

}  // namespace ptc::ui
