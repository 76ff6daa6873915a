// Ending the console while it waits: the process ends within a second, the
// unit gets the stop bit, and the port is free for the next console.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "link/device_port.h"
#include "pty_server.h"
#include "sim/endpoint.h"
#include "sim/host.h"
#include "sim/unit.h"

using namespace ptc;

class ExitTest : public QObject {
    Q_OBJECT
  private slots:
    void closingEndsTheConsole_data();
    void closingEndsTheConsole();
};

void ExitTest::closingEndsTheConsole_data() {
    QTest::addColumn<int>("frames");  // request frames the unit has seen before the close
    QTest::newRow("waiting for the first answer") << 1;
    QTest::newRow("reading the presets") << 20;
    QTest::newRow("reading the tour and the setup") << 45;
    QTest::newRow("online") << 90;
}

void ExitTest::closingEndsTheConsole() {
    QFETCH(int, frames);
    sim::SimHost host;
    simserve::PtyServer pty(host);
    QString error;
    QVERIFY2(pty.start(&error), qPrintable(error));
    // A running tour shows whether the stop bit arrived.
    host.unit().tours().Append(0, {1, 1});
    host.unit().tours().Append(0, {2, 1});
    QVERIFY(host.unit().Handle({0, {'7', 0}, true}, 0).has_value());
    QVERIFY(host.unit().tourRunning());

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess console;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    console.setProcessEnvironment(env);
    console.start(QStringLiteral(PTCONSOLE_BIN),
                  {QStringLiteral("--port"), QStringLiteral("COM1=") + pty.devicePath(),
                   QStringLiteral("--connect")});
    QVERIFY(console.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(host.endpoint().counters().frames >= frames, 15000);

    // SIGTERM closes the window, which is Exit.
    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(console.processId()), SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(console.state() == QProcess::NotRunning, 5000);
    qInfo("ended %lld ms after the signal", static_cast<long long>(clock.elapsed()));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(console.exitStatus(), QProcess::NormalExit);
    QCOMPARE(console.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!host.unit().tourRunning(), 1000);

    // The settings file is where the manual page says, whatever the organisation name.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("ptconsole/TAVIR.BIN"))));

    link::DevicePort next(pty.devicePath());
    QVERIFY2(next.open() > 0, qPrintable(next.lastError()));
}

QTEST_MAIN(ExitTest)
#include "exit_test.moc"
