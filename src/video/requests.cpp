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
    std::vector<std::uint8_t> req = {117, 128};
    req.resize(13, 0x20);
    core.SendRead(req);
}

}  // namespace ptc::video
