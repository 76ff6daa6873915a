// Pictures of the motion and tour pages, online against the simulated unit:
// page_shots OUTPUT_DIR (run under a display server, e.g. xvfb-run).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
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
#include "session/session.h"
#include "session/sim_wiring.h"
#include "sim/host.h"
#include "sim/unit.h"
#include "ui/main_window.h"
#include "ui/pages/tours_page.h"
#include "ui/widgets/led_readout.h"

using namespace ptc;

namespace {

void Settle(int ms) {
    QTest::qWait(ms);
}

void MoveTo(ui::MainWindow& w, double pan, double tilt) {
    w.findChild<ui::LedReadout*>(QStringLiteral("PanDesLED"))->setValue(pan);
    w.findChild<ui::LedReadout*>(QStringLiteral("TiltDesLED"))->setValue(tilt);
    w.findChild<QPushButton*>(QStringLiteral("AbsoBut"))->click();
    Settle(2500);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QTemporaryDir dir;
    sim::SimHost unit;
    link::PortMap map;
    map.setSimulateUnmapped(true);
    link::MappedPort port{map, session::SimulatedUnitFactory(unit)};
    ui::MainWindow w(port, map, console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN"))));
    w.show();
    w.MenuBPS_Click(5);
    w.StartBut_Click();
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("SSTab1"));

    tabs->setCurrentIndex(8);
    w.findChild<QPushButton*>(QStringLiteral("MoveMonBut"))->click();
    tabs->setCurrentIndex(1);
    MoveTo(w, 25.5, 12.25);
    MoveTo(w, -40, -8.5);
    MoveTo(w, 60.25, 20);
    tabs->setCurrentIndex(2);
    auto* list = w.findChild<QListWidget*>(QStringLiteral("PresetList"));
    list->setCurrentRow(5);
    w.findChild<QPushButton*>(QStringLiteral("SaveCurPreBut"))->click();
    tabs->setCurrentIndex(1);
    MoveTo(w, -15, 5);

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
        sim::Preset* p = unit.unit().presets().Find(stop.preset);
        p->pan = stop.pan;
        p->tilt = stop.tilt;
    }
    motion::ReadPresetTable(w.session().core(), w.session().presets());
    tabs->setCurrentIndex(3);
    auto* tours = w.findChild<ui::ToursPage*>(QStringLiteral("ToursPage"));
    tours->tourButton(1)->click();
    w.findChild<QPushButton*>(QStringLiteral("ClearScriptBut"))->click();
    Settle(300);
    for (const auto& stop : stops) {
        w.findChild<QRadioButton*>(QStringLiteral("CamSel(%1)").arg(stop.camSel))->click();
        w.findChild<QScrollBar*>(QStringLiteral("WaitScroll"))->setValue(stop.dwell);
        w.findChild<QCheckBox*>(QStringLiteral("VBlankCheck"))->setChecked(stop.blank);
        tours->presetList()->setCurrentRow(stop.preset);
        tours->ScriptPreList_DblClick();
        Settle(300);
    }
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    tours->presetList()->setCurrentRow(3);
    Settle(300);
    w.grab().save(out.filePath(QStringLiteral("tours.png")));
    w.findChild<QPushButton*>(QStringLiteral("ExecScriptBut"))->click();
    Settle(2500);
    w.grab().save(out.filePath(QStringLiteral("tours_running.png")));
    w.findChild<QToolButton*>(QStringLiteral("StopBut"))->click();
    Settle(500);

    // The unit falls silent during a preset reload: what it did not answer is greyed.
    tabs->setCurrentIndex(2);
    auto& core = w.session().core();
    QObject::connect(&core, &console::ConsoleCore::txFrameText, &w, [&unit](const QString& t) {
        if (t.startsWith(QLatin1String("02 00 40 0C ")))
            unit.control(QStringLiteral("fault silent-for 3000"));
    });
    motion::ReadPresetTable(core, w.session().presets());
    Settle(300);
    w.grab().save(out.filePath(QStringLiteral("presets_unanswered.png")));
    core.Exit();
    return 0;
}
