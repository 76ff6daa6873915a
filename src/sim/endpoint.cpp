#include "sim/endpoint.h"

#include <algorithm>

#include "protocol/encoder.h"
#include "protocol/frame.h"
#include "sim/angles.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// A wrong seed gives a checksum that fails however the body looks.
constexpr std::uint8_t kCorruption = 0x5A;

constexpr std::uint8_t kPollCode = '1';

// A flood that fell behind (a late timer) sends at most this much backlog at once.
constexpr Millis kFloodBacklog = 20;
// The flood's sweep: a triangle of this many replies each way, in steps of 0.05 degrees.
constexpr int kSweepSteps = 360;
constexpr double kSweepStep = 0.05;

}  // namespace

void Endpoint::Receive(std::span<const std::uint8_t> bytes, Millis now) {
    for (std::uint8_t b : bytes) {
        if (auto frame = assembler_.Feed(b)) Answer(*frame, now);
    }
}

void Endpoint::Answer(const proto::RequestFrame& frame, Millis now) {
    ++counters_.frames;
    if (!frame.checksumOk) {
        ++counters_.badChecksum;
        return;
    }
    if (!unit_.Accepts(frame.address)) {
        ++counters_.notForUs;
        return;
    }
    lastAddress_ = frame.address;
    const std::optional<Reply> reply = unit_.Handle(frame, now);
    if (!reply) return;
    if (faults_.silent || now < faults_.silentUntil) return;
    if (faults_.dropNext > 0) {
        --faults_.dropNext;
        return;
    }
    std::uint8_t seed = frame.address;
    if (faults_.corruptAll || faults_.corruptNext > 0) {
        if (faults_.corruptNext > 0) --faults_.corruptNext;
        seed ^= kCorruption;
    }
    // The identity is the ID after the request, so a new ID answers as itself.
    HostileSwitches& h = faults_.hostile;
    Bytes wire = proto::BuildReply(h.identity.value_or(unit_.setup().id), seed,
                                   h.any() ? MangleBody(h, reply->body) : reply->body);
    const Bytes noise = Noise(faults_.noiseBytes);
    wire.insert(wire.begin(), noise.begin(), noise.end());
    ++counters_.replies;
    const bool poll = !frame.body.empty() && frame.body[0] == kPollCode;
    const Millis held = faults_.extraDelay + (poll ? 0 : faults_.requestDelay);
    Schedule(wire, now + latency_ + reply->delay + held);
}

void Endpoint::Schedule(const Bytes& wire, Millis due) {
    if (faults_.hostile.any()) {
        bool first = true;
        for (Bytes& piece : MangleWire(faults_.hostile, wire)) {
            Enqueue(std::move(piece), first ? due : queue_.back().due + PieceGap(faults_.hostile));
            first = false;
        }
        return;
    }
    if (!faults_.split || wire.size() < 2) {
        Enqueue(wire, due);
        return;
    }
    const auto half = static_cast<std::ptrdiff_t>(wire.size() / 2);
    Enqueue(Bytes(wire.begin(), wire.begin() + half), due);
    // The gap follows the first half as it actually leaves, which may be later than asked.
    Enqueue(Bytes(wire.begin() + half, wire.end()), queue_.back().due + faults_.splitGap);
}

void Endpoint::Enqueue(Bytes piece, Millis due) {
    // A serial line sends in order: a piece waits for everything scheduled before it.
    if (!queue_.empty()) due = std::max(due, queue_.back().due);
    queue_.push_back({due, std::move(piece)});
}

Bytes Endpoint::TakeOutput(Millis now) {
    Bytes out;
    if (faults_.flood) lineFreeUs_ = std::max(lineFreeUs_, (now - kFloodBacklog) * 1000);
    for (;;) {
        const bool queued = !queue_.empty() && queue_.front().due <= now;
        const std::optional<Millis> flood = FloodDue();
        if (flood && *flood <= now && (!queued || *flood < queue_.front().due)) {
            const Bytes reply = FloodReply();
            Occupy(lineFreeUs_, reply.size());
            out.insert(out.end(), reply.begin(), reply.end());
            continue;
        }
        if (!queued) break;
        const Piece& piece = queue_.front();
        Occupy(piece.due * 1000, piece.bytes.size());
        out.insert(out.end(), piece.bytes.begin(), piece.bytes.end());
        queue_.pop_front();
    }
    return out;
}

std::optional<Millis> Endpoint::NextOutputDue() const {
    std::optional<Millis> due = FloodDue();
    if (!queue_.empty() && (!due || queue_.front().due < *due)) due = queue_.front().due;
    return due;
}

void Endpoint::Occupy(std::int64_t startUs, std::size_t bytes) {
    const std::int64_t byteUs = 10'000'000 / std::max(lineRate_, 1);
    lineFreeUs_ = std::max(lineFreeUs_, startUs) + static_cast<std::int64_t>(bytes) * byteUs;
}

std::optional<Millis> Endpoint::FloodDue() const {
    if (!faults_.flood) return std::nullopt;
    return (lineFreeUs_ + 999) / 1000;
}

Bytes Endpoint::FloodReply() {
    // A poll reply nobody asked for, its position sweeping so every one differs.
    const int phase = floodCount_++ % (2 * kSweepSteps);
    const int tri = phase < kSweepSteps ? phase : 2 * kSweepSteps - phase;
    const double sweep = (tri - kSweepSteps / 2) * kSweepStep;
    Bytes body{kPollCode};
    Put24(body, Hundredths(unit_.ReportedPan() + sweep));
    Put24(body, Hundredths(unit_.ReportedTilt() + sweep / 2));
    for (std::uint8_t b : unit_.StatusBytes(false)) body.push_back(b);
    for (int i = 0; i < 4; ++i) body.push_back(unit_.LensPosition(i / 2, static_cast<Lens>(i % 2)));
    body.push_back(0);  // no camera bytes
    body.push_back(0);
    const std::uint8_t seed = lastAddress_.value_or(unit_.setup().id);
    return proto::BuildReply(unit_.setup().id, seed, body);
}

Bytes Endpoint::Noise(int count) {
    Bytes out;
    while (static_cast<int>(out.size()) < count) {
        // xorshift: cheap, repeatable junk that never holds a frame byte.
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        const auto b = static_cast<std::uint8_t>(noiseState_);
        if (!proto::NeedsStuffing(b)) out.push_back(b);
    }
    return out;
}

}  // namespace ptc::sim
