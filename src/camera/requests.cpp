/*
 * Builds the camera read requests, each with 128 as its second byte, and passes them to SendRead.
 * The pass-through send goes through SendRequest with the frame PassThroughRequest builds.
 */
#include "camera/requests.h"

#include "camera/pass_through.h"
#include "console/console_core.h"

namespace ptc::camera {

void GetCameraLine(console::ConsoleCore& core) {
    core.SendRead({96, 128, 0});
}
void GetCameraTimeout(console::ConsoleCore& core) {
    core.SendRead({101, 128, 0});
}
void GetLens(console::ConsoleCore& core, const LensConfig& lens) {
    core.SendRead({97, 128, lens.ZoomMin[0], lens.FocusMin[0], lens.LensFlags[1], lens.ZoomMin[1],
                   lens.FocusMin[1]});
}
void GetAuxOutputs(console::ConsoleCore& core) {
    core.SendRead({102, 128});
}

bool SendPassThrough(console::ConsoleCore& core, int cam, const std::vector<std::uint8_t>& bytes,
                     bool cr) {
    return core.SendRequest(PassThroughRequest(cam, bytes, cr));
}

}  // namespace ptc::camera
