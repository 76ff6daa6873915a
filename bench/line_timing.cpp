// Measured run (not a test): connects the console window to the simulated
// unit through the in-process port and reports how long the connection
// sequence took against its frame count, and the poll period on the wire.
//   line_timing [seconds=20] [baud=57600]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "link/mapped_port.h"
#include "session/session.h"
#include "session/sim_wiring.h"
#include "sim/host.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    const int baud = argc > 2 ? std::atoi(argv[2]) : 57600;

    QTemporaryDir dir;
    ptc::sim::SimHost unit;
    ptc::link::PortMap map;
    map.setSimulateUnmapped(true);
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> pollStartsNs;  // when a poll went onto the line
    ptc::link::MappedPort port(map, ptc::session::SimulatedUnitFactory(unit));
    ptc::ui::MainWindow window(
        port, map, ptc::console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN"))));
    window.MenuBPS_Click(baud == 9600 ? 0 : 5);

    int frames = 0;
    // The in-process line is idle between frames, so a frame starts on the wire
    // the moment the console writes it.
    QObject::connect(&window.session().core(), &ptc::console::ConsoleCore::txFrameText,
                     [&](const QString& text) {
                         ++frames;
                         if (text.startsWith(QLatin1String("02 00 31 "))) {
                             pollStartsNs.push_back(clock.nsecsElapsed());
                         }
                     });
    QElapsedTimer connectClock;
    connectClock.start();
    window.StartBut_Click();
    const double connectMs = static_cast<double>(connectClock.elapsed());
    std::printf("connection sequence: %d frames in %.0f ms = %.3f x (frames x 100 ms)\n", frames,
                connectMs, connectMs / (frames * 100.0));

    pollStartsNs.clear();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();

    std::vector<double> periodsMs;
    for (std::size_t i = 1; i < pollStartsNs.size(); ++i) {
        periodsMs.push_back(static_cast<double>(pollStartsNs[i] - pollStartsNs[i - 1]) / 1e6);
    }
    if (periodsMs.empty()) return 1;
    std::sort(periodsMs.begin(), periodsMs.end());
    auto pct = [&](double p) {
        return periodsMs[std::min(
            periodsMs.size() - 1,
            static_cast<std::size_t>(p * static_cast<double>(periodsMs.size())))];
    };
    std::printf(
        "poll period over %zu polls at %d bit/s: median %.2f ms, p1 %.2f ms, p99 %.2f ms, "
        "min %.2f, max %.2f\n",
        periodsMs.size(), baud, pct(0.5), pct(0.01), pct(0.99), periodsMs.front(),
        periodsMs.back());
    return 0;
}
