// The connection sequence end to end against the simulated unit, through the
// in-process port at the line's real rate.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QSignalSpy>
#include <QtTest>

#include "../support/frame_text.h"
#include "session_rig.h"

using namespace ptc;

using testing::Rig;

// Each slot builds its own Rig and calls StartConnection, which returns once the sequence has
// ended; the result and what the view recorded are then checked.
class ConnectionTest : public QObject {
    Q_OBJECT
  private slots:
    void goesOnline_data();
    void goesOnline();
    void silentUnitFails();
    void portThatWillNotOpen();
    void failedStartKeepsTheOpenLine();
    void failedStartWithoutALineShowsOffline();
    void deviceServerThatDoesNotAnswer();
    void exitWhileAPortOpens();
};

namespace {

// A device server whose queue of connections is full: a new one gets no
// answer at all, as from a host that is down.
class DeafServer {
  public:
    // Binds to loopback with port 0 so the system picks a free port, listens with a backlog of 0
    // and reads the chosen port back. Two connects then fill the queue, so a later connection
    // hangs unanswered. If bind, listen or getsockname fails, it returns early with port_ still 0.
    DeafServer() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::bind(listener_, raw, size) != 0 || ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, raw, &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Non-blocking, so the constructor does not wait on any of these connects.
        for (int& f : fillers_) {
            f = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(f, raw, sizeof address);
        }
    }
    ~DeafServer() {
        for (int f : fillers_) ::close(f);
        ::close(listener_);
    }
    QString option(int com) const {
        return QStringLiteral("COM%1=tcp:127.0.0.1:%2").arg(com).arg(port_);
    }

  private:
    int listener_ = -1;
    int fillers_[2] = {-1, -1};
    quint16 port_ = 0;
};

}  // namespace

void ConnectionTest::goesOnline_data() {
    QTest::addColumn<int>("baud");
    QTest::newRow("57600") << 57600;
    QTest::newRow("9600") << 9600;
}

// Runs once per baud row; the clock brackets the whole StartConnection so its length can be held
// against the number of frames sent.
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
    QVERIFY(rig.view.tabsUnlocked && rig.session.core().gate().isOpen() && !rig.view.busy);
    QVERIFY(rig.view.warnings.isEmpty());

    // Every request of the sequence, in order; the presets 0..31 one by one.
    const int tourEntries = rig.session.tours().TourCount;
    const QStringList expected = testing::ConnectionRequestCodes(tourEntries);
    QCOMPARE(rig.requestCodes(), expected);
    // Byte 0 is the start byte and byte 1 the address, so byte 2 is the code: every 0x40 request
    // must name the next preset in turn, starting at 0.
    int preset = 0;
    for (const QString& t : rig.requests) {
        const QStringList bytes = testing::FrameBytes(t);
        if (bytes.value(2) == QLatin1String("40"))
            QCOMPARE(bytes.value(3).toInt(nullptr, 16), preset++);
    }
    QCOMPARE(rig.session.presets().lines().size(), std::size_t{32});
    QCOMPARE(rig.session.presets().selected(), 0);
    QCOMPARE(rig.session.tours().lines().size(), std::size_t(tourEntries));
    // A healthy unit answers every read: nothing is marked or asked again.
    QCOMPARE(rig.session.core().reads().staleCount(), 0);
    QVERIFY(rig.session.presets().allCurrent() && rig.session.tours().isCurrent());

    // One frame per 100 ms tick: the sequence takes about frames x 100 ms.
    const qint64 frames = rig.requests.size();
    // This allows 30% above one frame per 100 ms: with 60 frames the sequence must finish inside
    // 7800 ms.
    QVERIFY2(elapsed < frames * 100 * 13 / 10, qPrintable(QString::number(elapsed)));
    // After Online the pacing timer keeps running, so polling goes on.
    QVERIFY(rig.session.core().pacingTimer().isActive());
}

void ConnectionTest::silentUnitFails() {
    Rig rig;
    rig.unit.control(QStringLiteral("fault silent on"));
    QElapsedTimer clock;
    clock.start();
    // A unit that never answers ends in NoAnswer rather than PortFailed, because the port itself
    // opened and polls went out.
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::NoAnswer);
    QVERIFY(clock.elapsed() >= console::ConsoleCore::kConnectTimeoutMs * 9 / 10);  // coarse timer
    QCOMPARE(rig.view.warnings.size(), 1);
    QVERIFY(rig.view.warnings[0].startsWith(QStringLiteral("Could Not Establish Connection: ")));
    QVERIFY(!rig.session.core().pacingTimer().isActive());
    QVERIFY(!rig.session.core().connectTimer().isActive());
    // The labels fall back to Pan and Tilt, the port is closed, and the window is neither busy nor
    // unlocked.
    QCOMPARE(rig.view.first + rig.view.second, QStringLiteral("PanTilt"));
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!rig.view.busy && !rig.view.tabsUnlocked);
    // About 25 polls went out while waiting.
    QVERIFY(rig.requests.size() >= 20);
}

void ConnectionTest::portThatWillNotOpen() {
    Rig rig;
    QString error;
    // The mapping is accepted even though the device is missing; the failure comes only when
    // StartConnection opens it.
    QVERIFY(rig.map.applyOption(QStringLiteral("COM3=/dev/ptconsole-missing"), &error));
    QCOMPARE(rig.session.StartConnection({3, 9600}), console::ConnectResult::PortFailed);
    QCOMPARE(rig.view.warnings.size(), 1);
    QVERIFY(rig.view.warnings[0].startsWith(QStringLiteral(
        "Could Not Open COM3: There was a problem opening the serial port. Please check your port "
        "selection under 'Port' and try again.")));
    QVERIFY(rig.view.warnings[0].contains(QStringLiteral("/dev/ptconsole-missing")));
    // Nothing is sent and no status suffix appears when the port fails to open.
    QVERIFY(rig.view.suffixes.isEmpty());
    QVERIFY(rig.requests.isEmpty());
}

// Online on COM1; Start on a COM that will not open leaves COM1 polling.
void ConnectionTest::failedStartKeepsTheOpenLine() {
    Rig rig;
    QString error;
    QVERIFY(rig.map.applyOption(QStringLiteral("COM2=/dev/ptconsole-missing"), &error));
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    QCOMPARE(rig.session.StartConnection({2, 57600}), console::ConnectResult::PortFailed);
    QVERIFY(rig.view.warnings.value(0).startsWith(QStringLiteral("Could Not Open COM2")));
    QVERIFY(rig.port.isOpen() && !rig.view.offline);
    int verified = 0;
    // The post-frame step counts frames; five within 2 s shows COM1 is still being polled after
    // the failed Start.
    rig.session.core().AddPostFrameStep([&verified] { ++verified; });
    QTRY_VERIFY_WITH_TIMEOUT(verified >= 5, 2000);
    QVERIFY(rig.session.core().linkGood());
    QVERIFY(rig.session.core().SendRequest({133}));  // requests still go out
}

// The line was already gone: the failed Start says offline, never link good.
void ConnectionTest::failedStartWithoutALineShowsOffline() {
    Rig rig;
    QString error;
    QVERIFY(rig.map.applyOption(QStringLiteral("COM2=/dev/ptconsole-missing"), &error));
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    rig.port.close();  // as a pulled adapter leaves it
    QCOMPARE(rig.session.StartConnection({2, 57600}), console::ConnectResult::PortFailed);
    // With no open line left, the failed Start marks the view offline and stops pacing.
    QVERIFY(rig.view.offline);
    QVERIFY(!rig.session.core().linkGood());
    QVERIFY(!rig.session.core().pacingTimer().isActive());
}

// Start waits out a device server that does not answer without holding up the window.
void ConnectionTest::deviceServerThatDoesNotAnswer() {
    Rig rig;
    DeafServer deaf;
    QString error;
    QVERIFY(rig.map.applyOption(deaf.option(4), &error));
    // A 50 ms ticker counts event loop turns while StartConnection waits on the silent server.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig.session.StartConnection({4, 9600}), console::ConnectResult::PortFailed);
    const qint64 waited = clock.elapsed();
    QVERIFY2(waited >= 2500, qPrintable(QString::number(waited)));  // it was not refused at once
    // At least half the expected ticks must fire: waiting 3000 ms needs 30, which shows the event
    // loop kept running.
    QVERIFY2(ticks >= waited / 50 / 2, qPrintable(QString::number(ticks)));
    QCOMPARE(rig.view.warnings.size(), 1);
    QVERIFY(rig.view.warnings[0].startsWith(QStringLiteral("Could Not Open COM4")));
    QVERIFY(rig.view.warnings[0].contains(QStringLiteral("did not answer")));
    QVERIFY(rig.requests.isEmpty());
}

void ConnectionTest::exitWhileAPortOpens() {
    Rig rig;
    DeafServer deaf;
    QString error;
    QVERIFY(rig.map.applyOption(deaf.option(4), &error));
    // Exit is called 200 ms in, from the event loop that StartConnection keeps running, with the
    // core as context.
    QTimer::singleShot(200, &rig.session.core(), [&rig] { rig.session.core().Exit(); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig.session.StartConnection({4, 9600}), console::ConnectResult::Ended);
    // The result is Ended within 1.5 s, well before the server wait runs out, with no warning.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(rig.view.warnings.isEmpty());
}

// Generates main to run the slots; the moc include compiles the Q_OBJECT classes declared in this
// file.
QTEST_MAIN(ConnectionTest)
#include "connection_test.moc"
