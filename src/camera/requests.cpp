#include "camera/requests.h"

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

}  // namespace ptc::camera
