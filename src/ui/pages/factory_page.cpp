/*
 * Shows factory motor controls for step rates, motor and resolver direction, and initial encoder
 * alignment, but only after an access code opens them. The constructor stacks a password cover
 * over the controls and starts on the cover; PassEntBut_Click switches to the controls once
 * AccessCodeMatches accepts the typed text. Each builder binds its widgets to the session's
 * SetupState and ConsoleCore: Set buttons send state values through the core, Get buttons ask the
 * core, and SetupState signals redraw the check boxes. The alignment button is disabled while a
 * setup procedure runs.
 */
#include "ui/pages/factory_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "session/session.h"
#include "setup/access_code.h"
#include "setup/procedures.h"
#include "setup/requests.h"
#include "ui/message_boxes.h"
#include "ui/pages/page.h"
#include "ui/pages/setup_controls.h"

namespace ptc::ui {

using setup::Read;
using setup::Scroll;
using setup::Text;

FactoryPage::FactoryPage(session::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("FactoryPage"));
    // One of the two at a time: while the cover shows, the controls are hidden,
    // so neither the mouse nor the keyboard focus reaches them.
    stack_ = new QStackedLayout(this);
    stack_->addWidget(buildCover());
    // buildControls creates initEncBut_, so it must run before the connect below, whose lambda
    // dereferences that pointer.
    stack_->addWidget(buildControls());
    stack_->setCurrentWidget(passFrame_);
    connect(&session_.setup(), &setup::SetupState::procedureRunningChanged, this,
            [this](bool running) { initEncBut_->setEnabled(!running); });
}

// True while the cover is the visible page.
bool FactoryPage::locked() const {
    return stack_->currentWidget() == passFrame_;
}

QGroupBox* FactoryPage::buildCover() {
    passFrame_ = MakeFrame(QStringLiteral("Enter Password"), QStringLiteral("PassFrame"), this);
    auto* outer = new QVBoxLayout(passFrame_);
    auto* row = new QHBoxLayout;
    passText_ = new QLineEdit(passFrame_);
    passText_->setObjectName(QStringLiteral("PassText"));
    passText_->setAccessibleName(QStringLiteral("Access code"));
    passText_->setMaxLength(32);
    // The box is twelve '0' widths wide, fewer than the 32 characters allowed, so a long code
    // scrolls inside it.
    passText_->setFixedWidth(passText_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    auto* enter = MakeButton(QStringLiteral("Enter"), QStringLiteral("PassEntBut"), {}, passFrame_);
    connect(enter, &QPushButton::clicked, this, &FactoryPage::PassEntBut_Click);
    // Pressing Return in the box and clicking Enter run the same check.
    connect(passText_, &QLineEdit::returnPressed, this, &FactoryPage::PassEntBut_Click);
    row->addStretch();
    row->addWidget(passText_);
    row->addWidget(enter);
    row->addStretch();
    outer->addStretch();
    outer->addLayout(row);
    outer->addStretch();
    return passFrame_;
}

QWidget* FactoryPage::buildControls() {
    controls_ = new QWidget(this);
    controls_->setObjectName(QStringLiteral("FactoryControls"));
    auto* row = new QHBoxLayout(controls_);
    // The step-rate frame and the right column share the width 3 to 2.
    row->addWidget(buildStepRates(controls_), 3, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addWidget(buildDirections(controls_));
    right->addWidget(buildAlignment(controls_));
    right->addStretch();
    row->addLayout(right, 2);
    return controls_;
}

QWidget* FactoryPage::buildStepRates(QWidget* parent) {
    auto& state = session_.setup();
    auto& core = session_.core();
    auto* frame = MakeFrame(QStringLiteral("Motor Setup"), QStringLiteral("StepFrame"), parent);
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(grid->horizontalSpacing() + 6);
    // Each heading spans a bar and its value label: Min over columns 1-2, Max over 3-4.
    const auto heading = [&](const char* text, int column) {
        auto* l = new QLabel(QString::fromLatin1(text), frame);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        grid->addWidget(l, 0, column, 1, 2);
    };
    heading("Min Step Rate", 1);
    heading("Max Step Rate", 3);
    // One entry per axis drives a whole row, so pan and tilt share the same build code.
    struct Axis {
        const char* name;
        Scroll min, max;
        Read read;
        const char *set, *get;
        bool (*send)(console::ConsoleCore&, const setup::SetupState&);
        void (*ask)(console::ConsoleCore&);
    };
    const Axis axes[2] = {
        {"Pan", Scroll::PMin, Scroll::PMax, Read::PanSteps, "SetPStepBut", "GetPStepBut",
         setup::SetPanStepRate, setup::GetPanStepRate},
        {"Tilt", Scroll::TMin, Scroll::TMax, Read::TiltSteps, "SetTStepBut", "GetTStepBut",
         setup::SetTiltStepRate, setup::GetTiltStepRate},
    };
    for (int i = 0; i < 2; ++i) {
        const Axis& a = axes[i];
        // Row 0 holds the headings, so pan lands on row 1 and tilt on row 2.
        const int row = 1 + i;
        const ScrollRow min = MakeSetupScroll(state, a.min, frame);
        const ScrollRow max = MakeSetupScroll(state, a.max, frame);
        grid->addWidget(new QLabel(QString::fromLatin1(a.name), frame), row, 0);
        grid->addWidget(min.bar, row, 1);
        grid->addWidget(min.label, row, 2);
        grid->addWidget(max.bar, row, 3);
        grid->addWidget(max.label, row, 4);
        FollowCurrency(state, a.read, {min.label, max.label});
        // The function pointers are copied out because `a` refers to the local axes array, which
        // is gone once this function returns; the lambdas capture the copies, while core and state
        // are references into the session.
        const auto send = a.send;
        const auto ask = a.ask;
        grid->addWidget(MakeAction(QStringLiteral("Set"), QString::fromLatin1(a.set), {}, frame,
                                   [&core, &state, send] { send(core, state); }),
                        row, 5);
        grid->addWidget(MakeAction(QStringLiteral("Get"), QString::fromLatin1(a.get), {}, frame,
                                   [&core, ask] { ask(core); }),
                        row, 6);
    }
    return frame;
}

QWidget* FactoryPage::buildDirections(QWidget* parent) {
    auto& state = session_.setup();
    auto& core = session_.core();
    auto* frame = MakeFrame(QStringLiteral("Normal/Reverse"), QStringLiteral("DirFrame"), parent);
    auto* grid = new QGridLayout(frame);
    const char* const captions[5] = {"Pan Mtr Reverse", "Tilt Mtr Reverse", "Pan Res Invert",
                                     "Tilt Res Invert", "Con Rotation"};
    const char* const tips[5] = {"Reverses Pan Motor Direction", "Reverses Tilt Motor Direction",
                                 "Inverts Pan Resolver Direction",
                                 "Inverts Tilt Resolver Direction", ""};
    // Bits 0..3 fill a 2x2 grid at row bit%2, column bit/2: bit 0 Pan Mtr at (0,0), bit 1 Tilt Mtr
    // at (1,0), bit 2 Pan Res at (0,1), bit 3 Tilt Res at (1,1); bit 4, Con Rotation, goes alone
    // on row 2.
    for (int bit = 0; bit < setup::kDirectionBits; ++bit) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[bit]), frame);
        box->setObjectName(bit < 4 ? QStringLiteral("RevCheck(%1)").arg(bit)
                                   : QStringLiteral("ConCheck"));
        if (*tips[bit]) box->setToolTip(QString::fromLatin1(tips[bit]));
        dirChecks_[static_cast<std::size_t>(bit)] = box;
        grid->addWidget(box, bit < 4 ? bit % 2 : 2, bit < 4 ? bit / 2 : 0);
        // clicked fires only on user action, not on setChecked, so showDirections redrawing the
        // boxes does not write back into the state.
        connect(box, &QCheckBox::clicked, this,
                [&state, bit](bool checked) { state.SetDirectionBit(bit, checked); });
    }
    connect(&state, &setup::SetupState::directionChanged, this, &FactoryPage::showDirections);
    FollowCurrency(state, Read::Direction,
                   {dirChecks_[0], dirChecks_[1], dirChecks_[2], dirChecks_[3], dirChecks_[4]});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeAction(
        QStringLiteral("Set Normal/Reverse"), QStringLiteral("SetRevBut"),
        QStringLiteral("Sets Pan & Tilt Motor/Resolver Normal/Reverse Settings-Not Stored"), frame,
        [&core, &state] { setup::SetNormalReverse(core, state); }));
    buttons->addWidget(
        MakeAction(QStringLiteral("Get Normal/Reverse"), QStringLiteral("GetRevBut"),
                   QStringLiteral("Gets Pan & Tilt Motor/Resolver Normal/Reverse Settings"), frame,
                   [&core] { setup::GetNormalReverse(core); }));
    // The Set/Get row sits on row 3 below Con Rotation and spans both columns.
    grid->addLayout(buttons, 3, 0, 1, 2);
    return frame;
}

QWidget* FactoryPage::buildAlignment(QWidget* parent) {
    auto& state = session_.setup();
    auto* frame =
        MakeFrame(QStringLiteral("Initial Alignment"), QStringLiteral("AlignFrame"), parent);
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(2, 1);
    initEncBut_ = MakeAction(QStringLiteral("Initial Encoder Align"), QStringLiteral("InitEncBut"),
                             QStringLiteral("Factory Encoder Alignment, Be Sure Pan is Centered"),
                             frame, [this] { InitEncBut_Click(); });
    // The button spans rows 0 and 1, beside both the Pan and Tilt readouts.
    grid->addWidget(initEncBut_, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Pan"), frame), 0, 1);
    grid->addWidget(MakeSetupText(state, Text::PanAlign, QStringLiteral("Label39"), frame), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Tilt"), frame), 1, 1);
    grid->addWidget(MakeSetupText(state, Text::TiltAlign, QStringLiteral("Label40"), frame), 1, 2);
    return frame;
}

// Each box takes its bit of the mask: bits = 5 (binary 00101) checks Pan Mtr Reverse and Pan Res
// Invert and clears the other three.
void FactoryPage::showDirections(std::uint8_t bits) {
    for (int bit = 0; bit < setup::kDirectionBits; ++bit)
        dirChecks_[static_cast<std::size_t>(bit)]->setChecked((bits >> bit) & 1);
}

void FactoryPage::PassEntBut_Click() {
    // Does nothing once unlocked; a wrong code leaves the cover up with no message and the typed
    // text kept.
    if (!locked() || !setup::AccessCodeMatches(passText_->text())) return;
    stack_->setCurrentWidget(controls_);
}

void FactoryPage::InitEncBut_Click() {
    // InitialAlignment hands each Checklist to this callback, which shows its title and text as a
    // warning and returns the box's result to the procedure.
    setup::InitialAlignment(session_.core(), session_.setup(), [this](const setup::Checklist& c) {
        return MessageBoxes::warning(
            this, {QString::fromLatin1(c.title), QString::fromLatin1(c.text), true});
    });
}

}  // namespace ptc::ui
