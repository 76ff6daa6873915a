// The cost of showing a moving unit: changing status replies through the
// whole window, painting included (offscreen, a real raster paint into the
// window's backing-store image), with heap allocations counted per frame.
//   paint_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <new>

#include "console/settings_file.h"
#include "link/feed_port.h"
#include "link/port_map.h"
#include "protocol/encoder.h"
#include "ui/main_window.h"
#include "ui/status_coalescer.h"
#include "ui/widgets/gauge.h"
#include "ui/widgets/gauge_painter.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Every heap allocation of the process is counted.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using ptc::link::FeedPort;

// A poll reply whose pan and tilt move by 1.37 degrees a time, as a unit
// sweeping at about 14 degrees a second shows at ten replies a second.
std::vector<std::uint8_t> MovingReply(int i) {
    const int pan = (i * 137) % 34000 - 17000;
    const int tilt = (i * 61) % 16000 - 8000;
    std::vector<std::uint8_t> body{0x31};
    for (int v : {pan, tilt}) {
        for (int b = 0; b < 3; ++b) body.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
    body.insert(body.end(), {0x00, 0x00, 0x40, 20, 30, 40, 50, 0, 0});
    return ptc::proto::BuildReply(0, 0, body);
}

struct Window {
    QTemporaryDir dir;
    FeedPort port;
    ptc::link::PortMap map;
    ptc::ui::MainWindow window{
        port, map, ptc::console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN")))};
    std::vector<std::vector<std::uint8_t>> replies;
    int next = 0;

    Window() {
        for (int i = 0; i < 512; ++i) replies.push_back(MovingReply(i));
        window.show();
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    void Feed() { port.feed(replies[static_cast<std::size_t>(next++ % 512)]); }
};

// Apart, so a profiler can be told to look at frames only
// (valgrind --tool=callgrind --toggle-collect='*ShowOneFrame*').
[[gnu::noinline]] void ShowOneFrame(Window& w) {
    w.Feed();
    QApplication::processEvents();
}

// One changed frame as the operator sees it at ten replies a second: the reply
// arrives, every changed display repaints into the backing store.
void BM_ChangedFrameThroughWindow(benchmark::State& state) {
    Window w;
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Past the display interval, so the frame is shown at once, as at 10 Hz.
        QThread::msleep(static_cast<unsigned long>(ptc::ui::kDisplayInterval.count() + 2));
        const long before = gAllocations.load();
        state.ResumeTiming();
        ShowOneFrame(w);
        allocations += gAllocations.load() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChangedFrameThroughWindow)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->MeasureProcessCPUTime();

// A flood: replies back to back, events processed after each; the displays
// follow at their own rate, so this is the cost of one reply in a flood.
void BM_FloodReplyThroughWindow(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        w.Feed();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FloodReplyThroughWindow)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The gauge alone: a frame with both needles and bands moving, painted into an image.
void BM_GaugeFrame(benchmark::State& state) {
    const qreal ratio = static_cast<qreal>(state.range(0));
    ptc::ui::Gauge gauge;
    gauge.resize(340, 340);
    QImage image(gauge.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    ptc::ui::GaugeCache cache;
    cache.paintFrame(gauge, painter, gauge.rect());  // the dial is drawn once
    const QColor band(0x40, 0x90, 0xFF, 0x90);
    int i = 0;
    long allocations = 0;
    for (auto _ : state) {
        ++i;
        const long before = gAllocations.load();
        gauge.setNeedle(ptc::ui::Gauge::NeedleId::CurrentPan, i % 300 - 150);
        gauge.setNeedle(ptc::ui::Gauge::NeedleId::CurrentTilt, i % 150 - 75);
        gauge.setBand(ptc::ui::Gauge::BandId::Pan, i % 300 - 150, 160, band);
        gauge.setBand(ptc::ui::Gauge::BandId::Tilt, i % 150 - 75, 80, band);
        cache.paintFrame(gauge, painter, gauge.rect());
        allocations += gAllocations.load() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GaugeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The gauge as a moving unit repaints it: a needle and the band end beside it
// dirty a few touching rectangles, painted through the widget's own path.
void BM_GaugeMovingRegion(benchmark::State& state) {
    ptc::ui::Gauge gauge;
    gauge.resize(340, 340);
    QImage image(gauge.size(), QImage::Format_RGB32);
    ptc::ui::GaugeCache cache;
    {
        QPainter whole(&image);
        cache.paintFrame(gauge, whole, gauge.rect());
    }
    // Where the needle and the band end are, split as a window system would,
    // and clipped there as a widget's paint event is.
    const QRegion region = QRegion(200, 20, 90, 60) + QRegion(250, 60, 60, 50);
    image.paintEngine()->setSystemClip(region);
    QPainter painter(&image);
    const QColor band(0x40, 0x90, 0xFF, 0x90);
    int i = 0;
    long allocations = 0;
    for (auto _ : state) {
        ++i;
        const int pan = i % 40 + 20;
        gauge.setNeedle(ptc::ui::Gauge::NeedleId::CurrentPan, pan);
        gauge.setBand(ptc::ui::Gauge::BandId::Pan, pan, 120, band);
        const long before = gAllocations.load();
        cache.paintRegion(gauge, painter, region);
        allocations += gAllocations.load() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GaugeMovingRegion)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
