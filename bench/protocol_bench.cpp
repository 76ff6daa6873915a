// Encode and parse throughput. A 57 600 bit/s line carries 5 760 bytes/s;
// parsing should be at least 10 000 times faster than that (above 60 MB/s).
#include <benchmark/benchmark.h>

#include "protocol/encoder.h"
#include "protocol/parser.h"

using namespace ptc::proto;

namespace {

// A poll reply at pan -10.00, tilt 45.00 with a few bytes that need escaping.
std::vector<std::uint8_t> StatusReplyBody() {
    return {0x31, 0x18, 0xFC, 0xFF, 0x94, 0x11, 0x00, 0x02,
            0x00, 0x20, 0x80, 0x06, 0x40, 0x1B, 0x00, 0x00};
}

void BM_EncodePoll(benchmark::State& state) {
    const std::vector<std::uint8_t> poll = {0x31, 0x90, 0x20, 0x00, 0x80, 0x80, 0x03, 0x80};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto f = BuildRequest(3, poll, SenderStyle::Poll);
        bytes += f.wire.size();
        benchmark::DoNotOptimize(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_EncodePoll);

void BM_ParseStatusReply(benchmark::State& state) {
    const auto frame = BuildReply(0, 0, StatusReplyBody());
    VectorByteSource src;
    FrameBuffer rx{};
    for (auto _ : state) {
        src.Reset(frame);
        auto r = ParseReply(src, rx, 0);
        if (!r.verified()) state.SkipWithError("status reply did not verify");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
    state.counters["frame_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(BM_ParseStatusReply);

}  // namespace
