// The connection sequence end to end against the simulated unit, through the
// in-process port at the line's real rate.
#include <QSignalSpy>
#include <QtTest>

#include "../support/frame_text.h"
#include "link/mapped_port.h"
#include "session/session.h"
#include "session/sim_wiring.h"
#include "sim/host.h"

using namespace ptc;

namespace {

class RecordingView : public console::ConnectionView {
  public:
    QStringList suffixes, warnings, secondLabels;
    QString first = QStringLiteral("Pan"), second = QStringLiteral("Tilt");
    bool busy = false, tabsUnlocked = false, gate = false, connecting = false;

    void setCaptionSuffix(const QString& s) override { suffixes << s; }
    void setAxisLabels(const QString& a, const QString& b) override {
        first = a;
        second = b;
    }
    void setSecondAxisLabel(const QString& t) override {
        second = t;
        secondLabels << t;
    }
    void showConnecting() override { connecting = true; }
    void setBusy(bool b) override { busy = b; }
    void warn(const QString& title, const QString& text) override {
        warnings << title + QStringLiteral(": ") + text;
    }
    void unlockTabs() override { tabsUnlocked = true; }
    void setControlGate(bool open) override { gate = open; }
    void showOffline() override { offline = true; }
    bool offline = false;
};

struct Rig {
    sim::SimHost unit;
    link::PortMap map;
    link::MappedPort port{map, session::SimulatedUnitFactory(unit)};
    RecordingView view;
    session::Session session{port, view};
    QStringList requests;  // analyzer texts of every frame sent

    Rig() {
        map.setSimulateUnmapped(true);
        QObject::connect(&session.core(), &console::ConsoleCore::txFrameText,
                         [this](const QString& t) { requests << t; });
    }
    // Command codes of the one-shot requests (polls left out), as hex text.
    QStringList requestCodes() const {
        QStringList codes;
        for (const QString& t : requests) {
            const QString code = testing::FrameBytes(t).value(2);
            if (code != QLatin1String("31")) codes << code;
        }
        return codes;
    }
};

}  // namespace

class ConnectionTest : public QObject {
    Q_OBJECT
  private slots:
    void goesOnline_data();
    void goesOnline();
    void silentUnitFails();
    void portThatWillNotOpen();
};

void ConnectionTest::goesOnline_data() {
    QTest::addColumn<int>("baud");
    QTest::newRow("57600") << 57600;
    QTest::newRow("9600") << 9600;
}

void ConnectionTest::goesOnline() {
    QFETCH(int, baud);
    Rig rig;
    QElapsedTimer clock;
    clock.start();
    const auto result = rig.session.StartConnection({1, baud});
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(result, console::ConnectResult::Online);
    QCOMPARE(rig.view.suffixes,
             (QStringList{QStringLiteral(" Initializing Pan & Tilt"),
                          QStringLiteral(" Initializing Camera"), QStringLiteral(" Online")}));
    QCOMPARE(
        rig.view.secondLabels,
        (QStringList{QStringLiteral("Offsets"), QStringLiteral("Limits"), QStringLiteral("Presets"),
                     QStringLiteral("Tours"), QStringLiteral("Setup"), QStringLiteral("Camera")}));
    QCOMPARE(rig.view.first, QStringLiteral("Pan"));
    QVERIFY(rig.view.tabsUnlocked && rig.view.gate && !rig.view.busy);
    QVERIFY(rig.view.warnings.isEmpty());

    // Every request of the sequence, in order; the presets 0..31 one by one.
    QStringList expected = {QStringLiteral("85"), QStringLiteral("81"), QStringLiteral("81"),
                            QStringLiteral("81"), QStringLiteral("81")};
    for (int n = 0; n < 32; ++n) expected << QStringLiteral("40");
    expected << QStringLiteral("56");
    const int tourEntries = rig.session.tours().TourCount;
    for (int t = 0; t < tourEntries; ++t) expected << QStringLiteral("51");
    expected << QStringList{"90", "92", "A1", "A2", "9C", "9C", "96", "95", "97",
                            "9A", "64", "66", "70", "71", "75", "60", "65", "61"};
    QCOMPARE(rig.requestCodes(), expected);
    int preset = 0;
    for (const QString& t : rig.requests) {
        const QStringList bytes = testing::FrameBytes(t);
        if (bytes.value(2) == QLatin1String("40"))
            QCOMPARE(bytes.value(3).toInt(nullptr, 16), preset++);
    }
    QCOMPARE(rig.session.presets().lines().size(), std::size_t{32});
    QCOMPARE(rig.session.presets().selected(), 0);
    QCOMPARE(rig.session.tours().lines().size(), std::size_t(tourEntries));

    // One frame per 100 ms tick: the sequence takes about frames x 100 ms.
    const qint64 frames = rig.requests.size();
    QVERIFY2(elapsed < frames * 100 * 13 / 10, qPrintable(QString::number(elapsed)));
    QVERIFY(rig.session.core().pacingTimer().isActive());
}

void ConnectionTest::silentUnitFails() {
    Rig rig;
    rig.unit.control(QStringLiteral("fault silent on"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::NoAnswer);
    QVERIFY(clock.elapsed() >= console::ConsoleCore::kConnectTimeoutMs * 9 / 10);  // coarse timer
    QCOMPARE(rig.view.warnings.size(), 1);
    QVERIFY(rig.view.warnings[0].startsWith(QStringLiteral("Could Not Establish Connection: ")));
    QVERIFY(!rig.session.core().pacingTimer().isActive());
    QVERIFY(!rig.session.core().connectTimer().isActive());
    QCOMPARE(rig.view.first + rig.view.second, QStringLiteral("PanTilt"));
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.view.busy && !rig.view.tabsUnlocked);
    // About 25 polls went out while waiting.
    QVERIFY(rig.requests.size() >= 20);
}

void ConnectionTest::portThatWillNotOpen() {
    Rig rig;
    QString error;
    QVERIFY(rig.map.applyOption(QStringLiteral("COM3=/dev/ptconsole-missing"), &error));
    QCOMPARE(rig.session.StartConnection({3, 9600}), console::ConnectResult::PortFailed);
    QCOMPARE(rig.view.warnings.size(), 1);
    QVERIFY(rig.view.warnings[0].startsWith(QStringLiteral(
        "Could Not Open COM3: There was a problem opening the serial port. Please check your port "
        "selection under 'Port' and try again.")));
    QVERIFY(rig.view.warnings[0].contains(QStringLiteral("/dev/ptconsole-missing")));
    QVERIFY(rig.view.suffixes.isEmpty());
    QVERIFY(rig.requests.isEmpty());
}

QTEST_MAIN(ConnectionTest)
#include "connection_test.moc"
