// The Tours page end to end against the simulated unit.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "session/session.h"
#include "sim/unit.h"
#include "window_rig.h"

using namespace ptc;

namespace {

// Pan and tilt in degrees for one preset.
struct Preset {
    double pan, tilt;
};
// Presets 1..3, far enough apart that each move takes a while.
constexpr Preset kPresets[] = {{20, 5}, {-30, -10}, {45, 15}};

// Puts presets 1 to 3 in the simulator before the session starts, then opens the Tours page (tab
// 3).
struct Rig : testing::WindowRig {
    Rig() {
        for (int i = 0; i < 3; ++i) {
            sim::Preset* p = unit.unit().presets().Find(i + 1);
            p->pan = kPresets[i].pan;
            p->tilt = kPresets[i].tilt;
        }
        // Double-clicks reach only a shown list.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->MenuBPS_Click(5);
        window->StartBut_Click();
        tabs()->setCurrentIndex(3);
    }
    template <typename T = QWidget>
    T* w(const char* name) const {
        return find<T>(QLatin1String(name));
    }
    QListWidget* presets() const { return w<QListWidget>("ScriptPreList"); }
    QListWidget* entries() const { return w<QListWidget>("ScriptList"); }
    // Selects the row, then presses and double-clicks the centre of the item in viewport
    // coordinates.
    void doubleClick(QListWidget* list, int row) {
        list->setCurrentRow(row);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        // An item view takes a double-click only on the item it saw pressed.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The preset whose position the platform holds now, or -1.
    int presetHere() {
        const auto& pos = window->session().position();
        for (int i = 0; i < 3; ++i) {
            if (std::abs(pos.CurrentPan - kPresets[i].pan) < 0.1 &&
                std::abs(pos.CurrentTilt - kPresets[i].tilt) < 0.1)
                return i + 1;
        }
        return -1;
    }
    // The locked and unlocked checks are not negations of each other: a mix of enabled and
    // disabled controls satisfies neither.
    bool editorLocked() const {
        return !entries()->isEnabled() && !presets()->isEnabled() &&
               !w("ClearScriptBut")->isEnabled() && !w("TourSel(0)")->isEnabled() &&
               !w("TourSel(2)")->isEnabled();
    }
    bool editorUnlocked() const {
        return entries()->isEnabled() && presets()->isEnabled() &&
               w("ClearScriptBut")->isEnabled() && w("TourSel(0)")->isEnabled() &&
               w("TourSel(2)")->isEnabled();
    }
};

}  // namespace

class ToursWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsCarryTheirCaptions();
    void buildRunAndStopATour();
    void editsWithoutAPositionAreRefused();
    void emptyTourShowsItsBox();
};

void ToursWindowTest::controlsCarryTheirCaptions() {
    Rig rig;
    // The preset list has 32 rows, and the first one is selected at start.
    QCOMPARE(rig.presets()->count(), 32);
    QCOMPARE(rig.presets()->currentRow(), 0);
    QVERIFY(rig.w<QRadioButton>("Option1(0)")->isChecked());
    QVERIFY(rig.w<QRadioButton>("TourSel(0)")->isChecked());
    QVERIFY(rig.w<QRadioButton>("CamSel(0)")->isChecked());
    QCOMPARE(rig.w<QPushButton>("ExecScriptBut")->text(), QStringLiteral("Execute Tour 1"));
    QCOMPARE(rig.w<QPushButton>("ClearScriptBut")->text(), QStringLiteral("Clear Tour 1"));
    QCOMPARE(rig.w<QPushButton>("Command3")->text(), QStringLiteral("Tour Count"));
    QCOMPARE(rig.w<QPushButton>("TourHelpBut")->toolTip(),
             QStringLiteral("Display The Tour \"Help\" Window"));
    QCOMPARE(
        rig.entries()->toolTip(),
        QStringLiteral("Single-Click To Select For Insert/Replace, Double-Click To Delete The  "
                       "Entry From The Tour"));
    QCOMPARE(rig.w<QLabel>("Label2(22)")->text(), QStringLiteral("Dwell 1 Sec"));
    auto* scroll = rig.w<QScrollBar>("WaitScroll");
    QCOMPARE(scroll->maximum(), 99);
    QCOMPARE(scroll->pageStep(), 10);
    scroll->setValue(0);
    // The dwell label uses "Sec" for 1 and "Secs" for 0.
    QCOMPARE(rig.w<QLabel>("Label2(22)")->text(), QStringLiteral("Dwell 0 Secs"));
    rig.w<QCheckBox>("VBlankCheck")->click();
    // Ticking blanking sets the session's TourBlank to 255.
    QCOMPARE(rig.window->session().tours().TourBlank, 255);
    QCOMPARE(rig.entries()->font().family(), rig.presets()->font().family());
    // Both lists share one fixed-pitch font, so the column layout of the entries lines up.
    QVERIFY(QFontInfo(rig.entries()->font()).fixedPitch());
}

void ToursWindowTest::buildRunAndStopATour() {
    Rig rig;
    rig.w<QRadioButton>("TourSel(1)")->click();
    QCOMPARE(rig.w<QPushButton>("ExecScriptBut")->text(), QStringLiteral("Execute Tour 2"));
    QCOMPARE(rig.w<QPushButton>("ClearScriptBut")->text(), QStringLiteral("Clear Tour 2"));
    rig.w<QPushButton>("ClearScriptBut")->click();
    QTRY_COMPARE(rig.entries()->count(), 0);

    // Every entry gets a dwell of 1; only preset 3 is added with camera 2, which shows in the
    // third entry's text.
    rig.w<QScrollBar>("WaitScroll")->setValue(1);
    for (int preset = 1; preset <= 3; ++preset) {
        if (preset == 3) rig.w<QRadioButton>("CamSel(2)")->click();
        rig.doubleClick(rig.presets(), preset);
        QTRY_COMPARE(rig.entries()->count(), preset);
    }
    QCOMPARE(rig.entries()->item(2)->text(), QStringLiteral(" 2   Pre  3    1 Secs   2     N "));
    QCOMPARE(rig.entries()->currentRow(), 2);
    rig.w<QPushButton>("Command3")->click();
    // Label23 shows the entry count reported by the unit.
    QTRY_COMPARE(rig.w<QLabel>("Label23")->text(), QStringLiteral("3"));

    rig.w<QPushButton>("ExecScriptBut")->click();
    QTRY_COMPARE(rig.w<QPushButton>("ExecScriptBut")->text(), QStringLiteral("Executing Tour 2"));
    QVERIFY(rig.editorLocked());
    // While running, the editor is locked but the execute button stays enabled.
    QVERIFY(rig.w("ExecScriptBut")->isEnabled());

    // The unit walks the tour: each preset reached in turn.
    std::vector<int> visited;
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for up to 30 s. A preset is recorded only when it differs from the last
    // one recorded, so time spent dwelling at a stop adds no duplicates.
    while (visited.size() < 3 && clock.elapsed() < 30000) {
        const int here = rig.presetHere();
        if (here > 0 && (visited.empty() || visited.back() != here)) visited.push_back(here);
        QTest::qWait(20);
    }
    QCOMPARE(visited, (std::vector<int>{1, 2, 3}));

    rig.w<QToolButton>("StopBut")->click();
    // Stopping restores the caption and the editor at once and selects the first entry.
    QCOMPARE(rig.w<QPushButton>("ExecScriptBut")->text(), QStringLiteral("Execute Tour 2"));
    QVERIFY(rig.editorUnlocked());
    QCOMPARE(rig.entries()->currentRow(), 0);
    QTRY_VERIFY(!rig.unit.unit().tourRunning());
    QTest::qWait(300);
    // Samples the pan 300 ms after the unit stops and again 1500 ms later. A change under 0.05
    // shows the platform has halted.
    const double pan = rig.window->session().position().CurrentPan;
    QTest::qWait(1500);
    QVERIFY(std::abs(rig.window->session().position().CurrentPan - pan) < 0.05);
}

void ToursWindowTest::editsWithoutAPositionAreRefused() {
    Rig rig;
    auto& unitTours = rig.unit.unit().tours();
    const int before = rig.entries()->count();
    rig.doubleClick(rig.presets(), 2);
    QTRY_COMPARE(rig.entries()->count(), before + 1);
    // Tour index 0 on the unit is Tour 1, the tour selected by default.
    const auto stored = unitTours.Entries(0).size();
    // With no entry selected, Insert and Replace each show their box and change nothing.
    rig.entries()->setCurrentRow(-1);
    rig.w<QRadioButton>("Option1(1)")->click();
    rig.doubleClick(rig.presets(), 1);
    rig.entries()->setCurrentRow(-1);
    rig.w<QRadioButton>("Option1(2)")->click();
    rig.doubleClick(rig.presets(), 1);
    QCOMPARE(rig.boxes,
             (QStringList{"Could Not Insert Into Tour", "Could Not Replace In The Tour"}));
    // The wait lets any late frame arrive before checking that the unit's tour is unchanged.
    QTest::qWait(300);
    QCOMPARE(unitTours.Entries(0).size(), stored);

    // Insert at line 0, then delete it again by double-click.
    rig.entries()->setCurrentRow(0);
    rig.w<QRadioButton>("Option1(1)")->click();
    rig.doubleClick(rig.presets(), 3);
    QCOMPARE(unitTours.Entries(0).size(), stored + 1);
    QVERIFY(rig.entries()->item(0)->text().startsWith(QStringLiteral(" 0   Pre  3")));
    rig.doubleClick(rig.entries(), 0);
    QCOMPARE(unitTours.Entries(0).size(), stored);
    QCOMPARE(rig.entries()->count(), static_cast<int>(stored));
}

void ToursWindowTest::emptyTourShowsItsBox() {
    Rig rig;
    rig.w<QRadioButton>("TourSel(2)")->click();
    rig.w<QPushButton>("ClearScriptBut")->click();
    QTRY_COMPARE(rig.entries()->count(), 0);
    // Running an empty tour shows a box and leaves the caption and the editor as they were.
    rig.w<QPushButton>("ExecScriptBut")->click();
    QTRY_COMPARE(rig.boxes, QStringList{QStringLiteral("Execute Tour")});
    QCOMPARE(rig.w<QPushButton>("ExecScriptBut")->text(), QStringLiteral("Execute Tour 3"));
    QVERIFY(rig.editorUnlocked());
    // A double-click on the empty tour list sends nothing and shows nothing.
    QTest::mouseDClick(rig.entries()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(rig.boxes.size(), 1);
}

QTEST_MAIN(ToursWindowTest)
#include "tours_window_test.moc"
