// One status reply end to end through the window: parse, decode, dispatch,
// gauge and lamps, widget updates (painting left out: nothing is shown).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "console/settings_file.h"
#include "link/feed_port.h"
#include "link/port_map.h"
#include "protocol/encoder.h"
#include "ui/main_window.h"

namespace {

using ptc::link::FeedPort;

std::vector<std::uint8_t> StatusReply(int i) {
    // Pan and tilt change every time so every readout really updates.
    const std::uint8_t lo = static_cast<std::uint8_t>(i);
    return ptc::proto::BuildReply(
        0, 0,
        std::vector<std::uint8_t>{0x31, lo, 0x10, 0x00, lo, 0x05, 0x00, 0x00, 0x00, 0x08, lo, 20,
                                  30, 40, 0, 0});
}

void BM_StatusReplyThroughWindow(benchmark::State& state) {
    QTemporaryDir dir;
    FeedPort port;
    ptc::link::PortMap map;
    ptc::ui::MainWindow window(
        port, map, ptc::console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN"))));
    std::vector<std::vector<std::uint8_t>> replies;
    for (int i = 0; i < 256; ++i) replies.push_back(StatusReply(i));
    std::size_t i = 0;
    for (auto _ : state) port.feed(replies[i++ & 255]);
}
BENCHMARK(BM_StatusReplyThroughWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
