/*
 * Builds the main window around one session::Session: the port and speed menus, a button row, the
 * status panel and nine tab pages are all made in the constructor before wireSession connects
 * session, core and port signals to them. Port and speed choices live in settings_, are read once
 * by loadSettings and written back on each menu click. Frame text for the protocol analyzer is
 * buffered in analyzerFrames_ until that window is first opened and then handed to it. Help and
 * analyzer windows are parentless, made on demand, tracked by QPointer and deleted in the
 * destructor. Connection code drives the caption, labels, busy cursor and tab lock through the
 * ConnectionView methods.
 */
#include "ui/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "appdata/app_data.h"
#include "session/session.h"
#include "ui/accessible_names.h"
#include "ui/analyzer_window.h"
#include "ui/help_window.h"
#include "ui/link_icons.h"
#include "ui/message_boxes.h"
#include "ui/pages/camera_page.h"
#include "ui/pages/factory_page.h"
#include "ui/pages/jog_page.h"
#include "ui/pages/move_mon_page.h"
#include "ui/pages/move_to_page.h"
#include "ui/pages/page.h"
#include "ui/pages/presets_page.h"
#include "ui/pages/setup_page.h"
#include "ui/pages/tours_page.h"
#include "ui/pages/video_page.h"
#include "ui/status_coalescer.h"
#include "ui/status_panel.h"
#include "ui/widgets/lamp.h"
#include "ui/widgets/led_readout.h"

namespace ptc::ui {

namespace {
// Tab indices follow the order of addTab in buildTabs (Jog 0, Move To 1, Tours 3); reordering the
// tabs means changing these.
constexpr int kJogPage = 0;
constexpr int kMoveToPage = 1;
constexpr int kToursPage = 3;
}  // namespace

MainWindow::MainWindow(link::SerialPort& port, const link::PortMap& map,
                       console::SettingsFile settings, QWidget* parent)
    : QMainWindow(parent), port_(port), map_(map), settingsFile_(std::move(settings)) {
    setObjectName(QStringLiteral("MainWindow"));
    // Made first because the pages built below and wireSession all take *session_; the session
    // gets this window as its view.
    session_ = std::make_unique<session::Session>(port_, *this);
    buildMenus();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    // Made before the button row because buildButtonRow takes the panel's override lamp, even
    // though the panel goes below the row in the layout.
    panel_ = new StatusPanel(central);
    layout->addWidget(buildButtonRow());
    layout->addWidget(panel_);
    layout->addWidget(buildTabs(), 1);
    setCentralWidget(central);

    // Must follow buildTabs, since the connections dereference the page pointers set there.
    wireSession();
    // Must follow buildMenus: checkMenus dereferences every menu action.
    loadSettings();
    NameForScreenReaders(this);
    // At least 1000 by 700, larger if the layout asks for it.
    resize(sizeHint().expandedTo(QSize(1000, 700)));
}

MainWindow::~MainWindow() {
    // The analyzer and help windows have no parent, so they are not deleted with this window;
    // QPointer is null if one is already gone.
    if (analyzer_) delete analyzer_.data();
    if (helpBox_) delete helpBox_.data();
    // Nothing the session says while it ends reaches the window; the pages use
    // the session while they go (a jog area being hidden releases the jog), so
    // they go before it does.
    session_->disconnect();
    session_->core().disconnect();
    session_->reconnect().disconnect();
    // The port outlives the window, so only this window's connections to it are dropped.
    port_.disconnect(this);
    // Taking and deleting the central widget destroys the pages here in the body, before the
    // members (session_ among them) are destroyed.
    delete takeCentralWidget();
}

void MainWindow::buildMenus() {
    auto* menuPort = menuBar()->addMenu(QStringLiteral("Port"));
    menuPort->setObjectName(QStringLiteral("MenuPort"));
    auto* ports = new QActionGroup(this);
    // Actions are stored at index i itself, COM1 to COM8 in menuCom_[1..8], leaving menuCom_[0]
    // null; each status tip names what the port map gives for that port.
    for (int i = 1; i <= 8; ++i) {
        QAction* a = menuPort->addAction(QStringLiteral("COM%1").arg(i));
        a->setObjectName(QStringLiteral("MenuCOM(%1)").arg(i));
        a->setCheckable(true);
        a->setStatusTip(QStringLiteral("COM%1 is %2").arg(i).arg(map_.target(i).text()));
        // The exclusive action group keeps at most one port checked.
        ports->addAction(a);
        connect(a, &QAction::triggered, this, [this, i] { MenuCOM_Click(i); });
        menuCom_[static_cast<std::size_t>(i)] = a;
    }
    auto* menuBaud = menuBar()->addMenu(QStringLiteral("Baud"));
    menuBaud->setObjectName(QStringLiteral("MenuBaud"));
    // The speed actions are not grouped; clicking a checked one unchecks it, and MenuBPS_Click
    // then calls checkMenus, which checks it again.
    for (int i = 0; i < 6; ++i) {
        QAction* a = menuBaud->addAction(QString::number(console::kMenuSpeeds[i]));
        a->setObjectName(QStringLiteral("MenuBPS(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { MenuBPS_Click(i); });
        menuBps_[static_cast<std::size_t>(i)] = a;
    }
}

QWidget* MainWindow::buildButtonRow() {
    auto* w = new QWidget(this);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    startBut_ = new QToolButton(w);
    startBut_->setObjectName(QStringLiteral("StartBut"));
    startBut_->setText(QStringLiteral("Start"));
    startBut_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    startBut_->setToolTip(QStringLiteral(
        "Initialize Communication With The Korvo Unit-Make Sure Port and Baud Are Selected"));
    // Three times the width of "Start", so the button keeps its size when showConnecting clears
    // the text and leaves only the icon.
    startBut_->setMinimumWidth(startBut_->fontMetrics().horizontalAdvance(QStringLiteral("Start")) *
                               3);
    connect(startBut_, &QToolButton::clicked, this, &MainWindow::StartBut_Click);

    auto* stopBut = new QToolButton(w);
    stopBut->setObjectName(QStringLiteral("StopBut"));
    stopBut->setIcon(StopIcon());
    stopBut->setIconSize(QSize(24, 24));
    stopBut->setToolTip(QStringLiteral("Stop An Automated Move Or Tour"));
    connect(stopBut, &QToolButton::clicked, this, [this] { session_->Stop(); });

    auto* reset = MakeButton(QStringLiteral("Fault Reset"), QStringLiteral("ResetBut"),
                             QStringLiteral("Reset Latching Faults"), w);
    connect(reset, &QPushButton::clicked, this, [this] { session_->FaultReset(); });
    auto* exitBut = MakeButton(QStringLiteral("Exit"), QStringLiteral("ExitBut"),
                               QStringLiteral("Terminate Communications And Exit The Program"), w);
    connect(exitBut, &QPushButton::clicked, this, &MainWindow::ExitBut_Click);
    auto* analyzer = MakeButton(QStringLiteral("Protocol Analyzer"), QStringLiteral("Command1"),
                                QStringLiteral("Open The Protocol Analyzer Window"), w);
    connect(analyzer, &QPushButton::clicked, this, [this] {
        AnalyzerWindow& a = ensureAnalyzer();
        a.show();
        a.raise();
    });
    auto* override = MakeButton(
        QStringLiteral("SL Override"), QStringLiteral("Command2"),
        QStringLiteral(
            "Override Soft Limit Stops-Usually Used From Jog To Establish New Soft Limits"),
        w);
    connect(override, &QPushButton::clicked, this, [this] { session_->ToggleOverride(); });

    for (QWidget* b :
         std::initializer_list<QWidget*>{startBut_, stopBut, reset, exitBut, analyzer, override}) {
        row->addWidget(b);
    }
    // The soft-limit-override lamp sits beside the override button.
    row->addWidget(panel_->lamp(console::kSLOverLed));
    row->addStretch();
    return w;
}

QTabWidget* MainWindow::buildTabs() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    jogPage_ = new JogPage(*session_, tabs_);
    moveToPage_ = new MoveToPage(*session_, tabs_);
    toursPage_ = new ToursPage(*session_, tabs_);
    cameraPage_ = new CameraPage(*session_, tabs_);
    tabs_->addTab(jogPage_, QStringLiteral("Jog"));
    tabs_->addTab(moveToPage_, QStringLiteral("Move To"));
    tabs_->addTab(new PresetsPage(*session_, tabs_), QStringLiteral("Presets"));
    tabs_->addTab(toursPage_, QStringLiteral("Tours"));
    tabs_->addTab(cameraPage_, QStringLiteral("Camera"));
    videoPage_ = new VideoPage(*session_, tabs_);
    tabs_->addTab(videoPage_, QStringLiteral("Video"));
    tabs_->addTab(new SetupPage(*session_, tabs_), QStringLiteral("Setup"));
    tabs_->addTab(new FactoryPage(*session_, tabs_), QStringLiteral("Factory"));
    tabs_->addTab(new MoveMonPage(session_->monitor(), tabs_), QStringLiteral("Move Mon"));
    // Set before the currentChanged connection, so no handler runs; currentPage_ already starts at
    // 1 to match.
    tabs_->setCurrentIndex(kMoveToPage);
    // Disabled until unlockTabs.
    tabs_->setEnabled(false);
    // currentChanged gives only the new index, so the old one is kept in currentPage_: going from
    // Jog (0) to Tours (3) calls SSTab1_Click(0), which releases the jog and then refills the tour
    // presets.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        const int left = currentPage_;
        currentPage_ = page;
        SSTab1_Click(left);
    });
    return tabs_;
}

void MainWindow::wireSession() {
    auto& core = session_->core();
    connect(&core, &console::ConsoleCore::linkIndicatorChanged, this, &MainWindow::showLink);
    connect(&core, &console::ConsoleCore::identityCaption, panel_,
            &StatusPanel::setIdentityCaption);
    // Before the analyzer is first opened, frames are buffered; afterwards they go straight to its
    // window.
    connect(&core, &console::ConsoleCore::txFrameText, this, [this](const QString& t) {
        if (analyzer_) {
            analyzer_->setTxText(t);
        } else {
            analyzerFrames_.addTx(t);
        }
    });
    connect(&core, &console::ConsoleCore::rxFrameText, this, [this](const QString& t) {
        if (analyzer_) {
            analyzer_->setRxText(t);
        } else {
            analyzerFrames_.addRx(t);
        }
    });
    // Replies reach the displays through the coalescer: a flood paints ~30 times a second.
    auto* display = new StatusCoalescer(kDisplayInterval, this);
    connect(session_.get(), &session::Session::statusDecoded, display, &StatusCoalescer::addStatus);
    connect(session_.get(), &session::Session::gaugeChanged, display, &StatusCoalescer::addGauge);
    connect(session_.get(), &session::Session::indicatorsChanged, display,
            &StatusCoalescer::addIndicators);
    connect(display, &StatusCoalescer::showStatus, this, [this](const console::StatusDisplay& d) {
        panel_->showStatus(d);
        // Four lens readouts on the jog page, each shown as a number.
        for (int i = 0; i < 4; ++i) {
            jogPage_->lensLabel(i)->setText(
                QString::number(d.lensLabels[static_cast<std::size_t>(i)]));
        }
        // Destination editors change only when the decoded display carries a value for them.
        if (d.editorPan) moveToPage_->panDestination()->setValue(*d.editorPan);
        if (d.editorTilt) moveToPage_->tiltDestination()->setValue(*d.editorTilt);
        for (int cam = 0; cam < 2; ++cam) {
            const auto& text = d.cameraText[static_cast<std::size_t>(cam)];
            // Camera answers arrive as bytes and are shown one character per byte via Latin-1; an
            // absent answer leaves the label as it is.
            if (text)
                cameraPage_->rxLabel(cam)->setText(
                    QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
        }
        jogPage_->softLimitButton(0)->setEnabled(d.softLimitButtonsEnabled);
        jogPage_->softLimitButton(1)->setEnabled(d.softLimitButtonsEnabled);
        jogPage_->showPanLimits(session_->softLimits, session_->position().PanSoftLimitsLocked);
    });
    connect(display, &StatusCoalescer::showGauge, panel_, &StatusPanel::showGauge);
    connect(display, &StatusCoalescer::showIndicators, panel_, &StatusPanel::showIndicators);
    connect(panel_, &StatusPanel::unitAddressChanged, this,
            [this](int a) { session_->link().UnitAddress = static_cast<std::uint8_t>(a); });
    connect(cameraPage_, &CameraPage::hexChanged, this, [this](int cam, bool hex) {
        session_->cameraHex[static_cast<std::size_t>(cam)] = hex;
    });
    // Read once here; after that hexChanged keeps the session's flags in step with the radio
    // buttons.
    session_->cameraHex = {cameraPage_->hexSelected(0), cameraPage_->hexSelected(1)};
    videoPage_->attachPowerBoxes(cameraPage_->powerCheck(0), cameraPage_->powerCheck(1));
    connect(session_.get(), &session::Session::limitMarksChanged, panel_,
            &StatusPanel::showLimitMarks);
    connect(moveToPage_, &MoveToPage::realigning, this, &MainWindow::showRealigning);
    connect(toursPage_, &ToursPage::helpRequested, this, &MainWindow::showHelp);
    connect(cameraPage_, &CameraPage::helpRequested, this, &MainWindow::showHelp);
    connect(&port_, &link::SerialPort::failed, this,
            [this](const QString& why) { statusBar()->showMessage(why); });
    // Kept apart from the passing messages, so a stale-read note cannot hide it.
    auto* reconnecting = new QLabel(statusBar());
    reconnecting->setObjectName(QStringLiteral("ReconnectLabel"));
    reconnecting->setAccessibleName(QStringLiteral("Line status"));
    statusBar()->addPermanentWidget(reconnecting);
    connect(&session_->reconnect(), &console::Reconnect::statusText, reconnecting,
            &QLabel::setText);
    connect(session_.get(), &session::Session::staleReadsChanged, this,
            &MainWindow::showStaleReads);
}

// A positive count shows the note; a zero clears the status bar only while that note is showing,
// so a different message such as a port failure stays.
void MainWindow::showStaleReads(int count) {
    if (count > 0) {
        statusBar()->showMessage(
            QStringLiteral("%1 of the unit's values could not be read: shown greyed, read again "
                           "when the unit answers")
                .arg(count));
    } else if (statusBar()->currentMessage().contains(QLatin1String("could not be read"))) {
        statusBar()->clearMessage();
    }
}

void MainWindow::loadSettings() {
    const auto loaded = settingsFile_.Load();
    settings_ = loaded.settings;
    // Settings are used even when loading reports a problem; fileWarned_ then suppresses a second
    // report from saveSettings.
    if (loaded.problem) {
        statusBar()->showMessage(*loaded.problem);
        fileWarned_ = true;
    }
    checkMenus();
    // The caption says " Offline" until a connection changes the suffix.
    setCaptionSuffix(QStringLiteral(" Offline"));
}

void MainWindow::saveSettings() {
    const auto problem = settingsFile_.Write(settings_);
    // Warn once; the selection in memory stays whatever the file does.
    if (problem && !fileWarned_) {
        statusBar()->showMessage(*problem);
        fileWarned_ = true;
    }
}

void MainWindow::checkMenus() {
    for (int i = 1; i <= 8; ++i)
        menuCom_[static_cast<std::size_t>(i)]->setChecked(i == settings_.PortNumber);
    const int speed = console::SpeedMenuIndex(settings_.BaudRate);
    // A speed index outside 0..5 leaves every speed unchecked.
    for (int i = 0; i < 6; ++i) menuBps_[static_cast<std::size_t>(i)]->setChecked(i == speed);
}

void MainWindow::MenuCOM_Click(int index) {
    settings_.PortNumber = static_cast<std::int16_t>(index);
    checkMenus();
    // Each menu choice is written to the file at once and the caption suffix is emptied.
    saveSettings();
    setCaptionSuffix(QString());
}

void MainWindow::MenuBPS_Click(int index) {
    settings_.BaudRate = console::kMenuSpeeds[index];
    checkMenus();
    saveSettings();
    setCaptionSuffix(QString());
}

void MainWindow::StartBut_Click() {
    // The connection starts with the port and speed currently chosen.
    session_->StartConnection(settings_);
}

// Ends the program whatever is waiting: the core ends every wait below this
// one on the stack, and the event loop ends once they have unwound.
void MainWindow::ExitBut_Click() {
    // Exit runs once; a later click or close event returns at once.
    if (exiting_) return;
    exiting_ = true;
    session_->core().Exit();
    if (analyzer_) analyzer_->close();
    if (helpBox_) helpBox_->close();
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the window takes the same exit path, and the close is always accepted.
    ExitBut_Click();
    event->accept();
}

bool MainWindow::controlGate() const {
    return session_->core().gate().isOpen();
}

const JogState& MainWindow::jog() const {
    return session_->jog;
}

void MainWindow::SSTab1_Click(int previousPage) {
    auto& poll = session_->link().poll;
    // Leaving the Jog page releases the jog state through the link's poll.
    if (previousPage == kJogPage) motion::LeaveJogPage(session_->jog, poll);
    const int page = tabs_->currentIndex();
    if (page == kJogPage) {
        // Entering the Jog page sets up the jog state and returns the axis caption shown on the
        // page.
        jogPage_->axisLabel()->setText(
            QString::fromStdString(motion::EnterJogPage(session_->jog, poll)));
    } else if (page == kToursPage) {
        // The tour page's preset choices are refreshed from the current presets each time it is
        // shown.
        toursPage_->refillPresets(session_->presets().lines());
    }
}

void MainWindow::setCaptionSuffix(const QString& suffix) {
    captionSuffix_ = suffix;
    // The caption is built from the current settings plus the suffix.
    setWindowTitle(console::WindowCaption(settings_, suffix));
}

void MainWindow::setAxisLabels(const QString& first, const QString& second) {
    panel_->setAxisLabels(first, second);
}

void MainWindow::setSecondAxisLabel(const QString& text) {
    panel_->setSecondAxisLabel(text);
}

void MainWindow::showConnecting() {
    // While connecting the button shows only the bad-link icon, until the link indicator reports a
    // good link.
    startBut_->setText(QString());
    startBut_->setIcon(LinkBadIcon());
}

void MainWindow::showOffline() {
    setCaptionSuffix(QStringLiteral(" Offline"));
    startBut_->setText(QStringLiteral("Start"));
    showLink(false);
    tabs_->setEnabled(false);
    setAxisLabels(QStringLiteral("Pan"), QStringLiteral("Tilt"));
    // Going offline also closes the control gate.
    session_->core().gate().setOpen(false);
}

void MainWindow::showLink(bool good) {
    startBut_->setIcon(good ? LinkGoodIcon() : LinkBadIcon());
}

void MainWindow::setBusy(bool busy) {
    if (busy) {
        // Each busy call pushes one wait cursor; a not-busy call pops them all, so unbalanced
        // calls still end on the normal cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

// A re-alignment: no page can be used and the position columns say why.
void MainWindow::showRealigning(bool busy) {
    tabs_->setEnabled(!busy);
    setBusy(busy);
    if (busy) {
        panel_->setAxisLabels(QStringLiteral("Reinitializing"), QStringLiteral("Reinitializing"));
    } else {
        panel_->setAxisLabels(QStringLiteral("Pan"), QStringLiteral("Tilt"));
    }
}

void MainWindow::warn(const QString& title, const QString& text) {
    // Goes through MessageBoxes so a test answerer can reply.
    MessageBoxes::warning(this, {title, text});
}

void MainWindow::unlockTabs() {
    tabs_->setEnabled(true);
    // Switching to Jog fires currentChanged, which runs the jog entry in SSTab1_Click when Jog was
    // not already current.
    tabs_->setCurrentIndex(kJogPage);
}

// The help documents sit beside the executable, or in the installed share folder.
// The document is read before the window is made, so a missing one leaves no window.
void MainWindow::showHelp(const QString& file, const QString& caption) {
    // FindDataFile gives an empty path when nothing is found, and that gets the same message as an
    // unreadable file.
    const QString path = appdata::FindDataFile(file);
    const std::optional<help::Document> doc = path.isEmpty() ? std::nullopt : ReadHelpFile(path);
    if (!doc) {
        MessageBoxes::warning(
            this, {QStringLiteral("Could Not Open Help File"),
                   QStringLiteral("There was a problem opening the RTF help file. Please be sure "
                                  "it is in the same directory as your application.")});
        return;
    }
    // Made once, without a parent, and reused for every later help document.
    if (!helpBox_) helpBox_ = new HelpBox(nullptr);
    helpBox_->showDocument(*doc, caption);
}

HelpBox* MainWindow::helpBox() const {
    return helpBox_.data();
}

AnalyzerWindow* MainWindow::analyzer() const {
    return analyzer_.data();
}

AnalyzerWindow& MainWindow::ensureAnalyzer() {
    // std::exchange moves the buffered frames into the new window and leaves analyzerFrames_
    // default-constructed; from then on frames go to the window directly.
    if (!analyzer_) analyzer_ = new AnalyzerWindow(std::exchange(analyzerFrames_, {}), nullptr);
    return *analyzer_;
}

}  // namespace ptc::ui
