#include "setup/requests.h"

#include "console/console_core.h"

namespace ptc::setup {

void GetCenter(console::ConsoleCore& core) {
    core.SendRead({144});
}
void GetSpeedsAndRamps(console::ConsoleCore& core) {
    core.SendRead({146, 128, 0, 0, 0, 0, 0, 0, 0});
}
void GetPanStepRate(console::ConsoleCore& core) {
    core.SendRead({161, 128, 0, 0, 0, 0});
}
void GetTiltStepRate(console::ConsoleCore& core) {
    core.SendRead({162, 128, 0, 0, 0, 0});
}
void GetCurrentMaxSpeed(console::ConsoleCore& core) {
    // The flag byte of the reply tells current (bit 6 clear) from power-up values.
    core.SendRead({156, 128, 0, 0}, console::ReplyKey::Code(156).Byte1(0, 0x40));
}
void GetInitialMaxSpeed(console::ConsoleCore& core) {
    core.SendRead({156, 192, 0, 0}, console::ReplyKey::Code(156).Byte1(0x40, 0x40));
}
void GetCommTimeout(console::ConsoleCore& core) {
    core.SendRead({150, 128});
}
void GetNormalReverse(console::ConsoleCore& core) {
    core.SendRead({149, 128});
}
void GetHeaterMode(console::ConsoleCore& core) {
    core.SendRead({151, 128});
}
void GetFirmwareRevision(console::ConsoleCore& core) {
    core.SendRead({154});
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
