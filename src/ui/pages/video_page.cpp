/*
 * Builds the Video page's widgets and ties them both ways to the session's video configuration and
 * on-screen display objects. The constructor builds three columns (routing, PAL and blanking; the
 * disabled legacy view; the angle and ID/name display frames), then wires them. A user change to a
 * control calls the matching handler on VideoConfig or OsdSettings, and their shown signals set
 * the controls back through the show methods. The camera power boxes are handed in later by
 * attachPowerBoxes and take part in both directions only once attached. The console core's stale
 * and current read signals grey or restore the frame that a reply code belongs to.
 */
#include "ui/pages/video_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "session/session.h"
#include "ui/pages/page.h"
#include "video/osd_settings.h"
#include "video/video_config.h"

namespace ptc::ui {

namespace {

// The object name tells the box apart from its caption, which can be empty, as for the first
// legacy power box.
QCheckBox* MakeCheck(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Sets a box from a reply; the gate keeps its change event from sending.
void Show(QCheckBox* box, bool on) {
    // A null box is skipped. This covers the camera power boxes before attachPowerBoxes, and after
    // their page deletes them, since the QPointer fields then read null.
    if (box) box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

VideoPage::VideoPage(session::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), video_(session.video()), osd_(session.osd()) {
    setObjectName(QStringLiteral("VideoPage"));
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(buildVideoConfig());
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(buildLegacy());
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(buildAngleFrame());
    right->addWidget(buildNameFrame());
    right->addStretch();
    row->addLayout(left);
    row->addLayout(middle);
    row->addLayout(right);
    // The trailing stretch keeps the three columns packed to the left when the page is wider than
    // they need.
    row->addStretch(1);
    // Wiring comes after every build step because the connections dereference the widget pointers
    // the builders set.
    wireVideo();
    wireOsd();
}

QGroupBox* VideoPage::buildVideoConfig() {
    vidConfigFrame_ =
        MakeFrame(QStringLiteral("Video Config"), QStringLiteral("VidConfigFrame"), this);
    auto* column = new QVBoxLayout(vidConfigFrame_);
    column->addWidget(buildRoutingGrid(vidConfigFrame_));
    palCheck_ = MakeCheck(QStringLiteral("Check for PAL/Uncheck for NTSC"),
                          QStringLiteral("PALCheck"), vidConfigFrame_);
    // Index 1 is Vout A and is added to the column first, so the boxes read A then B from top to
    // bottom while the array keeps B at index 0.
    blankCheck_[1] =
        MakeCheck(QStringLiteral("Blank Vout A"), QStringLiteral("BlankCheck(1)"), vidConfigFrame_);
    blankCheck_[0] =
        MakeCheck(QStringLiteral("Blank Vout B"), QStringLiteral("BlankCheck(0)"), vidConfigFrame_);
    column->addWidget(palCheck_);
    column->addWidget(blankCheck_[1]);
    column->addWidget(blankCheck_[0]);
    auto* store = MakeButton(
        QStringLiteral("Store Video Mode As Initial"), QStringLiteral("StoreInitBut"),
        QStringLiteral("Store The Above Configuration As The Initial Power Up Configuration"),
        vidConfigFrame_);
    auto* get = MakeButton(QStringLiteral("Get Video Config"), QStringLiteral("GetVidBut"),
                           QString(), vidConfigFrame_);
    column->addWidget(store);
    column->addWidget(get);
    // Both buttons forward straight to VideoConfig and pass no state from the page.
    connect(store, &QPushButton::clicked, this, [this] { video_.StoreInitBut_Click(); });
    connect(get, &QPushButton::clicked, this, [this] { video_.GetVidBut_Click(); });
    return vidConfigFrame_;
}

// One row per routing mode: the option, then what each output shows in it.
QWidget* VideoPage::buildRoutingGrid(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* grid = new QGridLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->addWidget(MakeLabel(QStringLiteral("Vout A"), QStringLiteral("VoutAHeading"), w), 0, 1);
    grid->addWidget(MakeLabel(QStringLiteral("Vout B"), QStringLiteral("VoutBHeading"), w), 0, 2);
    // The group, owned by w, makes the mode options exclusive and numbers them by mode, so
    // checking one from a reply unchecks the previous one.
    auto* group = new QButtonGroup(w);
    for (int i = 0; i < video::kModes; ++i) {
        const video::Routing r = video::RoutingOf(i);
        const QString a = QString::fromLatin1(r.voutA);
        const QString b = QString::fromLatin1(r.voutB);
        // The option has no caption, so its accessible name carries the mode and both outputs,
        // which the row's labels otherwise show. Mode 0 lands in grid row 1, under the headings in
        // row 0.
        auto* option = MakeOption(QString(), QStringLiteral("VidOption(%1)").arg(i), QString(), w);
        option->setAccessibleName(
            QStringLiteral("Routing mode %1: Vout A %2, Vout B %3").arg(i).arg(a, b));
        group->addButton(option, i);
        grid->addWidget(option, i + 1, 0);
        grid->addWidget(MakeLabel(a, QStringLiteral("VoutALabel(%1)").arg(i), w), i + 1, 1);
        grid->addWidget(MakeLabel(b, QStringLiteral("VoutBLabel(%1)").arg(i), w), i + 1, 2);
        vidOption_[static_cast<std::size_t>(i)] = option;
    }
    // The empty fourth column takes the spare width so the three used columns stay compact.
    grid->setColumnStretch(3, 1);
    return w;
}

// Shown only: every control is disabled and only the replies 100 and 99 set them.
QGroupBox* VideoPage::buildLegacy() {
    auto* frame =
        MakeFrame(QStringLiteral("Legacy Video Config"), QStringLiteral("LegVidConfigFrame"), this);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(MakeLabel(QStringLiteral("1"), QStringLiteral("LegHeading(0)"), frame), 0, 0,
                    Qt::AlignHCenter);
    grid->addWidget(MakeLabel(QStringLiteral("2"), QStringLiteral("LegHeading(1)"), frame), 0, 1);
    const char* const captions[4] = {"", "Video Sel", "Blank Video", "Undefined"};
    // One group for all four options makes them exclusive, so showLegacy checking one clears the
    // rest; disabling stops the user from changing them.
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < 4; ++i) {
        auto* option = MakeOption(QString::fromLatin1(captions[i]),
                                  QStringLiteral("LVidOption(%1)").arg(i), QString(), frame);
        option->setEnabled(false);
        group->addButton(option, i);
        lVidOption_[static_cast<std::size_t>(i)] = option;
    }
    // Option 0 has no caption, so it gets an accessible name and sits alone under heading 1, while
    // options 1 to 3 stack under heading 2.
    lVidOption_[0]->setAccessibleName(QStringLiteral("Video select 1"));
    grid->addWidget(lVidOption_[0], 1, 0, Qt::AlignHCenter);
    grid->addWidget(lVidOption_[1], 1, 1);
    grid->addWidget(lVidOption_[2], 2, 1);
    grid->addWidget(lVidOption_[3], 3, 1);
    // Camera 0's box is captionless and centred under heading 1 like option 0; camera 1's box
    // carries the caption under heading 2.
    for (int cam = 0; cam < 2; ++cam) {
        auto* box = MakeCheck(cam == 1 ? QStringLiteral("Power On") : QString(),
                              QStringLiteral("LCamPwrCheck(%1)").arg(cam), frame);
        box->setEnabled(false);
        lCamPwrCheck_[static_cast<std::size_t>(cam)] = box;
        grid->addWidget(box, 4, cam, cam == 0 ? Qt::AlignHCenter : Qt::Alignment());
    }
    lCamPwrCheck_[0]->setAccessibleName(QStringLiteral("Camera 1 power on"));
    lCamPwrCheck_[1]->setAccessibleName(QStringLiteral("Camera 2 power on"));
    return frame;
}

// The value label comes back through valueLabel, which must point to a writable pointer; the
// caller places both widgets in its own grid.
QScrollBar* VideoPage::makeLineScroll(const QString& name, const QString& accessible,
                                      QWidget* parent, QLabel** valueLabel) {
    auto* scroll = new QScrollBar(Qt::Horizontal, parent);
    scroll->setObjectName(name);
    scroll->setAccessibleName(accessible);
    // Lines run from 0 to video::kLastLine, and a page step of 1 makes a click on the track move
    // one line, as the arrows do.
    scroll->setRange(0, video::kLastLine);
    scroll->setPageStep(1);
    // A drag sends once, on release; its label follows the thumb meanwhile.
    scroll->setTracking(false);
    // Twenty-four zero digits give the track a usable width, and the label reserves room for two
    // digits.
    scroll->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    auto* label = MakeLabel(QStringLiteral("0"), name + QStringLiteral("Value"), parent);
    label->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00")));
    const auto show = [label](int v) { label->setText(QString::number(v)); };
    // During a drag, with tracking off, no valueChanged arrives, so sliderMoved updates the label.
    // valueChanged covers the release, clicks and the setValue calls from showAngle and showId.
    connect(scroll, &QScrollBar::sliderMoved, label, show);
    connect(scroll, &QScrollBar::valueChanged, label, show);
    *valueLabel = label;
    return scroll;
}

QGroupBox* VideoPage::buildAngleFrame() {
    angleFrame_ = MakeFrame(QStringLiteral("OSD Angle Display"), QStringLiteral("Frame1"), this);
    auto* grid = new QGridLayout(angleFrame_);
    angDisCheck_ =
        MakeCheck(QStringLiteral("Angle Display ON"), QStringLiteral("AngDisCheck"), angleFrame_);
    angSgnCheck_ =
        MakeCheck(QStringLiteral("Signed Display ON"), QStringLiteral("AngSgnCheck"), angleFrame_);
    QLabel* value = nullptr;
    angLineScroll_ = makeLineScroll(QStringLiteral("AngLineScroll"),
                                    QStringLiteral("Angle display line"), angleFrame_, &value);
    auto* store = MakeButton(QStringLiteral("Save As Initial"), QStringLiteral("AngStorBut"),
                             QString(), angleFrame_);
    store->setAccessibleName(QStringLiteral("Save angle display as initial"));
    grid->addWidget(angDisCheck_, 0, 0, 1, 3);
    grid->addWidget(angSgnCheck_, 1, 0, 1, 3);
    grid->addWidget(MakeLabel(QStringLiteral("Line"), QStringLiteral("AngLineLabel"), angleFrame_),
                    2, 0);
    grid->addWidget(angLineScroll_, 2, 1);
    grid->addWidget(value, 2, 2);
    grid->addWidget(store, 3, 0, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    // Save reads all three angle controls at the moment of the click.
    connect(store, &QPushButton::clicked, this, [this] { osd_.AngStorBut_Click(angleControls()); });
    return angleFrame_;
}

QGroupBox* VideoPage::buildNameFrame() {
    nameFrame_ = MakeFrame(QStringLiteral("OSD ID/Name Display"), QStringLiteral("Frame2"), this);
    auto* grid = new QGridLayout(nameFrame_);
    numDisCheck_ =
        MakeCheck(QStringLiteral("ID/Name Display ON"), QStringLiteral("NumDisCheck"), nameFrame_);
    QLabel* value = nullptr;
    numLineScroll_ = makeLineScroll(QStringLiteral("NumLineScroll"),
                                    QStringLiteral("ID/name display line"), nameFrame_, &value);
    auto* nameLabel = MakeLabel(QStringLiteral("Enter 12 Char Site Name"),
                                QStringLiteral("NameTextLabel"), nameFrame_);
    nameText_ = new QLineEdit(nameFrame_);
    nameText_->setObjectName(QStringLiteral("NameText"));
    nameText_->setAccessibleName(QStringLiteral("Site name"));
    nameText_->setFont(ListFont());
    // Room for the twelve characters the unit takes, and a few more as typed.
    nameText_->setMinimumWidth(
        QFontMetrics(ListFont())
            .horizontalAdvance(QString(video::kSiteNameLength + 4, QLatin1Char('M'))));
    nameLabel->setBuddy(nameText_);
    auto* send =
        MakeButton(QStringLiteral("Send"), QStringLiteral("NameSaveBut"), QString(), nameFrame_);
    send->setAccessibleName(QStringLiteral("Send site name"));
    auto* store = MakeButton(QStringLiteral("Save As Initial"), QStringLiteral("NameStoreBut"),
                             QString(), nameFrame_);
    store->setAccessibleName(QStringLiteral("Save ID/name display as initial"));
    grid->addWidget(numDisCheck_, 0, 0, 1, 3);
    grid->addWidget(MakeLabel(QStringLiteral("Line"), QStringLiteral("NumLineLabel"), nameFrame_),
                    1, 0);
    grid->addWidget(numLineScroll_, 1, 1);
    grid->addWidget(value, 1, 2);
    grid->addWidget(nameLabel, 2, 0, 1, 3);
    grid->addWidget(nameText_, 3, 0, 1, 2);
    grid->addWidget(send, 3, 2);
    grid->addWidget(store, 4, 0, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    connect(send, &QPushButton::clicked, this, [this] {
        // The box then shows what the unit got: cut, and unshowable characters as spaces.
        if (const auto sent = osd_.NameSaveBut_Click(nameText_->text())) nameText_->setText(*sent);
    });
    // The ID store reads the controls through idControls, so it sends the display state and line
    // but no signed state.
    connect(store, &QPushButton::clicked, this, [this] { osd_.NameStoreBut_Click(idControls()); });
    return nameFrame_;
}

// Change events fire for the program's changes too (as the option groups do);
// the gate in the handlers is what keeps a reply from echoing back.
void VideoPage::wireVideo() {
    // Only the option being turned on sends, so a mode change, which also toggles the old option
    // off, yields one call.
    for (int i = 0; i < video::kModes; ++i) {
        connect(vidOption_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this,
                [this, i](bool on) {
                    if (on) video_.VidOption_Click(i);
                });
    }
    // The handler gets the state read from the box, whether a click or a reply changed it.
    connect(palCheck_, &QCheckBox::stateChanged, this,
            [this] { video_.PALCheck_Click(palCheck_->checkState()); });
    // Either blank box sends both states, B first then A, so the handler always gets the full
    // pair.
    for (QCheckBox* blank : blankCheck_) {
        connect(blank, &QCheckBox::stateChanged, this, [this] {
            video_.BlankCheck_Click(blankCheck_[0]->checkState(), blankCheck_[1]->checkState());
        });
    }
    connect(&video_, &video::VideoConfig::videoShown, this, &VideoPage::showVideo);
    // A legacy reply updates only the legacy view and leaves the routing and the live boxes as
    // they are.
    connect(&video_, &video::VideoConfig::legacyShown, this, [this](const video::LegacyShown& s) {
        showLegacy(static_cast<int>(s.legacy), s.power);
    });
    // showCurrency acts only on the video, angle and ID display codes and ignores any other key.
    auto& core = session_.core();
    connect(&core, &console::ConsoleCore::readStale, this,
            [this](const console::ReplyKey& key) { showCurrency(key, false); });
    connect(&core, &console::ConsoleCore::readCurrent, this,
            [this](const console::ReplyKey& key) { showCurrency(key, true); });
}

void VideoPage::wireOsd() {
    // Each sender hands OsdSettings a function that reads the controls when called, not a copy of
    // their values now.
    const auto sendAngle = [this] { osd_.AngleChanged([this] { return angleControls(); }); };
    const auto sendId = [this] { osd_.IdChanged([this] { return idControls(); }); };
    connect(angDisCheck_, &QCheckBox::stateChanged, this, sendAngle);
    connect(angSgnCheck_, &QCheckBox::stateChanged, this, sendAngle);
    // With tracking off, a scroll bar sends on release, a click or setValue, and never for each
    // step of a drag.
    connect(angLineScroll_, &QScrollBar::valueChanged, this, sendAngle);
    connect(numDisCheck_, &QCheckBox::stateChanged, this, sendId);
    connect(numLineScroll_, &QScrollBar::valueChanged, this, sendId);
    connect(&osd_, &video::OsdSettings::angleShown, this, &VideoPage::showAngle);
    connect(&osd_, &video::OsdSettings::idShown, this, &VideoPage::showId);
}

// The boxes belong to another page. A null box gets no connection, and the QPointer fields read
// null once a box is deleted.
void VideoPage::attachPowerBoxes(QCheckBox* cam1, QCheckBox* cam2) {
    camPwrCheck_ = {cam1, cam2};
    for (QCheckBox* box : {cam1, cam2}) {
        if (box) connect(box, &QCheckBox::stateChanged, this, &VideoPage::sendPower);
    }
}

void VideoPage::sendPower() {
    // Power goes as a pair, so nothing is sent until both boxes exist.
    if (!camPwrCheck_[0] || !camPwrCheck_[1]) return;
    video_.CamPwrCheck_Click(camPwrCheck_[0]->checkState(), camPwrCheck_[1]->checkState());
}

void VideoPage::showVideo(const video::VideoShown& s) {
    // s.mode indexes vidOption_ directly, so it must be below video::kModes. Checking the option
    // fires its toggled handler like a click would.
    vidOption_[static_cast<std::size_t>(s.mode)]->setChecked(true);
    // A full video reply refreshes the legacy view too, so both views stay in step.
    showLegacy(static_cast<int>(s.legacy), s.power);
    Show(palCheck_, s.pal);
    Show(blankCheck_[0], s.blank[0]);
    Show(blankCheck_[1], s.blank[1]);
    // The power boxes are set here too, though they stand on another page; until they are
    // attached, Show skips them.
    Show(camPwrCheck_[0], s.power[0]);
    Show(camPwrCheck_[1], s.power[1]);
}

void VideoPage::showLegacy(int option, const std::array<bool, 2>& power) {
    // Only the low two bits pick the option, so any value maps onto the four. For example, 6
    // (binary 110) checks option 2, Blank Video.
    lVidOption_[static_cast<std::size_t>(option & 3)]->setChecked(true);
    Show(lCamPwrCheck_[0], power[0]);
    Show(lCamPwrCheck_[1], power[1]);
}

void VideoPage::showAngle(const video::OsdShown& s) {
    Show(angDisCheck_, s.on);
    Show(angSgnCheck_, s.signedOn);
    // setValue also moves the value label through valueChanged and fires the same change event
    // that a user's step would.
    angLineScroll_->setValue(s.line);
}

void VideoPage::showId(const video::OsdShown& s) {
    Show(numDisCheck_, s.on);
    numLineScroll_->setValue(s.line);
}

// Greyed while the unit has not answered the read of what the frame shows.
void VideoPage::showCurrency(const console::ReplyKey& key, bool current) {
    // The video code covers the config frame and also the camera power boxes, which are part of
    // the same reply even though they are on another page.
    if (key.code == video::kVideoCode) {
        ShowCurrency(vidConfigFrame_, current);
        for (QCheckBox* box : camPwrCheck_) {
            if (box) ShowCurrency(box, current);
        }
    } else if (key.code == video::kAngleDisplayCode) {
        ShowCurrency(angleFrame_, current);
    } else if (key.code == video::kIdDisplayCode) {
        ShowCurrency(nameFrame_, current);
    }
}

video::OsdControls VideoPage::angleControls() const {
    // The fields go in the order display state, signed state, line.
    return {angDisCheck_->checkState(), angSgnCheck_->checkState(), angLineScroll_->value()};
}

video::OsdControls VideoPage::idControls() const {
    // The ID display has no signed option, so that field always goes as unchecked.
    return {numDisCheck_->checkState(), Qt::Unchecked, numLineScroll_->value()};
}

}  // namespace ptc::ui
