// Angle offsets: their replies, the requests that move the zero, and the
// re-alignment that rereads everything measured from the old zero.
#pragma once

#include <cstdint>
#include <functional>

#include "motion/angles.h"
#include "protocol/frame.h"

namespace ptc::console {
class ConsoleCore;
struct PositionState;
}  // namespace ptc::console

namespace ptc::motion {

class PresetTable;

struct Offsets {
    double pan = 0, tilt = 0;  // degrees
};

// Replies 128 and 130..133 all carry the offset record.
Offsets DecodeOffsets(const proto::FrameBuffer& rx);
bool IsOffsetCode(std::uint8_t code);

inline constexpr std::uint8_t kGetOffsets = 133;
enum class Realignment : std::uint8_t {
    SetOffsets = 128,        // SetCorBut
    AlignCenter = 130,       // AlignCenBut
    AlignCoordinates = 131,  // AlignCorBut
    ZeroOffsets = 132,       // ZeroOffBut
};

// The request of a re-alignment; only 128 and 131 carry the entered values.
Request RealignRequest(Realignment kind, const Offsets& entered);

// Shows or clears the busy state (tabs, cursor, captions); repaint included.
using ShowBusy = std::function<void(bool busy)>;

// Sends the request, awaits its reply, rereads the four soft limits and the
// presets, and asks the next status reply to adopt the position as the
// destination. A unit that stays silent ends the sequence early; the busy
// state is cleared either way. Returns whether it ran to the end.
bool Realign(console::ConsoleCore& core, const Request& request, PresetTable& presets,
             console::PositionState& position, const ShowBusy& showBusy);

}  // namespace ptc::motion
