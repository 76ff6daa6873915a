// The unit's serial side: assembles request frames from the line, passes
// those for this unit to the model and schedules the framed replies, with
// switches that make the line misbehave for tests and demonstrations.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "protocol/parser.h"
#include "sim/hostile.h"
#include "sim/types.h"

namespace ptc::sim {

class Unit;

struct FaultSwitches {
    bool silent = false;      // nothing leaves the unit (requests still act)
    Millis silentUntil = 0;   // as silent, for requests that arrive before this time
    int dropNext = 0;         // the next N replies are lost
    int corruptNext = 0;      // the next N replies carry a wrong checksum
    bool corruptAll = false;  // every reply carries a wrong checksum
    bool split = false;       // every reply leaves in two pieces
    Millis splitGap = 30;     // pause between the two pieces
    Millis extraDelay = 0;    // added before every reply
    Millis requestDelay = 0;  // added before every reply but a poll's
    int noiseBytes = 0;       // junk bytes before every reply
    HostileSwitches hostile;  // mangled replies (sim/hostile.h)
    bool flood = false;       // unsolicited poll replies at the line's full rate
};

struct EndpointCounters {
    int frames = 0;       // complete request frames seen
    int badChecksum = 0;  // of those, failed the checksum
    int notForUs = 0;     // of those, addressed to another unit
    int replies = 0;      // replies that left (or are scheduled to)
};

class Endpoint {
  public:
    explicit Endpoint(Unit& unit) : unit_(unit) {}

    // Bytes from the console arriving at now.
    void Receive(std::span<const std::uint8_t> bytes, Millis now);
    // Everything due to leave by now, in order.
    Bytes TakeOutput(Millis now);
    std::optional<Millis> NextOutputDue() const;

    FaultSwitches& faults() { return faults_; }
    const EndpointCounters& counters() const { return counters_; }
    // Time from a request's end byte to its reply, ms.
    void SetReplyLatency(Millis ms) { latency_ = ms; }
    // Bit rate of the line, for the flood's pace (10 bits a byte).
    void SetLineRate(int bitsPerSecond) { lineRate_ = bitsPerSecond; }

  private:
    void Answer(const proto::RequestFrame& frame, Millis now);
    void Schedule(const Bytes& wire, Millis due);
    void Enqueue(Bytes piece, Millis due);
    Bytes Noise(int count);
    std::optional<Millis> FloodDue() const;
    Bytes FloodReply();
    void Occupy(std::int64_t startUs, std::size_t bytes);

    Unit& unit_;
    proto::RequestAssembler assembler_;
    FaultSwitches faults_;
    EndpointCounters counters_;
    Millis latency_ = 3;
    struct Piece {
        Millis due;
        Bytes bytes;
    };
    // One line out: pieces leave in the order they were scheduled, due times never decrease.
    std::deque<Piece> queue_;
    std::uint32_t noiseState_ = 0x2545F491u;
    int lineRate_ = 57600;
    std::int64_t lineFreeUs_ = 0;              // when the last byte sent has left the wire
    std::optional<std::uint8_t> lastAddress_;  // the flood answers as if to the last request
    int floodCount_ = 0;
};

}  // namespace ptc::sim
