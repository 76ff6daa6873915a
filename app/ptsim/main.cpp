// ptsim: the simulated pan/tilt unit on a pseudo-terminal or a TCP port.
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>

#include "pty_server.h"
#include "sim/host.h"
#include "tcp_server.h"

namespace {

// The flush after each line lets a program reading through a pipe see every answer as soon as it
// is printed.
void Say(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Each line on standard input is a control line for the unit.
void WatchStandardInput(ptc::sim::SimHost& host, QObject* parent) {
    // The notifier belongs to parent, and the heap buffer of unfinished input is freed when the
    // notifier is destroyed.
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, parent);
    auto* pending = new QByteArray;
    QObject::connect(notifier, &QObject::destroyed, [pending] { delete pending; });
    QObject::connect(notifier, &QSocketNotifier::activated, [&host, notifier, pending] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        // End of input or a read error turns the notifier off, so a closed standard input does not
        // wake the loop again and again, while the servers keep running.
        if (n <= 0) {
            notifier->setEnabled(false);  // end of input: keep serving
            return;
        }
        pending->append(buf, n);
        qsizetype eol;
        // Only complete lines are handled. The bytes "ab\ncd" run "ab" and keep "cd" until a later
        // newline arrives.
        while ((eol = pending->indexOf('\n')) >= 0) {
            // Trimming drops a trailing carriage return and spaces, and blank lines are skipped
            // without an answer.
            const QString line = QString::fromUtf8(pending->left(eol)).trimmed();
            pending->remove(0, eol + 1);
            if (!line.isEmpty()) Say(host.control(line));
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ptsim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PTC_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated pan/tilt unit with two cameras.\n\nControl lines (from "
                       "--control or standard input):\n") +
        ptc::sim::SimHost::controlHelp());
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption ptyOpt(
        QStringLiteral("pty"),
        QStringLiteral("Serve on a new pseudo-terminal and print its path."));
    const QCommandLineOption tcpOpt(QStringLiteral("tcp"),
                                    QStringLiteral("Serve raw TCP on 127.0.0.1:<port>."),
                                    QStringLiteral("port"));
    const QCommandLineOption idOpt(QStringLiteral("id"), QStringLiteral("Unit ID, 0 to 99."),
                                   QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption controlOpt(
        QStringLiteral("control"), QStringLiteral("Apply a control line at start (repeatable)."),
        QStringLiteral("line"));
    parser.addOptions({ptyOpt, tcpOpt, idOpt, controlOpt});
    parser.process(app);

    // Usage errors exit with 2. Failures to open a pseudo-terminal or port exit with 1.
    if (!parser.isSet(ptyOpt) && !parser.isSet(tcpOpt)) {
        std::fputs("ptsim: choose --pty or --tcp PORT (see --help)\n", stderr);
        return 2;
    }

    ptc::sim::SimHost host;
    bool idOk = false;
    // A value that is not a number fails toInt, and the default "0" applies when --id is absent.
    const int id = parser.value(idOpt).toInt(&idOk);
    if (!idOk || id < 0 || id > 99) {
        std::fputs("ptsim: --id takes a number from 0 to 99\n", stderr);
        return 2;
    }
    // A non-zero ID goes through the same control line as standard input would send, and its
    // answer is printed.
    if (id != 0) Say(host.control(QStringLiteral("id %1").arg(id)));
    for (const QString& line : parser.values(controlOpt)) {
        const QString answer = host.control(line);
        Say(answer);
        // Control lines run in order, and the first answer starting with "error:" stops the
        // program before anything is served.
        if (answer.startsWith(QLatin1String("error:"))) return 2;
    }

    // Both servers are built even when only one is used. The unused one has no pseudo-terminal or
    // client, so the unit's output is dropped there.
    ptc::simserve::PtyServer pty(host);
    ptc::simserve::TcpServer tcp(host);
    QString error;
    if (parser.isSet(ptyOpt)) {
        if (!pty.start(&error)) {
            std::fprintf(stderr, "ptsim: %s\n", qPrintable(error));
            return 1;
        }
        Say(QStringLiteral("ptsim: unit on pseudo-terminal %1").arg(pty.devicePath()));
    }
    if (parser.isSet(tcpOpt)) {
        bool ok = false;
        const uint port = parser.value(tcpOpt).toUInt(&ok);
        // Port 0 lets the system choose a free port, and tcp.port() below prints the one it got.
        if (!ok || port > 65535 || !tcp.listen(static_cast<quint16>(port), &error)) {
            std::fprintf(stderr, "ptsim: cannot listen on port %s: %s\n",
                         qPrintable(parser.value(tcpOpt)), qPrintable(error));
            return 1;
        }
        Say(QStringLiteral("ptsim: unit on tcp:127.0.0.1:%1").arg(tcp.port()));
    }
    // Standard input is watched only once the servers are up.
    WatchStandardInput(host, &app);
    return app.exec();
}
