#include "video/requests.h"

#include <vector>

#include "console/console_core.h"
#include "video/osd_bytes.h"
#include "video/video_bytes.h"

namespace ptc::video {

bool GetVideoConfig(console::ConsoleCore& core) {
    return core.SendRead({kVideoCode, kGetByte, 0});
}
bool GetAngleDisplay(console::ConsoleCore& core) {
    return core.SendRead({kAngleDisplayCode, kGetByte});
}
bool GetNameDisplay(console::ConsoleCore& core) {
    return core.SendRead({kIdDisplayCode, kGetByte});
}
bool GetNameText(console::ConsoleCore& core) {
    // 117, get, then eleven spaces; built at its full size (GCC 12 misreads a resize at -O3).
    std::vector<std::uint8_t> req(13, 0x20);
    req[0] = kSiteNameCode;
    req[1] = kGetByte;
    return core.SendRead(req);
}

}  // namespace ptc::video
