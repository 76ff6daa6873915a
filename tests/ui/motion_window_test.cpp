// The motion pages end to end against the simulated unit.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "../support/frame_text.h"
#include "session/session.h"
#include "ui/widgets/drag_area.h"
#include "ui/widgets/gauge.h"
#include "ui/widgets/led_readout.h"
#include "window_rig.h"

using namespace ptc;

namespace {

// The constructor connects at baud entry 5, then collects the analyzer text of every frame sent
// from then on.
struct Rig : testing::WindowRig {
    QStringList frames;  // analyzer texts of the frames sent

    Rig() {
        window->MenuBPS_Click(5);
        window->StartBut_Click();
        QObject::connect(&window->session().core(), &console::ConsoleCore::txFrameText,
                         [this](const QString& t) { frames << t; });
    }

    void click(const char* name) { find<QPushButton>(QLatin1String(name))->click(); }
    QString text(const char* name) const { return find<QLabel>(QLatin1String(name))->text(); }
    console::PositionState& position() { return window->session().position(); }
    // Command codes of the frames sent since the last call, polls left out.
    QStringList takeCodes() {
        QStringList codes;
        for (const QString& t : frames) {
            const QStringList bytes = testing::FrameBytes(t);
            if (bytes.value(2) != QLatin1String("31")) codes << bytes.value(2);
        }
        frames.clear();
        return codes;
    }
    // Positions count as reached within 0.1 degree.
    bool near(double value, double target) const { return std::abs(value - target) < 0.1; }
    // Writes the destination readouts, then presses AbsoBut to send the move.
    void moveTo(double pan, double tilt) {
        find<ui::LedReadout>(QStringLiteral("PanDesLED"))->setValue(pan);
        find<ui::LedReadout>(QStringLiteral("TiltDesLED"))->setValue(tilt);
        click("AbsoBut");
    }
    // Checks both axes every 50 ms until they are within tolerance or ms has passed. qWait keeps
    // the event loop running so status replies keep updating position().
    bool arrivedAt(double pan, double tilt, int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (near(position().CurrentPan, pan) && near(position().CurrentTilt, tilt)) return true;
            QTest::qWait(50);
        }
        return false;
    }
};

}  // namespace

class MotionWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void jogRightMovesClockwiseUntilReleased();
    void presetStoredThenRecalledByDoubleClick();
    void softLimitsShownAndSetFromJogPage();
    void realignmentRereadsInOrderAndRestores();
    void silentUnitEndsRealignment();
    void clearAllPresetsReloads();
    void monitorLogsMoves();
    void tripleClickSendsThreeFramesOnThreeTicks();
};

void MotionWindowTest::jogRightMovesClockwiseUntilReleased() {
    Rig rig;
    QCOMPARE(rig.tabs()->currentIndex(), 0);
    auto* box = rig.find<ui::DragArea>(QStringLiteral("JogBox"));
    const double start = rig.position().CurrentPan;
    // Three quarters across the box and halfway down is right of centre, which must give a pan
    // speed above 100 while the button is held.
    const QPoint right(box->width() * 3 / 4, box->height() / 2);
    QTest::mousePress(box, Qt::LeftButton, {}, right);
    QVERIFY(rig.window->session().link().poll.jogPanSpeed > 100);
    QTest::qWait(1000);
    QTest::mouseRelease(box, Qt::LeftButton, {}, right);
    QCOMPARE(rig.window->session().link().poll.jogPanSpeed, std::uint8_t{0});
    // Some degrees clockwise, then standing still once it has braked.
    QTRY_VERIFY_WITH_TIMEOUT(rig.position().CurrentPan > start + 5, 1000);
    // After 700 ms for braking, the pan must move less than 0.05 degree over the next 500 ms, and
    // tilt must stay at zero.
    QTest::qWait(700);
    const double stopped = rig.position().CurrentPan;
    QTest::qWait(500);
    QVERIFY(std::abs(rig.position().CurrentPan - stopped) < 0.05);
    QVERIFY(std::abs(rig.position().CurrentTilt) < 0.05);
}

void MotionWindowTest::presetStoredThenRecalledByDoubleClick() {
    Rig rig;
    rig.tabs()->setCurrentIndex(1);
    rig.moveTo(20, 10);
    QVERIFY(rig.arrivedAt(20, 10, 5000));

    rig.tabs()->setCurrentIndex(2);
    auto* list = rig.find<QListWidget>(QStringLiteral("PresetList"));
    // Selecting row 5 in the list also selects preset 5 in the session.
    list->setCurrentRow(5);
    QCOMPARE(rig.window->session().presets().selected(), 5);
    rig.click("SaveCurPreBut");
    // SaveCurPreBut stores the current position (20, 10) in row 5, and that row's text and the
    // preset readout show it.
    QVERIFY(list->item(5)->text().startsWith(QStringLiteral("   5    20.00    10.00")));
    QCOMPARE(rig.find<ui::LedReadout>(QStringLiteral("PanPreLED"))->value(), 20.0);

    rig.tabs()->setCurrentIndex(1);
    rig.moveTo(-30, -5);
    QVERIFY(rig.arrivedAt(-30, -5, 5000));
    rig.tabs()->setCurrentIndex(2);
    // Earlier codes are discarded so that only the recall's frames are counted.
    rig.takeCodes();
    const QRect r = list->visualItemRect(list->item(5));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // Click then double-click, as a user would: only one frame with code 32 may go out.
    QCOMPARE(rig.takeCodes(), QStringList{QStringLiteral("32")});
    QVERIFY(rig.arrivedAt(20, 10, 5000));
}

void MotionWindowTest::softLimitsShownAndSetFromJogPage() {
    Rig rig;
    // Read at start-up: the unit's defaults.
    QCOMPARE(rig.text("Label13(0)"), QStringLiteral("170.00"));
    QCOMPARE(rig.text("Label13(3)"), QStringLiteral("-80.00"));
    auto* gauge = rig.find<ui::Gauge>(QStringLiteral("PanGauge"));
    QTRY_COMPARE(gauge->marker(ui::Gauge::MarkerId::PanHigh).value, 170.0);
    QCOMPARE(gauge->zone(4).from, 80.0);

    rig.tabs()->setCurrentIndex(1);
    rig.moveTo(0, 30);
    QVERIFY(rig.arrivedAt(0, 30, 5000));
    rig.tabs()->setCurrentIndex(0);
    // SetSLBut(2) takes the current tilt, 30, as the new tilt-up limit, which shows in its label,
    // in the session and in the gauge marker.
    rig.click("SetSLBut(2)");
    QTRY_COMPARE(rig.text("Label13(2)"), QStringLiteral("30.00"));
    QCOMPARE(rig.window->session().softLimits.TiltUpLimit, 30.0);
    QTRY_COMPARE(gauge->marker(ui::Gauge::MarkerId::TiltHigh).value, 30.0);

    // The override reaches the polls until it is toggled off.
    rig.click("Command2");
    // Command2 toggles bit 0x04 of ControlByte, which goes out with the polls.
    QVERIFY(rig.window->session().link().ControlByte & 0x04);
    rig.click("Command2");
    QVERIFY(!(rig.window->session().link().ControlByte & 0x04));

    // Locked pan limits hide their labels and marks.
    rig.unit.control(QStringLiteral("softlock on"));
    QTRY_VERIFY(rig.position().PanSoftLimitsLocked);
    // While pan limits are locked their set buttons are disabled; SetSLBut(3) then rereads and the
    // pan limits come back as 180.
    QVERIFY(!rig.find<QPushButton>(QStringLiteral("SetSLBut(0)"))->isEnabled());
    rig.click("SetSLBut(3)");
    QTRY_VERIFY(rig.find<QLabel>(QStringLiteral("Label13(0)"))->isHidden());
    QTRY_COMPARE(rig.window->session().softLimits.PanCwLimit, 180.0);
    QVERIFY(!gauge->marker(ui::Gauge::MarkerId::PanHigh).visible);

    // Unlocked again: the labels show the limits in force, not an earlier reply.
    rig.unit.control(QStringLiteral("softlock off"));
    QTRY_VERIFY(!rig.find<QLabel>(QStringLiteral("Label13(0)"))->isHidden());
    // After unlocking, the labels show the 180/-180 limits in force, not the 170 read at start-up.
    QCOMPARE(rig.text("Label13(0)"), QStringLiteral("180.00"));
    QCOMPARE(rig.text("Label13(1)"), QStringLiteral("-180.00"));
}

// Each click lands while the one before it waits for its tick.
void MotionWindowTest::tripleClickSendsThreeFramesOnThreeTicks() {
    Rig rig;
    rig.tabs()->setCurrentIndex(1);
    int ticks = 0;
    std::vector<int> sentAt;
    auto& core = rig.window->session().core();
    // Counts pacing timer ticks, and notes the tick count at each frame with code 35.
    QObject::connect(&core.pacingTimer(), &QTimer::timeout, [&ticks] { ++ticks; });
    QObject::connect(&core, &console::ConsoleCore::txFrameText, [&](const QString& t) {
        if (testing::FrameBytes(t).value(2) == QLatin1String("35")) sentAt.push_back(ticks);
    });
    // The first click happens at once, the second about 5 ms later and the third about 5 ms after
    // that, so each lands while the previous frame waits. Strictly rising tick counts mean one
    // frame per tick.
    QTimer::singleShot(5, [&rig] {
        QTimer::singleShot(5, [&rig] { rig.click("CenterBut"); });
        rig.click("CenterBut");
    });
    rig.click("CenterBut");
    QTRY_COMPARE(sentAt.size(), std::size_t{3});
    QVERIFY(sentAt[0] < sentAt[1] && sentAt[1] < sentAt[2]);
}

void MotionWindowTest::realignmentRereadsInOrderAndRestores() {
    Rig rig;
    rig.tabs()->setCurrentIndex(1);
    rig.find<ui::LedReadout>(QStringLiteral("PanCorLED"))->setValue(10);
    rig.takeCodes();
    bool sawBusy = false;
    QTimer probe;
    // While the tabs are disabled, each 200 ms tick rewrites sawBusy, so the last busy tick before
    // the realignment ends decides the result.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (rig.tabs()->isEnabled()) return;
        sawBusy = rig.text("Label2(0)") == QStringLiteral("Reinitializing") &&
                  rig.find<QGroupBox>(QStringLiteral("OffsetFrame"))->title() ==
                      QStringLiteral("Reloading Tables");
    });
    probe.start(200);
    // The click returns only once the realignment is over, so the probe fires inside it.
    rig.click("SetCorBut");
    probe.stop();
    QVERIFY(sawBusy);

    // Expected order: one 80, four 81, then 32 frames of code 40.
    QStringList expected = {QStringLiteral("80"), QStringLiteral("81"), QStringLiteral("81"),
                            QStringLiteral("81"), QStringLiteral("81")};
    for (int i = 0; i < 32; ++i) expected << QStringLiteral("40");
    QCOMPARE(rig.takeCodes(), expected);
    QVERIFY(rig.tabs()->isEnabled());
    QCOMPARE(rig.text("Label2(0)") + rig.text("Label2(1)"), QStringLiteral("PanTilt"));
    QCOMPARE(rig.find<QGroupBox>(QStringLiteral("OffsetFrame"))->title(),
             QStringLiteral("Angle Offsets Adjustment"));
    QCOMPARE(rig.window->session().PanOffset, 10.0);
    // The destination editor adopts the position in the new frame.
    QTRY_VERIFY(rig.near(rig.position().CurrentPan, 10));
    // Adopted from the first status reply after the reread, which may still be on its way.
    QTRY_VERIFY(rig.near(rig.find<ui::LedReadout>(QStringLiteral("PanDesLED"))->value(), 10));

    // Zero Offsets sends one byte and rereads as well.
    rig.click("ZeroOffBut");
    // Zero Offsets differs only in its first code, 84; the rereads that follow are the same.
    expected[0] = QStringLiteral("84");
    QCOMPARE(rig.takeCodes(), expected);
    QCOMPARE(rig.find<ui::LedReadout>(QStringLiteral("PanCorLED"))->value(), 0.0);
}

void MotionWindowTest::silentUnitEndsRealignment() {
    Rig rig;
    rig.tabs()->setCurrentIndex(1);
    rig.unit.control(QStringLiteral("fault silent on"));
    QElapsedTimer clock;
    clock.start();
    // Even with the unit silent, the click must return within 2 s with the tabs, labels, frame
    // title and cursor all restored.
    rig.click("AlignCenBut");
    QVERIFY(clock.elapsed() < 2000);
    QVERIFY(rig.tabs()->isEnabled());
    QCOMPARE(rig.text("Label2(1)"), QStringLiteral("Tilt"));
    QCOMPARE(rig.find<QGroupBox>(QStringLiteral("OffsetFrame"))->title(),
             QStringLiteral("Angle Offsets Adjustment"));
    QVERIFY(!QApplication::overrideCursor());
}

void MotionWindowTest::clearAllPresetsReloads() {
    Rig rig;
    rig.tabs()->setCurrentIndex(2);
    auto* list = rig.find<QListWidget>(QStringLiteral("PresetList"));
    list->setCurrentRow(3);
    rig.find<ui::LedReadout>(QStringLiteral("PanPreLED"))->setValue(12.5);
    rig.click("SavePreBut");
    // The row text updates only after the save goes through, hence the retry.
    QTRY_VERIFY(list->item(3)->text().startsWith(QStringLiteral("   3    12.50")));
    rig.takeCodes();

    auto* clear = rig.find<QPushButton>(QStringLiteral("ClearPreBut"));
    QString during;
    // The clear blocks inside click(), so the caption is read halfway through by a 500 ms timer.
    QTimer::singleShot(500, [&] { during = clear->text(); });
    clear->click();
    QCOMPARE(during, QStringLiteral("Clearing And Reloading Presets"));
    QCOMPARE(clear->text(), QStringLiteral("Clear All Preset Entries To 0/0"));
    const QStringList codes = rig.takeCodes();
    // The first code is 94, followed by 32 rereads with code 40; afterwards row 3 is back to 0.00
    // and row 0 is selected.
    QCOMPARE(codes.value(0), QStringLiteral("94"));
    QCOMPARE(codes.count(QStringLiteral("40")), 32);
    QCOMPARE(list->count(), 32);
    QVERIFY(list->item(3)->text().startsWith(QStringLiteral("   3     0.00")));
    QCOMPARE(list->currentRow(), 0);
}

void MotionWindowTest::monitorLogsMoves() {
    Rig rig;
    // Tab 8 is Move Mon; the button's text turning to "Stop Monitor" shows logging has begun.
    rig.tabs()->setCurrentIndex(8);
    rig.click("MoveMonBut");
    QCOMPARE(rig.find<QPushButton>(QStringLiteral("MoveMonBut"))->text(),
             QStringLiteral("Stop Monitor"));
    rig.tabs()->setCurrentIndex(1);
    for (double pan : {15.0, -15.0}) {
        rig.moveTo(pan, 0);
        QVERIFY(rig.arrivedAt(pan, 0, 5000));
    }
    auto* list = rig.find<QListWidget>(QStringLiteral("MoveList"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(rig.text("MoveCountLabel"), QStringLiteral("2 Moves"));
    // The move to 15 ended where the unit last reported it before the next destination.
    const QStringList fields = list->item(1)->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // In row 1, the first field is the destination 15.00 and the second must be within 0.1 of 15.
    QCOMPARE(fields.value(0), QStringLiteral("15.00"));
    QVERIFY(rig.near(fields.value(1).toDouble(), 15));
    QCOMPARE(list->currentRow(), 1);
    // Clearing empties the list and zeroes Label18, but the move count label keeps "2 Moves".
    rig.click("MoveClearBut");
    QCOMPARE(list->count(), 0);
    QCOMPARE(rig.text("Label18"), QStringLiteral("0.000"));
    QCOMPARE(rig.text("MoveCountLabel"), QStringLiteral("2 Moves"));
}

QTEST_MAIN(MotionWindowTest)
#include "motion_window_test.moc"
