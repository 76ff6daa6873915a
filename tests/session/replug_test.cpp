// The line going away while online and coming back: a USB adapter pulled and
// plugged in again (a pseudo-terminal behind a by-id style link), a device
// server that drops the connection. The console waits without spinning,
// reopens on its own, reads the unit again and keeps the operator's places.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/cpu_time.h"
#include "console/reconnect.h"
#include "link/mapped_port.h"
#include "pty_server.h"
#include "session/session.h"
#include "session_rig.h"
#include "sim/host.h"
#include "sim/presets.h"
#include "sim/tours.h"
#include "sim/unit.h"
#include "tcp_server.h"

using namespace ptc;

namespace {

// A console on COM1, mapped to target.
struct Console {
    link::PortMap map;
    link::MappedPort port{map, nullptr};
    testing::RecordingView view;
    session::Session session{port, view};
    int sent = 0;
    int polls = 0;  // verified poll replies

    explicit Console(const QString& target) {
        QString error;
        map.applyOption(QStringLiteral("COM1=") + target, &error);
        QObject::connect(&session.core(), &console::ConsoleCore::txFrameText, [this] { ++sent; });
        session.core().AddPostFrameStep([this] {
            if (session.link().LastResponse == '1') ++polls;
        });
    }
};

std::unique_ptr<simserve::PtyServer> Plug(sim::SimHost& host, const QString& link) {
    auto pty = std::make_unique<simserve::PtyServer>(host);
    QString error;
    if (!pty->start(&error)) qFatal("%s", qPrintable(error));
    QFile::remove(link);
    if (!QFile::link(pty->devicePath(), link)) qFatal("cannot link %s", qPrintable(link));
    return pty;
}

}  // namespace

class ReplugTest : public QObject {
    Q_OBJECT
  private slots:
    void replugReopensAndKeepsThePages();
    void serverBackoffDoubles();
};

void ReplugTest::replugReopensAndKeepsThePages() {
    sim::SimHost host;
    for (std::uint8_t i = 0; i < 3; ++i) host.unit().tours().Append(0, {i, 5});
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("usb-Unit_FT232R-if00-port0"));
    auto pty = Plug(host, link);
    Console c(link);
    auto& s = c.session;
    QCOMPARE(s.StartConnection({1, 57600}), console::ConnectResult::Online);
    s.presets().Select(5);
    s.tours().Select(1);
    QSignalSpy status(&s.reconnect(), &console::Reconnect::statusText);
    QSignalSpy failures(&c.port, &link::SerialPort::failed);

    // Pulled: the device and its link vanish.
    pty.reset();
    QFile::remove(link);
    QTRY_VERIFY_WITH_TIMEOUT(!s.core().linkGood(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 1000);
    QCOMPARE(status.last().first().toString(),
             QStringLiteral("Reconnecting to %1\u2026").arg(link));

    // While it is away: nothing sent, one error, next to no processor time.
    QTest::qWait(300);                          // waits of the pages end first
    host.unit().presets().Find(5)->pan = 42.5;  // changed meanwhile
    const int sentBefore = c.sent;
    const double cpu0 = testing::CpuSeconds(RUSAGE_SELF);
    QElapsedTimer away;
    away.start();
    QTest::qWait(2000);
    const double share = (testing::CpuSeconds(RUSAGE_SELF) - cpu0) / (away.elapsed() / 1000.0);
    qInfo("processor while the device is away: %.2f %% of a core", 100 * share);
    // A spin or an error flood takes a whole core; the bound leaves room for
    // sanitizers and a loaded machine (the figure itself is in the note).
    QVERIFY2(share < 0.10, qPrintable(QString::number(share)));
    QCOMPARE(c.sent, sentBefore);
    QCOMPARE(failures.count(), 1);

    // Plugged in again: a new pseudo-terminal behind the same link.
    QSignalSpy back(&s.reconnect(), &console::Reconnect::reconnected);
    QElapsedTimer returned;
    qint64 firstReplyMs = -1;
    s.core().AddPostFrameStep([&] {
        if (firstReplyMs < 0 && s.link().LastResponse == '1') firstReplyMs = returned.elapsed();
    });
    returned.start();
    pty = Plug(host, link);
    QTRY_VERIFY_WITH_TIMEOUT(firstReplyMs >= 0, 3000);
    qInfo("first verified poll reply %lld ms after the device returned",
          static_cast<long long>(firstReplyMs));
    QVERIFY(firstReplyMs < 1500);  // a presence check, the open and one poll
    QVERIFY(s.core().linkGood());
    QCOMPARE(back.count(), 1);
    QVERIFY(status.last().first().toString().isEmpty());

    // The tables are read again in place; the selections stay.
    QTRY_VERIFY_WITH_TIMEOUT(s.presets().lines().at(5).find("42.50") != std::string::npos, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(s.tours().isCurrent() && s.tours().lines().size() == 3, 5000);
    QCOMPARE(s.presets().selected(), 5);
    QCOMPARE(s.tours().selected(), 1);
    const int after = c.polls;
    QTRY_VERIFY_WITH_TIMEOUT(c.polls >= after + 5, 2000);  // polling as before
}

// A device server that is gone is tried after 1 s, then 2 s, 4 s...; once it
// listens again the line comes back and the backoff starts over.
void ReplugTest::serverBackoffDoubles() {
    sim::SimHost host;
    auto server = std::make_unique<simserve::TcpServer>(host);
    QString error;
    QVERIFY2(server->listen(0, &error), qPrintable(error));
    const quint16 tcpPort = server->port();
    Console c(QStringLiteral("tcp:127.0.0.1:%1").arg(tcpPort));
    auto& s = c.session;
    QCOMPARE(s.StartConnection({1, 57600}), console::ConnectResult::Online);
    QSignalSpy status(&s.reconnect(), &console::Reconnect::statusText);

    server.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 1000);
    QVERIFY(status.last().first().toString().startsWith(QStringLiteral("Reconnecting to tcp:")));
    QCOMPARE(s.reconnect().backoffMs(), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(s.reconnect().backoffMs(), 2000, 1500);  // first try refused
    QTRY_COMPARE_WITH_TIMEOUT(s.reconnect().backoffMs(), 4000, 2500);  // second try refused

    server = std::make_unique<simserve::TcpServer>(host);
    QVERIFY2(server->listen(tcpPort, &error), qPrintable(error));
    const int polls = c.polls;
    QTRY_VERIFY_WITH_TIMEOUT(c.polls > polls, 6000);
    QCOMPARE(s.reconnect().backoffMs(), 1000);
    QVERIFY(s.core().linkGood());
}

QTEST_MAIN(ReplugTest)
#include "replug_test.moc"
