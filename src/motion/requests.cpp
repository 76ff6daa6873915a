#include "motion/requests.h"

#include "console/console_core.h"

namespace ptc::motion {

void RequestOffsets(console::ConsoleCore& core) {
    core.SendRequest({133});
}

void RequestSoftLimit(console::ConsoleCore& core, std::uint8_t limit) {
    core.SendRequest({129, static_cast<std::uint8_t>(limit | 0x80)});
}

}  // namespace ptc::motion
