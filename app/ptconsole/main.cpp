// ptconsole: operator console for the dual-camera pan/tilt unit.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTimer>
#include <cstdio>

#include "link/mapped_port.h"
#include "quit_signals.h"
#include "session/sim_wiring.h"
#include "sim/host.h"
#include "ui/main_window.h"

namespace {

// The installed icon, built in: rendered at the usual sizes so no image plugin is needed.
QIcon AppIcon() {
    QSvgRenderer svg(QStringLiteral(":/icons/ptconsole.svg"));
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("ptconsole"));
    QApplication::setOrganizationDomain(QStringLiteral("ptconsole.org"));
    QApplication::setApplicationName(QStringLiteral("ptconsole"));
    QApplication::setApplicationVersion(QStringLiteral(PTC_VERSION));
    // The desktop entry's name: desktops take the window's name and icon from it.
    QGuiApplication::setDesktopFileName(QStringLiteral(PTC_APP_ID));
    QApplication::setWindowIcon(AppIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Dual Camera Remote Control Emulator"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOpt(
        QStringLiteral("port"),
        QStringLiteral("Map a port: COMn=DEVICE, COMn=tcp:HOST:PORT or COMn=sim (repeatable)."),
        QStringLiteral("mapping"));
    const QCommandLineOption simOpt(
        QStringLiteral("simulate"),
        QStringLiteral("Serve every port without a mapping from the built-in simulated unit."));
    const QCommandLineOption connectOpt(QStringLiteral("connect"),
                                        QStringLiteral("Press Start once the window is shown."));
    parser.addOptions({portOpt, simOpt, connectOpt});
    parser.process(app);

    ptc::link::PortMap map;
    for (const QString& mapping : parser.values(portOpt)) {
        QString error;
        if (!map.applyOption(mapping, &error)) {
            std::fprintf(stderr, "ptconsole: %s\n", qPrintable(error));
            return 2;
        }
    }
    map.setSimulateUnmapped(parser.isSet(simOpt));

    // Made on first use, so a console on real ports carries no unit at all.
    std::unique_ptr<ptc::sim::SimHost> unit;
    ptc::link::MappedPort port(map, [&unit]() -> std::unique_ptr<ptc::link::SerialPort> {
        if (!unit) unit = std::make_unique<ptc::sim::SimHost>();
        return ptc::session::WireToUnit(*unit);
    });

    ptc::ui::MainWindow window(port, map, ptc::console::SettingsFile());
    window.show();
    // A signal is the window being closed: Exit, whatever is waiting.
    QuitSignals quitSignals([&window] { window.close(); });
    if (parser.isSet(connectOpt)) {
        QTimer::singleShot(0, &window, &ptc::ui::MainWindow::StartBut_Click);
    }
    return app.exec();
}
