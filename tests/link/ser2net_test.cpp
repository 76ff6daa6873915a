// The console on a real serial device server: Debian's ser2net serving the
// simulated unit's pseudo-terminal on a loopback port, restarted while the
// console is online.
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include "../session/session_rig.h"
#include "console/reconnect.h"
#include "link/mapped_port.h"
#include "pty_server.h"
#include "sim/host.h"

using namespace ptc;

namespace {

quint16 FreePort() {
    // Listening on port 0 makes the system pick a free port; the port is released when the probe
    // is destroyed on return, so ser2net can then bind it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Whether something listens on the loopback port (read from the kernel, so
// the check itself opens no connection the server would serve).
bool Listening(quint16 port) {
    QFile tcp(QStringLiteral("/proc/net/tcp"));
    // If the file cannot be opened, this reports nothing listening, so start() waits its full five
    // seconds and then fails.
    if (!tcp.open(QIODevice::ReadOnly)) return false;
    // Lines in the file give the local port in upper-case hex padded to four digits after a colon;
    // port 8080, for example, becomes ":1F90".
    const QByteArray local =
        QByteArray(":") + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : tcp.readAll().split('\n')) {
        // simplified() collapses runs of whitespace, so f[1] is the local address and f[3] is the
        // state field, where 0A means listening.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 3 && f[1].endsWith(local) && f[3] == "0A") return true;
    }
    return false;
}

// Runs ser2net as a child process with a given config file; the destructor stops it, so a failed
// test never leaves it running.
class Ser2net {
  public:
    Ser2net(const QString& exe, const QString& config) : exe_(exe), config_(config) {}
    ~Ser2net() { stop(); }
    bool start(quint16 port) {
        process_.start(exe_, {QStringLiteral("-c"), config_, QStringLiteral("-n"),
                              QStringLiteral("-d"), QStringLiteral("-u")});
        // Waits up to five seconds for the process to start.
        if (!process_.waitForStarted(5000)) return false;
        QElapsedTimer t;
        // qWait keeps the event loop running while the loop polls every 20 ms, for up to five
        // seconds, until the port is listening.
        t.start();
        while (!Listening(port) && t.elapsed() < 5000) QTest::qWait(20);
        // Checked again after the loop, so a timeout returns false instead of being taken as
        // success.
        return Listening(port);
    }
    void stop() {
        // Asks the process to terminate and kills it if it has not finished within five seconds;
        // the last wait gives the killed process up to a second to be reaped.
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(1000);
    }
    // Returns whatever output the process has buffered so far; the test uses it as the failure
    // message when start() fails.
    QByteArray log() { return process_.readAll(); }

  private:
    QString exe_, config_;
    QProcess process_;
};

}  // namespace

class Ser2netTest : public QObject {
    Q_OBJECT
  private slots:
    void onlineThroughSer2netAndBackAfterRestart();
};

void Ser2netTest::onlineThroughSer2netAndBackAfterRestart() {
    QString exe = QStandardPaths::findExecutable(QStringLiteral("ser2net"));
    if (exe.isEmpty()) {
        exe = QStandardPaths::findExecutable(
            QStringLiteral("ser2net"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    }
    // The test is skipped, not failed, when ser2net is missing from PATH, /usr/sbin and
    // /usr/local/sbin.
    if (exe.isEmpty()) QSKIP("ser2net is not installed");

    sim::SimHost host;
    simserve::PtyServer pty(host);
    QString error;
    QVERIFY2(pty.start(&error), qPrintable(error));
    const quint16 tcpPort = FreePort();
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("ser2net.yaml"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // ser2net is told to accept TCP on the loopback port and connect to the pseudo-terminal at
    // 57600 baud with 8N1, the same rate StartConnection asks for below; kickolduser lets a new
    // client replace an old one.
    file.write(QStringLiteral("%YAML 1.1\n---\n"
                              "connection: &unit\n"
                              "  accepter: tcp,127.0.0.1,%1\n"
                              "  connector: serialdev,%2,57600n81,local\n"
                              "  options:\n"
                              "    kickolduser: true\n")
                   .arg(tcpPort)
                   .arg(pty.devicePath())
                   .toUtf8());
    file.close();
    Ser2net server(exe, config);
    QVERIFY2(server.start(tcpPort), server.log().constData());

    link::PortMap map;
    // The console's COM1 name is mapped to the TCP endpoint, so the session opens ser2net instead
    // of a local device.
    QVERIFY(map.applyOption(QStringLiteral("COM1=tcp:127.0.0.1:%1").arg(tcpPort), &error));
    link::MappedPort port(map, nullptr);
    testing::RecordingView view;
    session::Session s(port, view);
    int polls = 0;
    // Counts each processed frame whose last response is '1'; the first check needs at least one
    // before going on.
    s.core().AddPostFrameStep([&] { polls += s.link().LastResponse == '1' ? 1 : 0; });
    QCOMPARE(s.StartConnection({1, 57600}), console::ConnectResult::Online);
    QVERIFY(view.warnings.isEmpty());
    QVERIFY(polls > 0);

    // Restarted while online: the connection drops, the console comes back by itself.
    QSignalSpy back(&s.reconnect(), &console::Reconnect::reconnected);
    // The spy is attached before the stop, so a reconnected signal cannot arrive before it is
    // watched.
    server.stop();
    // The test waits until the core has noticed the drop, so the restart cannot happen before the
    // connection is seen as lost.
    QTRY_VERIFY_WITH_TIMEOUT(!s.core().linkGood(), 2000);
    QVERIFY2(server.start(tcpPort), server.log().constData());
    QElapsedTimer returned;
    qint64 firstReplyMs = -1;
    // A second step records the elapsed time at the first '1' reply after the restart; the timer
    // is started just below, before the event loop runs again.
    s.core().AddPostFrameStep([&] {
        if (firstReplyMs < 0 && s.link().LastResponse == '1') firstReplyMs = returned.elapsed();
    });
    returned.start();
    // Both must hold within eight seconds: a '1' reply has arrived and exactly one reconnected
    // signal was emitted.
    QTRY_VERIFY_WITH_TIMEOUT(firstReplyMs >= 0 && back.count() == 1, 8000);
    qInfo("first verified poll reply through ser2net %lld ms after it listened again",
          static_cast<long long>(firstReplyMs));
    const int before = polls;
    // More than five further '1' replies must arrive within fifteen seconds.
    QTRY_VERIFY_WITH_TIMEOUT(polls > before + 5, 15000);  // after the tables are read again
    QVERIFY(s.core().linkGood());
    // Exits through the core before the local server, port and session are destroyed.
    s.core().Exit();
}

// Supplies main() for this QtTest object; the moc include below provides its meta-object code.
QTEST_MAIN(Ser2netTest)
#include "ser2net_test.moc"
