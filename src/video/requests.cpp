#include "video/requests.h"

#include <vector>

#include "console/console_core.h"

namespace ptc::video {

void GetVideoConfig(console::ConsoleCore& core) {
    core.SendRead({100, 128, 0});
}
void GetAngleDisplay(console::ConsoleCore& core) {
    core.SendRead({112, 128});
}
void GetNameDisplay(console::ConsoleCore& core) {
    core.SendRead({113, 128});
}
void GetNameText(console::ConsoleCore& core) {
    // 117, get, then eleven spaces; built at its full size (GCC 12 misreads a resize at -O3).
    std::vector<std::uint8_t> req(13, 0x20);
    req[0] = 117;
    req[1] = 128;
    core.SendRead(req);
}

}  // namespace ptc::video
