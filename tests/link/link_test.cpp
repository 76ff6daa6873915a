// The ports against the simulated unit over real transports, and the
// receive signalling they share.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "link/device_port.h"
#include "link/feed_port.h"
#include "link/inprocess_port.h"
#include "link/mapped_port.h"
#include "link/tcp_port.h"
#include "protocol/encoder.h"
#include "pty_server.h"
#include "session/sim_wiring.h"
#include "sim/host.h"
#include "tcp_server.h"

using namespace ptc;
using Bytes = std::vector<std::uint8_t>;

namespace {

using link::FeedPort;

// Builds a poll-style request for address 0 and writes its wire bytes one at a time; flushWrites
// then pushes them out before the caller waits for a reply.
void WriteFrame(link::SerialPort& port, const Bytes& codeAndPayload) {
    for (auto b : proto::BuildRequest(0, codeAndPayload, proto::SenderStyle::Poll).wire) {
        port.writeByte(b);
    }
    port.flushWrites();
}

// A status poll: code 0x31 and seven zero payload bytes.
const Bytes kPoll = {0x31, 0, 0, 0, 0, 0, 0, 0};

// Sends a poll and returns the parsed reply (status of the first event).
proto::RxResult PollOnce(link::SerialPort& port, proto::FrameBuffer& rx, int timeoutMs = 2000) {
    QSignalSpy arrived(&port, &link::SerialPort::bytesArrived);
    WriteFrame(port, kPoll);
    // When nothing arrives within timeoutMs the result is default-constructed, without parsing.
    if (!arrived.wait(timeoutMs)) return {};
    return proto::ParseReply(port, rx, 0);
}

void ExpectStatusReply(const proto::RxResult& r, const proto::FrameBuffer& rx) {
    QVERIFY(r.verified());
    QCOMPARE(rx[0], std::uint8_t{0x31});
    QCOMPARE(r.identity, std::optional<std::uint8_t>(0));
    // Code, pan, tilt, three status bytes, four lens bytes, two counts, checksum, ETX.
    QCOMPARE(r.length, 18);
}

}  // namespace

class LinkTest : public QObject {
    Q_OBJECT
  private slots:
    void raisesOncePerReplyAndAfterQuietGap();
    void chunksJoinOnTheEndByte_data();
    void chunksJoinOnTheEndByte();
    void deviceRoundTripThroughPty();
    void pulledDeviceGivesOneError();
    void deviceOpenFailureNamesDevice();
    void tcpRoundTrip();
    void tcpServerGoneGivesOneError();
    void inProcessPortChargesLineTime_data();
    void inProcessPortChargesLineTime();
    void portMapTargets();
};

void LinkTest::raisesOncePerReplyAndAfterQuietGap() {
    FeedPort port;
    QSignalSpy arrived(&port, &link::SerialPort::bytesArrived);
    proto::FrameBuffer rx{};
    int verified = 0;
    connect(&port, &link::SerialPort::bytesArrived, this,
            [&] { verified += proto::ParseReply(port, rx, 0).verified() ? 1 : 0; });
    // A reply frame for code 0x31 with two payload bytes, fed whole and in pieces below.
    const Bytes frame = proto::BuildReply(0, 0, Bytes{0x31, 1, 2});

    Bytes two = frame;
    two.insert(two.end(), frame.begin(), frame.end());
    // Two frames in one chunk give two signals, and each handler call parses and verifies one of
    // them.
    port.feed(two);
    QCOMPARE(arrived.count(), 2);  // two replies in one chunk: two events
    QCOMPARE(verified, 2);

    port.feed(Bytes(frame.begin(), frame.begin() + 3));
    QCOMPARE(arrived.count(), 2);  // no end byte yet
    port.feed(Bytes(frame.begin() + 3, frame.end()));
    QCOMPARE(arrived.count(), 3);  // completed within the gap: one whole reply
    QCOMPARE(verified, 3);

    // Two bytes with no end byte: the signal comes only after the quiet gap, hence the wait, and
    // the parser leaves nothing waiting.
    port.feed(Bytes{0x41, 0x15});  // noise alone still reaches the parser
    QVERIFY(arrived.wait(1000));
    QCOMPARE(arrived.count(), 4);
    QCOMPARE(port.BytesWaiting(), 0);
}

// Rows vary what sits ahead of a reply split after its fourth byte and how long the halves are
// apart; even 200 ms between halves gives the reply one event.
void LinkTest::chunksJoinOnTheEndByte_data() {
    QTest::addColumn<Bytes>("before");  // bytes ahead of the reply in the same chunk
    QTest::addColumn<int>("gapMs");     // between the reply's two halves
    QTest::addColumn<int>("events");    // events that see no reply before it
    QTest::newRow("25 ms gap") << Bytes{} << 25 << 0;
    QTest::newRow("150 ms gap") << Bytes{} << 150 << 0;
    QTest::newRow("200 ms gap") << Bytes{} << 200 << 0;
    // The tail of a broken frame ends in an end byte: it goes alone, not
    // together with the first half of the next reply.
    QTest::newRow("stray tail ahead") << Bytes{0x41, 0x05, 0x03} << 60 << 1;
    QTest::newRow("noise with an ACK ahead") << Bytes{0x06, 0x41, 0x03} << 60 << 1;
}

void LinkTest::chunksJoinOnTheEndByte() {
    QFETCH(Bytes, before);
    QFETCH(int, gapMs);
    QFETCH(int, events);
    FeedPort port;
    proto::FrameBuffer rx{};
    std::vector<proto::RxStatus> seen;
    connect(&port, &link::SerialPort::bytesArrived, this,
            [&] { seen.push_back(proto::ParseReply(port, rx, 0).status); });
    const Bytes frame = proto::BuildReply(0, 0, Bytes{0x81, 1, 0x10, 0x27, 0x00});
    Bytes first = before;
    first.insert(first.end(), frame.begin(), frame.begin() + 4);
    port.feed(first);
    QTest::qWait(gapMs);
    port.feed(Bytes(frame.begin() + 4, frame.end()));
    // One event per stray tail plus one for the reply, which must verify; rx[2] holding 0x10 shows
    // the payload after 0x81 and 1 was parsed.
    QCOMPARE(static_cast<int>(seen.size()), events + 1);
    QCOMPARE(seen.back(), proto::RxStatus::Verified);
    QCOMPARE(rx[2], std::uint8_t{0x10});
}

void LinkTest::deviceRoundTripThroughPty() {
    // The simulated unit answers on a pseudo-terminal; DevicePort opens its device path at 57600
    // and three polls in a row must each get a full status reply.
    sim::SimHost host;
    simserve::PtyServer pty(host);
    QString error;
    QVERIFY2(pty.start(&error), qPrintable(error));
    link::DevicePort port(pty.devicePath());
    port.setLineSettings({57600});
    QVERIFY2(port.open() > 0, qPrintable(port.lastError()));
    proto::FrameBuffer rx{};
    for (int i = 0; i < 3; ++i) ExpectStatusReply(PollOnce(port, rx), rx);
}

void LinkTest::pulledDeviceGivesOneError() {
    sim::SimHost host;
    simserve::PtyServer pty(host);
    QString error;
    QVERIFY(pty.start(&error));
    link::DevicePort port(pty.devicePath());
    QVERIFY(port.open() > 0);
    QSignalSpy failed(&port, &link::SerialPort::failed);
    // Closing the master end pulls the device away; the next write must raise failed exactly once,
    // close the port and carry a message.
    pty.closeMaster();
    WriteFrame(port, kPoll);
    QVERIFY(failed.wait(2000));
    QTest::qWait(300);  // a flood would show up here
    QCOMPARE(failed.count(), 1);
    QVERIFY(!port.isOpen());
    QVERIFY(!failed.first().first().toString().isEmpty());
}

void LinkTest::deviceOpenFailureNamesDevice() {
    link::DevicePort port(QStringLiteral("/dev/ptconsole-no-such-device"));
    // open returns 0 on failure and lastError names the device path.
    QCOMPARE(port.open(), 0);
    QVERIFY(port.lastError().contains(QStringLiteral("/dev/ptconsole-no-such-device")));
    QVERIFY(!port.isOpen());
    port.writeByte(0x31);  // a closed port drops writes quietly
}

void LinkTest::tcpRoundTrip() {
    sim::SimHost host;
    simserve::TcpServer server(host);
    QString error;
    // Port 0 lets the server pick a free port; COM2 is then mapped to it and reached through
    // MappedPort as port number 2.
    QVERIFY2(server.listen(0, &error), qPrintable(error));
    link::PortMap map;
    QVERIFY(map.applyOption(QStringLiteral("COM2=tcp:127.0.0.1:%1").arg(server.port()), &error));
    link::MappedPort port(map, nullptr);
    port.setPortNumber(2);
    QVERIFY2(port.open() > 0, qPrintable(port.lastError()));
    proto::FrameBuffer rx{};
    for (int i = 0; i < 3; ++i) ExpectStatusReply(PollOnce(port, rx), rx);
}

void LinkTest::tcpServerGoneGivesOneError() {
    sim::SimHost host;
    auto server = std::make_unique<simserve::TcpServer>(host);
    QString error;
    QVERIFY(server->listen(0, &error));
    link::TcpPort port(QStringLiteral("127.0.0.1"), server->port());
    QVERIFY(port.open() > 0);
    QSignalSpy failed(&port, &link::SerialPort::failed);
    QTest::qWait(50);  // let the server accept
    // Destroying the server drops the connection, which the port must report once and then close.
    server.reset();
    QVERIFY(failed.wait(2000));
    QTest::qWait(100);
    QCOMPARE(failed.count(), 1);
    QVERIFY(!port.isOpen());

    // Port 1 on the loopback address refuses the connection here; lastError names the target in
    // its tcp:host:port form.
    link::TcpPort refused(QStringLiteral("127.0.0.1"), 1);
    QCOMPARE(refused.open(), 0);
    QVERIFY(refused.lastError().contains(QStringLiteral("tcp:127.0.0.1:1")));
}

void LinkTest::inProcessPortChargesLineTime_data() {
    QTest::addColumn<int>("baud");
    QTest::newRow("57600") << 57600;
    QTest::newRow("9600") << 9600;
}

void LinkTest::inProcessPortChargesLineTime() {
    QFETCH(int, baud);
    sim::SimHost host;
    // WireToUnit returns a port joined in-process to the simulated unit, whose round trip is timed
    // below against the baud rate.
    auto port = session::WireToUnit(host);
    port->setLineSettings({baud});
    QVERIFY(port->open() > 0);
    proto::FrameBuffer rx{};
    QElapsedTimer clock;
    clock.start();
    const auto r = PollOnce(*port, rx);
    const qint64 elapsedNs = clock.nsecsElapsed();
    ExpectStatusReply(r, rx);
    // 12 request bytes and 20 reply bytes cross the line at 10 bit times each.
    const qint64 lineNs = (12 + 20) * port->byteTimeNs();
    QVERIFY2(elapsedNs >= lineNs, qPrintable(QString::number(elapsedNs)));
}

void LinkTest::portMapTargets() {
    link::PortMap map;
    // Only /dev/ttyUSB0 exists here, so COM1 takes it while COM2 keeps /dev/ttyS1.
    map.setDeviceExists([](const QString& p) { return p == QLatin1String("/dev/ttyUSB0"); });
    QCOMPARE(map.target(1).text(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(map.target(2).text(), QStringLiteral("/dev/ttyS1"));

    struct Case {
        const char* option;
        bool ok;
        int com;
        const char* target;
    };
    // Lowercase com is accepted; COM9, tcp port 0, an empty host, an empty target and a bare path
    // are rejected.
    const Case cases[] = {
        {"COM1=/dev/ttyACM0", true, 1, "/dev/ttyACM0"},
        {"com2=tcp:192.0.2.7:4001", true, 2, "tcp:192.0.2.7:4001"},
        {"COM3=sim", true, 3, "sim"},
        {"COM9=/dev/ttyS0", false, 0, ""},
        {"COM4=tcp:host:0", false, 0, ""},
        {"COM4=tcp::4001", false, 0, ""},
        {"COM4=", false, 0, ""},
        {"/dev/ttyS0", false, 0, ""},
    };
    for (const auto& c : cases) {
        QString error;
        QCOMPARE(map.applyOption(QString::fromLatin1(c.option), &error), c.ok);
        // error is filled exactly when the option is rejected.
        QCOMPARE(error.isEmpty(), c.ok);
        if (c.ok) QCOMPARE(map.target(c.com).text(), QString::fromLatin1(c.target));
    }
    // With unmapped ports simulated, COM5 goes to sim.
    map.setSimulateUnmapped(true);
    QCOMPARE(map.target(5).text(), QStringLiteral("sim"));
    QCOMPARE(map.target(1).text(), QStringLiteral("/dev/ttyACM0"));  // explicit wins
}

QTEST_MAIN(LinkTest)
#include "link_test.moc"
