/*
 * Lays out the Setup page as three columns of frames: speeds and ramps, auto move maxima, unit ID,
 * time-out, heater, firmware and homing. Most frames pair controls bound to the session's
 * SetupState through the setup_controls helpers with Set and Get buttons that pass the core, and
 * for Set also the state, to setup:: procedures. A Get only sends a request; the state's signals
 * bring the reply into the controls. The heater radio buttons and the homing button are the
 * exceptions, wired to heaterChanged and procedureRunningChanged.
 */
#include "ui/pages/setup_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "session/session.h"
#include "setup/decoders.h"
#include "setup/procedures.h"
#include "setup/requests.h"
#include "ui/message_boxes.h"
#include "ui/pages/page.h"
#include "ui/pages/setup_controls.h"

namespace ptc::ui {

using setup::Read;
using setup::Scroll;
using setup::Text;

namespace {

// Returns an unparented layout; the caller adds it to a grid or column.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace

SetupPage::SetupPage(session::Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("SetupPage"));
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildRates());
    left->addWidget(buildMaxSpeeds());
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildIdentity());
    middle->addWidget(buildTimeoutAndHeater());
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildHoming());
    right->addStretch();
    // Stretch factors 3:3:2 share the width among the three columns.
    row->addLayout(left, 3);
    row->addLayout(middle, 3);
    row->addLayout(right, 2);

    // encHomeBut_ was set by buildHoming above; it is disabled while the state reports a procedure
    // running.
    connect(&session_.setup(), &setup::SetupState::procedureRunningChanged, this,
            [this](bool running) { encHomeBut_->setEnabled(!running); });
}

QWidget* SetupPage::buildRates() {
    auto& state = session_.setup();
    auto& core = session_.core();
    auto* frame = MakeFrame(QStringLiteral("Speeds And Ramps"), QStringLiteral("RateFrame"), this);
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Builds both bars, places them with AddAxisPair and returns only the labels, so only labels
    // are greyed; row advances by 3 per call: pairs at 0, 3 and 6, buttons at 9.
    const auto pair = [&](const char* heading, Scroll pan, Scroll tilt) {
        const ScrollRow p = MakeSetupScroll(state, pan, frame);
        const ScrollRow t = MakeSetupScroll(state, tilt, frame);
        AddAxisPair(grid, row, QString::fromLatin1(heading), p, t);
        return std::array<QWidget*, 2>{p.label, t.label};
    };
    const auto safe = pair("Start/Stop Speed", Scroll::PSafe, Scroll::TSafe);
    const auto ramp = pair("Accel/Decel Rate", Scroll::PRamp, Scroll::TRamp);
    const auto decel = pair("Move To Ramp", Scroll::PDecel, Scroll::TDecel);
    // One read, Rates, decides the look of all six labels.
    FollowCurrency(state, Read::Rates, {safe[0], safe[1], ramp[0], ramp[1], decel[0], decel[1]});
    // Set takes the values from the state; Get only sends a request.
    grid->addLayout(
        ButtonRow({MakeAction(QStringLiteral("Set"), QStringLiteral("SetRateBut"), {}, frame,
                              [&core, &state] { setup::SetSpeedsAndRamps(core, state); }),
                   MakeAction(QStringLiteral("Get"), QStringLiteral("GetRateBut"), {}, frame,
                              [&core] { setup::GetSpeedsAndRamps(core); })}),
        row, 0, 1, 3);
    return frame;
}

QWidget* SetupPage::buildMaxSpeeds() {
    auto& state = session_.setup();
    auto& core = session_.core();
    auto* frame =
        MakeFrame(QStringLiteral("Auto Move Max Speed"), QStringLiteral("MaxFrame"), this);
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    int row = 0;
    const ScrollRow pTop = MakeSetupScroll(state, Scroll::PTop, frame);
    const ScrollRow tTop = MakeSetupScroll(state, Scroll::TTop, frame);
    AddAxisPair(grid, row, QStringLiteral("Current Auto Max Speed"), pTop, tTop);
    FollowCurrency(state, Read::CurMax, {pTop.label, tTop.label});
    // row++ here, unlike the last button row, so the second pair starts below: rows 0–2 current, 3
    // buttons, 4–6 initial, 7 buttons.
    grid->addLayout(
        ButtonRow({MakeAction(QStringLiteral("Set Cur"), QStringLiteral("SetCMaxBut"), {}, frame,
                              [&core, &state] { setup::SetCurrentMaxSpeed(core, state); }),
                   MakeAction(QStringLiteral("Get Cur"), QStringLiteral("GetCMaxBut"), {}, frame,
                              [&core] { setup::GetCurrentMaxSpeed(core); })}),
        row++, 0, 1, 3);
    const ScrollRow pInit = MakeSetupScroll(state, Scroll::PITop, frame);
    const ScrollRow tInit = MakeSetupScroll(state, Scroll::TITop, frame);
    AddAxisPair(grid, row, QStringLiteral("Initial Auto Move Max Speed"), pInit, tInit);
    FollowCurrency(state, Read::InitMax, {pInit.label, tInit.label});
    grid->addLayout(
        ButtonRow({MakeAction(QStringLiteral("Set Init"), QStringLiteral("SetIMaxBut"), {}, frame,
                              [&core, &state] { setup::SetInitialMaxSpeed(core, state); }),
                   MakeAction(QStringLiteral("Get Init"), QStringLiteral("GetIMaxBut"), {}, frame,
                              [&core] { setup::GetInitialMaxSpeed(core); })}),
        row, 0, 1, 3);
    return frame;
}

QWidget* SetupPage::buildIdentity() {
    auto& state = session_.setup();
    auto& core = session_.core();
    auto* frame = MakeFrame(QStringLiteral("Unit ID"), QStringLiteral("IDFrame"), this);
    auto* column = new QVBoxLayout(frame);
    auto* heading =
        MakeLabel(QStringLiteral("Received Identity"), QStringLiteral("IDHeading"), frame);
    // The ID bar is laid out by hand, without AddAxisPair or FollowCurrency.
    const ScrollRow id = MakeSetupScroll(state, Scroll::Id, frame);
    auto* idRow = new QHBoxLayout;
    idRow->addWidget(id.bar, 1);
    idRow->addWidget(id.label);
    column->addWidget(heading);
    column->addLayout(idRow);
    column->addWidget(
        MakeAction(QStringLiteral("Addressed Set ID"), QStringLiteral("SetIDBut"),
                   QStringLiteral("Sets a New Unit ID Transmitting The Current ID (Network Safe)"),
                   frame, [&core, &state] { setup::SetUnitIdAddressed(core, state); }));
    column->addWidget(MakeAction(
        QStringLiteral("Broadcast Set ID"), QStringLiteral("BSetIDBut"),
        QStringLiteral("Sets a New Unit ID Transmitting the 0 Broadcast ID (Not Network Safe)"),
        frame, [&core, &state] { setup::SetUnitIdBroadcast(core, state); }));
    column->addWidget(MakeAction(QStringLiteral("Broadcast Get ID"), QStringLiteral("GetIDBut"),
                                 QStringLiteral("Gets the Current Unit ID"), frame,
                                 [&core] { setup::GetUnitIdBroadcast(core); }));
    return frame;
}

QWidget* SetupPage::buildTimeoutAndHeater() {
    auto& state = session_.setup();
    auto& core = session_.core();
    // A bare container with zero margins, so its three frames line up with the frames of the other
    // columns.
    auto* w = new QWidget(this);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);

    auto* unit = MakeFrame(QStringLiteral("Comm Timeout"), QStringLiteral("TOFrame"), w);
    auto* unitColumn = new QVBoxLayout(unit);
    const ScrollRow to = MakeSetupScroll(state, Scroll::Timeout, unit);
    auto* toRow = new QHBoxLayout;
    toRow->addWidget(new QLabel(QStringLiteral("Seconds"), unit));
    toRow->addWidget(to.bar, 1);
    toRow->addWidget(to.label);
    unitColumn->addLayout(toRow);
    FollowCurrency(state, Read::Timeout, {to.label});
    unitColumn->addLayout(
        ButtonRow({MakeAction(QStringLiteral("Set Comm Timeout"), QStringLiteral("SetTOBut"),
                              QStringLiteral("Set Communication Timeout in Seconds (0 = Disabled)"),
                              unit, [&core, &state] { setup::SetCommTimeout(core, state); }),
                   MakeAction(QStringLiteral("Get Comm Timeout"), QStringLiteral("GetTOBut"),
                              QStringLiteral("Get Communication Timeout in Seconds (0 = Disabled)"),
                              unit, [&core] { setup::GetCommTimeout(core); })}));
    column->addWidget(unit);

    auto* heat = MakeFrame(QStringLiteral("Heater Mode"), QStringLiteral("HeatFrame"), w);
    auto* heatColumn = new QVBoxLayout(heat);
    auto* group = new QButtonGroup(this);
    // The fourth entry has no caption or tip; its button is hidden below.
    const char* const captions[4] = {"Disabled", "Share Power", "Full Power", ""};
    const char* const tips[4] = {
        "Disables the Internal Heater",
        "Heater Will Activate As Required But Will Shut Off When Motors Run To Share Power",
        "Allows The Heater To Operate With Full Power As Required", ""};
    for (int i = 0; i < 4; ++i) {
        // Object names run HeatOp(0) to HeatOp(3), and button ids match the index.
        auto* b = MakeOption(QString::fromLatin1(captions[i]), QStringLiteral("HeatOp(%1)").arg(i),
                             QString::fromLatin1(tips[i]), heat);
        group->addButton(b, i);
        heatColumn->addWidget(b);
        heatOp_[static_cast<std::size_t>(i)] = b;
        // Fires for a selection by program too; the gate keeps a reply from echoing.
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            // Only the button turning on sends; the one turning off in the same change does
            // nothing.
            if (on) HeatOp_Click(i);
        });
    }
    heatOp_[3]->hide();  // a mode the unit may report but the operator cannot choose
    // The hidden fourth option is left out of the greying.
    FollowCurrency(state, Read::Heater, {heatOp_[0], heatOp_[1], heatOp_[2]});
    // A reported mode checks the matching button through showHeaterMode.
    connect(&state, &setup::SetupState::heaterChanged, this, &SetupPage::showHeaterMode);
    heatColumn->addWidget(MakeAction(QStringLiteral("Get Heater Mode"),
                                     QStringLiteral("GetHeatBut"),
                                     QStringLiteral("Gets Pan & Tilt Heater Mode"), heat,
                                     [&core] { setup::GetHeaterMode(core); }));
    column->addWidget(heat);

    auto* rev = MakeFrame(QStringLiteral("Firmware"), QStringLiteral("RevFrame"), w);
    auto* revRow = new QHBoxLayout(rev);
    revRow->addWidget(MakeAction(QStringLiteral("Get Firmware Rev"), QStringLiteral("RevBut"), {},
                                 rev, [&core] { setup::GetFirmwareRevision(core); }));
    auto* revLabel = MakeSetupText(state, Text::Revision, QStringLiteral("RevLabel"), rev);
    FollowCurrency(state, Read::Revision, {revLabel});
    revRow->addWidget(revLabel, 1);
    column->addWidget(rev);
    return w;
}

QWidget* SetupPage::buildHoming() {
    auto& state = session_.setup();
    auto& core = session_.core();
    auto* frame = MakeFrame(QStringLiteral("Homing And Center"), QStringLiteral("HomeFrame"), this);
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    encHomeBut_ = MakeAction(QStringLiteral("Homing Cycle"), QStringLiteral("EncHomeBut"),
                             QStringLiteral("Realigns Pan to the Index Point, Improves Accuracy"),
                             frame, [this] { EncHomeBut_Click(); });
    grid->addWidget(encHomeBut_, 0, 0, 1, 2);
    const auto valueRow = [&](int row, const char* axis, QLabel* value) {
        grid->addWidget(new QLabel(QString::fromLatin1(axis), frame), row, 0);
        grid->addWidget(value, row, 1);
    };
    valueRow(1, "Pan", MakeSetupText(state, Text::PanIndex, QStringLiteral("Pindex"), frame));
    valueRow(2, "Tilt", MakeSetupText(state, Text::TiltIndex, QStringLiteral("Tindex"), frame));
    grid->setRowMinimumHeight(3, 12);
    grid->addWidget(
        MakeAction(
            QStringLiteral("Get Center Pos"), QStringLiteral("GetCenBut"),
            QStringLiteral("Returns The Pan & Tilt Resolver Center Readings In Resolver Units"),
            frame, [&core] { setup::GetCenter(core); }),
        4, 0, 1, 2);
    grid->addWidget(MakeAction(QStringLiteral("Set Center Pos"), QStringLiteral("SetCenBut"),
                               QStringLiteral("Sets The Current Platform Position As Center "
                                              "Position And Aligns The Resolvers"),
                               frame, [&core] { setup::SetCenter(core); }),
                    5, 0, 1, 2);
    auto* pan = MakeSetupText(state, Text::PanCenter, QStringLiteral("Label11"), frame);
    auto* tilt = MakeSetupText(state, Text::TiltCenter, QStringLiteral("Label12"), frame);
    valueRow(6, "Pan", pan);
    valueRow(7, "Tilt", tilt);
    FollowCurrency(state, Read::Center, {pan, tilt});
    return frame;
}

void SetupPage::EncHomeBut_Click() {
    // For each checklist the procedure hands over, a warning box is shown and its result returned,
    // so HomingCycle can act on the operator's answer.
    setup::HomingCycle(session_.core(), session_.setup(), [this](const setup::Checklist& c) {
        return MessageBoxes::warning(
            this, {QString::fromLatin1(c.title), QString::fromLatin1(c.text), true});
    });
}

// Also reached when showHeaterMode checks a button for a reply, since toggled fires for changes
// made by the program.
void SetupPage::HeatOp_Click(int index) {
    setup::SelectHeaterMode(session_.core(), index);
}

void SetupPage::showHeaterMode(int mode) {
    // Modes outside 0 to 3 are ignored; checking a button that is already checked emits no
    // toggled.
    if (mode >= 0 && mode < 4) heatOp_[static_cast<std::size_t>(mode)]->setChecked(true);
}

}  // namespace ptc::ui
