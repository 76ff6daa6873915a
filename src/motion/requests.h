// Motion requests sent while connecting.
#pragma once

#include <cstdint>

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::motion {

// Offsets: get (133).
void RequestOffsets(console::ConsoleCore& core);
// Soft limit n (0..3): get form, 129 with byte 1 = n | 0x80.
void RequestSoftLimit(console::ConsoleCore& core, std::uint8_t limit);

}  // namespace ptc::motion
