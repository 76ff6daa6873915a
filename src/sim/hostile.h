// Replies mangled the way a bad line, a faulty unit or a crowded bus mangles
// them, for tests of the console's receive path. No Qt, no clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/types.h"

namespace ptc::sim {

struct HostileSwitches {
    int garbage = 0;  // random bytes of any value (frame bytes too) before each reply
    int unended = 0;  // each reply replaced by this many bytes without an end byte
    // One reply in three padded far past what RxBuf holds: every one would
    // need twice the poll interval on the line, and the line would back up.
    bool oversize = false;
    int replies = 0;
    bool trickle = false;  // each reply leaves one byte at a time
    enum class Double { Off, Whole, Half };
    Double doubled = Double::Off;  // a copy of the reply (or its first half) in the same chunk
    int cameraCount = -1;          // poll replies claim this many bytes per camera
    bool cameraLong = false;       // ... and carry more than they claim (else fewer)
    std::optional<std::uint8_t> identity;  // replies carry another unit's identity
    std::uint32_t rng = 0x9E3779B9u;

    bool any() const {
        return garbage || unended || oversize || trickle || doubled != Double::Off ||
               cameraCount >= 0 || identity;
    }
};

// The reply's code and payload as the faults reshape them.
Bytes MangleBody(HostileSwitches& h, Bytes body);
// The reply's wire bytes as the faults cut and pad them: pieces that leave
// apart, in order.
std::vector<Bytes> MangleWire(HostileSwitches& h, const Bytes& wire);
// The pause between those pieces: a byte's worth for a trickle, else a
// chunk gap of a USB adapter.
inline Millis PieceGap(const HostileSwitches& h) {
    return h.trickle ? 1 : 20;
}

// "fault garbage N", "fault double whole|half|off", ...: the words after
// "fault". Nothing when the switch is not one of these.
std::optional<std::string> SetHostile(HostileSwitches& h, const std::vector<std::string>& words);
std::string HostileHelp();

}  // namespace ptc::sim
