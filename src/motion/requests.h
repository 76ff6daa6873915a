// Motion requests sent while connecting.
#pragma once

#include <cstdint>

#include "console/read_tracker.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::motion {

// Offsets: get (133).
void RequestOffsets(console::ConsoleCore& core);
// The reply to the read of soft limit n carries n in byte 1.
console::ReplyKey SoftLimitKey(std::uint8_t limit);
// Soft limit n (0..3): get form, 129 with byte 1 = n | 0x80.
void RequestSoftLimit(console::ConsoleCore& core, std::uint8_t limit);

}  // namespace ptc::motion
