#include "sim/endpoint.h"

#include "protocol/encoder.h"
#include "protocol/frame.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// A wrong seed gives a checksum that fails however the body looks.
constexpr std::uint8_t kCorruption = 0x5A;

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
    const std::optional<Reply> reply = unit_.Handle(frame, now);
    if (!reply) return;
    if (faults_.silent) return;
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
    Bytes wire = proto::BuildReply(unit_.setup().id, seed, reply->body);
    const Bytes noise = Noise(faults_.noiseBytes);
    wire.insert(wire.begin(), noise.begin(), noise.end());
    ++counters_.replies;
    Schedule(wire, now + latency_ + reply->delay + faults_.extraDelay);
}

void Endpoint::Schedule(const Bytes& wire, Millis due) {
    if (!faults_.split || wire.size() < 2) {
        queue_.emplace(due, wire);
        return;
    }
    const auto half = static_cast<std::ptrdiff_t>(wire.size() / 2);
    queue_.emplace(due, Bytes(wire.begin(), wire.begin() + half));
    queue_.emplace(due + faults_.splitGap, Bytes(wire.begin() + half, wire.end()));
}

Bytes Endpoint::TakeOutput(Millis now) {
    Bytes out;
    while (!queue_.empty() && queue_.begin()->first <= now) {
        const Bytes& piece = queue_.begin()->second;
        out.insert(out.end(), piece.begin(), piece.end());
        queue_.erase(queue_.begin());
    }
    return out;
}

std::optional<Millis> Endpoint::NextOutputDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first;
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
