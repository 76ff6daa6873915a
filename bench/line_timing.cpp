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

#include "link/inprocess_port.h"
#include "link/mapped_port.h"
#include "session/session.h"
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
    std::vector<qint64> pollStartsNs;  // when a poll's first byte reached the unit
    ptc::link::MappedPort port(map, [&] {
        auto p = std::make_unique<ptc::link::InProcessPort>();
        QObject::connect(p.get(), &ptc::link::InProcessPort::toPeer, &unit,
                         [&](const QByteArray& bytes) {
                             // STX then address 0 then '1': a poll begins in this chunk.
                             const qsizetype at = bytes.indexOf(QByteArray("\x02\x00\x31", 3));
                             if (at >= 0) pollStartsNs.push_back(clock.nsecsElapsed());
                             unit.receive(bytes);
                         });
        QObject::connect(&unit, &ptc::sim::SimHost::transmit, p.get(),
                         &ptc::link::InProcessPort::fromPeer);
        return p;
    });
    ptc::ui::MainWindow window(
        port, map, ptc::console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN"))));
    window.MenuBPS_Click(baud == 9600 ? 0 : 5);

    int frames = 0;
    QObject::connect(&window.session().core(), &ptc::console::ConsoleCore::txFrameText,
                     [&frames] { ++frames; });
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
