#include "sim/endpoint.h"

#include <algorithm>

#include "protocol/encoder.h"
#include "protocol/frame.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// A wrong seed gives a checksum that fails however the body looks.
constexpr std::uint8_t kCorruption = 0x5A;

constexpr std::uint8_t kPollCode = '1';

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
    Bytes wire = proto::BuildReply(unit_.setup().id, seed, reply->body);
    const Bytes noise = Noise(faults_.noiseBytes);
    wire.insert(wire.begin(), noise.begin(), noise.end());
    ++counters_.replies;
    const bool poll = !frame.body.empty() && frame.body[0] == kPollCode;
    const Millis held = faults_.extraDelay + (poll ? 0 : faults_.requestDelay);
    Schedule(wire, now + latency_ + reply->delay + held);
}

void Endpoint::Schedule(const Bytes& wire, Millis due) {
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
    while (!queue_.empty() && queue_.front().due <= now) {
        const Bytes& piece = queue_.front().bytes;
        out.insert(out.end(), piece.begin(), piece.end());
        queue_.pop_front();
    }
    return out;
}

std::optional<Millis> Endpoint::NextOutputDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front().due;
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
