#include "setup/requests.h"

#include "console/console_core.h"

namespace ptc::setup {

void GetCenter(console::ConsoleCore& core) {
    core.SendRequest({144});
}
void GetSpeedsAndRamps(console::ConsoleCore& core) {
    core.SendRequest({146, 128, 0, 0, 0, 0, 0, 0, 0});
}
void GetPanStepRate(console::ConsoleCore& core) {
    core.SendRequest({161, 128, 0, 0, 0, 0});
}
void GetTiltStepRate(console::ConsoleCore& core) {
    core.SendRequest({162, 128, 0, 0, 0, 0});
}
void GetCurrentMaxSpeed(console::ConsoleCore& core) {
    core.SendRequest({156, 128, 0, 0});
}
void GetInitialMaxSpeed(console::ConsoleCore& core) {
    core.SendRequest({156, 192, 0, 0});
}
void GetCommTimeout(console::ConsoleCore& core) {
    core.SendRequest({150, 128});
}
void GetNormalReverse(console::ConsoleCore& core) {
    core.SendRequest({149, 128});
}
void GetHeaterMode(console::ConsoleCore& core) {
    core.SendRequest({151, 128});
}
void GetFirmwareRevision(console::ConsoleCore& core) {
    core.SendRequest({154});
}

void ReadSetup(console::ConsoleCore& core) {
    GetCenter(core);
    GetSpeedsAndRamps(core);
    GetPanStepRate(core);
    GetTiltStepRate(core);
    GetCurrentMaxSpeed(core);
    GetInitialMaxSpeed(core);
    GetCommTimeout(core);
    GetNormalReverse(core);
    GetHeaterMode(core);
    GetFirmwareRevision(core);
}

}  // namespace ptc::setup
