// The console polling a misbehaving line: each fault of the simulated unit
// shows on the link indicator, and the console recovers once it is cleared.
#include <QSignalSpy>
#include <QtTest>

#include "console/console_core.h"
#include "session/sim_wiring.h"
#include "sim/host.h"

using namespace ptc;

class LineFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void faultShowsAndClears_data();
    void faultShowsAndClears();
};

void LineFaultsTest::faultShowsAndClears_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("linkStaysGood");
    QTest::newRow("noise before each reply") << QStringLiteral("fault noise 5") << true;
    QTest::newRow("wrong checksums") << QStringLiteral("fault corrupt on") << false;
    // Chunks of one reply are joined on its end byte, however the adapter cuts it.
    QTest::newRow("replies in two pieces") << QStringLiteral("fault split on 40") << true;
    QTest::newRow("lost replies") << QStringLiteral("fault drop 5") << false;
    QTest::newRow("late replies") << QStringLiteral("fault delay 300") << false;
    QTest::newRow("silent unit") << QStringLiteral("fault silent on") << false;
}

void LineFaultsTest::faultShowsAndClears() {
    QFETCH(QString, fault);
    QFETCH(bool, linkStaysGood);
    sim::SimHost unit;
    auto port = session::WireToUnit(unit);
    port->setLineSettings({57600});
    console::ConsoleCore core(*port);
    int verified = 0;
    core.AddPostFrameStep([&verified] { ++verified; });
    QVERIFY(port->open() > 0);
    core.StartPacing();
    QTRY_VERIFY_WITH_TIMEOUT(core.linkGood(), 1000);

    QVERIFY(!unit.control(fault).startsWith(QLatin1String("error")));
    QSignalSpy changes(&core, &console::ConsoleCore::linkIndicatorChanged);
    const int before = verified;
    QTest::qWait(1500);
    if (linkStaysGood) {
        QCOMPARE(changes.count(), 0);
        QVERIFY(verified - before >= 10);  // still about ten verified replies a second
    } else {
        QVERIFY(changes.count() >= 1);
        QCOMPARE(changes.first().first().toBool(), false);
    }

    QVERIFY(!unit.control(QStringLiteral("fault clear")).startsWith(QLatin1String("error")));
    QTRY_VERIFY_WITH_TIMEOUT(core.linkGood() && !core.state().LinkDown, 1500);
}

QTEST_MAIN(LineFaultsTest)
#include "line_faults_test.moc"
