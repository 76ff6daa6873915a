// Pictures of the motion and tour pages, online against the simulated unit:
// page_shots OUTPUT_DIR (run under a display server, e.g. xvfb-run).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "link/mapped_port.h"
#include "motion/preset_table.h"
#include "motion/soft_limits.h"
#include "session/session.h"
#include "session/sim_wiring.h"
#include "setup/procedures.h"
#include "sim/host.h"
#include "sim/unit.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/pages/camera_page.h"
#include "ui/pages/tours_page.h"
#include "ui/status_panel.h"
#include "ui/widgets/led_readout.h"

using namespace ptc;

namespace {

// Runs the event loop for the given time rather than sleeping, so replies from the simulated unit,
// signal handlers and repaints all happen before the next grab.
void Settle(int ms) {
    QTest::qWait(ms);
}

// Fills both desired-position readouts and then presses the absolute-move button, so the move goes
// to both values together. The 2500 wait gives the platform time to travel before the next step or
// shot.
void MoveTo(ui::MainWindow& w, double pan, double tilt) {
    w.findChild<ui::LedReadout*>(QStringLiteral("PanDesLED"))->setValue(pan);
    w.findChild<ui::LedReadout*>(QStringLiteral("TiltDesLED"))->setValue(tilt);
    w.findChild<QPushButton*>(QStringLiteral("AbsoBut"))->click();
    Settle(2500);
}

// The Camera page with a control list loaded on each camera and both answers shown.
void ShotCamera(ui::MainWindow& w, QTabWidget* tabs, const QDir& out) {
    // Index 4 is the Camera page; the page numbers in this file match the file names the shots are
    // saved under.
    tabs->setCurrentIndex(4);
    auto* page = w.findChild<ui::CameraPage*>(QStringLiteral("CameraPage"));
    // The same combo is searched twice: first for the control list file, then, after that file is
    // loaded, for the command. The second CamTypeCombo_Click passes the command's row. A name not
    // present in the combo makes findText return -1.
    const auto pick = [page](int cam, const QString& file, const QString& command) {
        page->CamTypeBut_Click(cam);
        page->CamTypeCombo_Click(cam, page->cclCombo(cam)->findText(file));
        const int at = page->cclCombo(cam)->findText(command);
        page->cclCombo(cam)->setCurrentIndex(at);
        page->CamTypeCombo_Click(cam, at);
    };
    pick(0, QStringLiteral("VISCA Zoom Camera.CCL"), QStringLiteral("Zoom Position Inquiry"));
    pick(1, QStringLiteral("Text Command Camera.CCL"), QStringLiteral("Identify"));
    w.findChild<QCheckBox*>(QStringLiteral("CRCheck(1)"))->click();
    // Both cameras send before one shared wait, so both answers are on screen in the same picture.
    page->SendBut_Click(0);
    page->SendBut_Click(1);
    Settle(800);
    w.grab().save(out.filePath(QStringLiteral("camera.png")));
}

// The Video page with the overlay set up: PAL, angles on line 1, the site name on line 10.
void ShootVideo(ui::MainWindow& w, QTabWidget* tabs, const QDir& out) {
    tabs->setCurrentIndex(5);
    // PALCheck is clicked, which flips its state, while the two display boxes use setChecked(true)
    // and end up checked whatever their state was before.
    w.findChild<QRadioButton*>(QStringLiteral("VidOption(3)"))->click();
    w.findChild<QCheckBox*>(QStringLiteral("PALCheck"))->click();
    w.findChild<QCheckBox*>(QStringLiteral("AngDisCheck"))->setChecked(true);
    w.findChild<QScrollBar*>(QStringLiteral("AngLineScroll"))->setValue(1);
    w.findChild<QCheckBox*>(QStringLiteral("NumDisCheck"))->setChecked(true);
    w.findChild<QScrollBar*>(QStringLiteral("NumLineScroll"))->setValue(10);
    w.findChild<QLineEdit*>(QStringLiteral("NameText"))->setText(QStringLiteral("NORTH GATE"));
    // The typed name takes effect only through the save button; a text change alone is not enough.
    w.findChild<QPushButton*>(QStringLiteral("NameSaveBut"))->click();
    Settle(500);
    w.grab().save(out.filePath(QStringLiteral("video.png")));
}

// The instruments in a fixed state, to compare their look across changes.
void ShotInstruments(const QDir& out) {
    // Builds a standalone StatusPanel that is tied to neither the window nor the unit. Every value
    // comes from the constants here, so the picture stays the same from run to run.
    ui::StatusPanel panel;
    console::StatusDisplay d;
    d.panPos = 123.45;
    d.tiltPos = -12.5;
    d.panDes = 60.25;
    d.tiltDes = 20;
    // The four LED levels cover low, middle, full and zero, so each look of the lens LEDs appears
    // in one picture.
    d.lensLeds = std::array<std::uint8_t, 4>{12, 128, 255, 0};
    panel.showStatus(d);
    const console::GaugeModel g = console::UpdateGauge(123.45, -12.5, 60.25, 20, 10.5, 0);
    panel.showGauge(g);
    // The limit marks use the gauge's own pan and tilt scales, so they line up with the needles
    // drawn from g.
    panel.showLimitMarks(motion::ComputeLimitMarks(motion::SoftLimits{150, -120, 60, -45}, false,
                                                   g.pan.scale, g.tilt.scale));
    panel.showIndicators(console::InitialIndicators());
    // The panel must be shown before the grab so that it is laid out at its real size.
    panel.show();
    Settle(200);
    panel.grab().save(out.filePath(QStringLiteral("instruments.png")));
}

}  // namespace

// Setup after a homing cycle and an ID read; Factory locked, then unlocked.
void ShotSetup(ui::MainWindow& w, QTabWidget* tabs, const QDir& out) {
    tabs->setCurrentIndex(6);
    // The homing procedure is called directly with a checklist callback that always returns true,
    // so no checklist dialog stops the run.
    setup::HomingCycle(w.session().core(), w.session().setup(),
                       [](const setup::Checklist&) { return true; });
    w.findChild<QPushButton*>(QStringLiteral("GetIDBut"))->click();
    Settle(400);
    w.grab().save(out.filePath(QStringLiteral("setup.png")));
    tabs->setCurrentIndex(7);
    // A partial code is typed but not submitted, so the Factory page is still covered for the
    // locked shot.
    w.findChild<QLineEdit*>(QStringLiteral("PassText"))->setText(QStringLiteral("73"));
    Settle(300);
    w.grab().save(out.filePath(QStringLiteral("factory_locked.png")));
    // The full code followed by the enter button unlocks the page, as the Setup tests check.
    w.findChild<QLineEdit*>(QStringLiteral("PassText"))->setText(QStringLiteral("7362"));
    w.findChild<QPushButton*>(QStringLiteral("PassEntBut"))->click();
    Settle(400);
    w.grab().save(out.filePath(QStringLiteral("factory.png")));
}

// The help window with each document, opened by its page's button.
void ShotHelp(ui::MainWindow& w, const QDir& out) {
    // Each help button opens the help window on its own document.
    const struct {
        const char* button;
        const char* file;
    } docs[] = {{"TourHelpBut", "help_tour.png"}, {"SerHelpBut", "help_camera.png"}};
    for (const auto& d : docs) {
        w.findChild<QPushButton*>(QLatin1String(d.button))->click();
        Settle(300);
        // The help window is grabbed on its own, not the main window.
        w.helpBox()->grab().save(out.filePath(QLatin1String(d.file)));
    }
}

// Expects an output directory as the first argument and falls back to the current directory. All
// shots go against a simulated unit, so no hardware is needed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // The settings file lives in a temporary directory, so the run never reads or writes real
    // settings. QTemporaryDir removes the directory when main returns.
    QTemporaryDir dir;
    sim::SimHost unit;
    link::PortMap map;
    map.setSimulateUnmapped(true);
    // The port is built over the map with a factory for `unit`, so every frame the window sends
    // reaches this simulator. That is also why the test can change the simulator's state directly
    // further down.
    link::MappedPort port{map, session::SimulatedUnitFactory(unit)};
    ui::MainWindow w(port, map, console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN"))));
    w.show();
    // This is the same speed choice the test rigs make before starting the session.
    w.MenuBPS_Click(5);
    w.StartBut_Click();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSTab1"));

    tabs->setCurrentIndex(8);
    // The move monitor is started before any move, so it is already running during the three moves
    // below.
    w.findChild<QPushButton*>(QStringLiteral("MoveMonBut"))->click();
    tabs->setCurrentIndex(1);
    MoveTo(w, 25.5, 12.25);
    MoveTo(w, -40, -8.5);
    MoveTo(w, 60.25, 20);
    tabs->setCurrentIndex(2);
    auto* list = w.findChild<QListWidget*>(QStringLiteral("PresetList"));
    // Row 5 receives the current position, which is 60.25, 20 after the last move.
    list->setCurrentRow(5);
    w.findChild<QPushButton*>(QStringLiteral("SaveCurPreBut"))->click();
    tabs->setCurrentIndex(1);
    // Moving away afterwards makes the current position differ from the stored preset in the
    // shots.
    MoveTo(w, -15, 5);

    // Each entry pairs a tab index with an output file; 400 ms lets each page repaint before its
    // grab.
    const struct {
        int page;
        const char* file;
    } shots[] = {{0, "jog.png"}, {1, "move_to.png"}, {2, "presets.png"}, {8, "move_mon.png"}};
    for (const auto& s : shots) {
        tabs->setCurrentIndex(s.page);
        Settle(400);
        w.grab().save(out.filePath(QString::fromLatin1(s.file)));
    }
    // Tour 2 built from three presets, then while it runs.
    const struct {
        int preset;
        double pan, tilt;
        int camSel, dwell;
        bool blank;
    } stops[] = {{1, 30, 10, 1, 3, false}, {2, -45, -5, 0, 5, false}, {3, 70, 18, 2, 2, true}};
    for (const auto& stop : stops) {
        // The positions are written straight into the simulator's preset store. ReadPresetTable
        // then fetches them so the console's preset table matches the unit.
        sim::Preset* p = unit.unit().presets().Find(stop.preset);
        p->pan = stop.pan;
        p->tilt = stop.tilt;
    }
    motion::ReadPresetTable(w.session().core(), w.session().presets());
    tabs->setCurrentIndex(3);
    auto* tours = w.findChild<ui::ToursPage*>(QStringLiteral("ToursPage"));
    // Tour buttons count from zero, so index 1 selects Tour 2.
    tours->tourButton(1)->click();
    w.findChild<QPushButton*>(QStringLiteral("ClearScriptBut"))->click();
    Settle(300);
    for (const auto& stop : stops) {
        // Camera, dwell and blanking are set before each double-click because the new entry takes
        // the values shown at that moment.
        w.findChild<QRadioButton*>(QStringLiteral("CamSel(%1)").arg(stop.camSel))->click();
        w.findChild<QScrollBar*>(QStringLiteral("WaitScroll"))->setValue(stop.dwell);
        w.findChild<QCheckBox*>(QStringLiteral("VBlankCheck"))->setChecked(stop.blank);
        // The row number is the preset number, as in the tour tests where row 3 adds "Pre 3".
        tours->presetList()->setCurrentRow(stop.preset);
        // The handler is called directly, so no mouse event on the list is needed.
        tours->ScriptPreList_DblClick();
        Settle(300);
    }
    // Command3 is the Tour Count button; it asks the unit how many entries the tour holds.
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    tours->presetList()->setCurrentRow(3);
    Settle(300);
    w.grab().save(out.filePath(QStringLiteral("tours.png")));
    w.findChild<QPushButton*>(QStringLiteral("ExecScriptBut"))->click();
    Settle(2500);
    w.grab().save(out.filePath(QStringLiteral("tours_running.png")));
    // The tour is stopped before the next pages so that a moving platform does not change their
    // shots.
    w.findChild<QToolButton*>(QStringLiteral("StopBut"))->click();
    Settle(500);

    ShootVideo(w, tabs, out);

    ShotCamera(w, tabs, out);

    ShotSetup(w, tabs, out);

    // The unit falls silent during a preset reload: what it did not answer is greyed.
    tabs->setCurrentIndex(2);
    auto& core = w.session().core();
    // This watcher stays connected until `w` is destroyed. It therefore fires on every matching
    // frame sent from now on, not only on the reload below. Each match tells the simulator to go
    // silent.
    QObject::connect(&core, &console::ConsoleCore::txFrameText, &w, [&unit](const QString& t) {
        if (t.startsWith(QLatin1String("02 00 40 0C ")))
            unit.control(QStringLiteral("fault silent-for 3000"));
    });
    // The reload sends the matching frame and the unit stops answering. The grab 300 ms later
    // falls inside the silence and shows the unanswered entries greyed.
    motion::ReadPresetTable(core, w.session().presets());
    Settle(300);
    w.grab().save(out.filePath(QStringLiteral("presets_unanswered.png")));
    ShotInstruments(out);
    ShotHelp(w, out);
    // The core is told to exit before main returns and tears down the window and the unit.
    core.Exit();
    return 0;
}
