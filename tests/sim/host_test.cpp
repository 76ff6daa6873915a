// The simulated unit on a real event loop: replies leave on their own timers.
#include <QSignalSpy>
#include <QTest>

#include "protocol/encoder.h"
#include "sim/host.h"

using ptc::sim::SimHost;

namespace {

// Frames the body for the address (0 by default) and copies the wire bytes into a QByteArray for
// SimHost::receive.
QByteArray Wire(const std::vector<std::uint8_t>& body, std::uint8_t address = 0) {
    const auto wire = ptc::proto::BuildRequest(address, body).wire;
    return QByteArray(reinterpret_cast<const char*>(wire.data()),
                      static_cast<qsizetype>(wire.size()));
}

}  // namespace

class SimHostTest : public QObject {
    Q_OBJECT
  private slots:
    void answersAPollShortlyAfterIt() {
        SimHost host;
        QSignalSpy spy(&host, &SimHost::transmit);
        host.receive(Wire({'1', 0, 0, 0, 0, 0, 0, 0}));
        // wait runs the event loop for up to 200 ms until transmit fires; the reply's first and
        // last bytes are then checked.
        QVERIFY(spy.wait(200));
        const QByteArray reply = spy.at(0).at(0).toByteArray();
        QCOMPARE(reply.at(0), char(0x06));
        QCOMPARE(reply.back(), char(0x03));
    }

    void controlLinesReachTheFaultSwitches() {
        SimHost host;
        QCOMPARE(host.control("fault split on 40"), QString("ok"));
        QVERIFY(host.control("fault bogus").startsWith("error:"));
        QSignalSpy spy(&host, &SimHost::transmit);
        host.receive(Wire({'5'}));
        // With split on, one request produces two transmit signals, and they must both arrive
        // within 500 ms.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 500);
        // A fresh host reports ID 0 in its status line.
        QVERIFY(host.control("status").startsWith("id 0 "));
        QVERIFY(SimHost::controlHelp().contains("fault drop N"));
    }
};

// QTEST_GUILESS_MAIN runs the slots on a QCoreApplication event loop, which the timer-driven
// replies need.
QTEST_GUILESS_MAIN(SimHostTest)
#include "host_test.moc"
