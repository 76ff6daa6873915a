/*
 * Queues connect-time reads: the offsets, and one soft limit with a key that matches its reply.
 */
#include "motion/requests.h"

#include "console/console_core.h"

namespace ptc::motion {

void RequestOffsets(console::ConsoleCore& core) {
    core.SendRead({133});
}

console::ReplyKey SoftLimitKey(std::uint8_t limit) {
    return console::ReplyKey::Code(129).Byte1(limit);
}

void RequestSoftLimit(console::ConsoleCore& core, std::uint8_t limit) {
    // Byte 1 goes out with bit 7 set, while the key expects the plain index.
    core.SendRead({129, static_cast<std::uint8_t>(limit | 0x80)}, SoftLimitKey(limit));
}

}  // namespace ptc::motion
