/*
 * Builds the setup request frames and hands them to the console core. Reads go through SendRead
 * and return nothing. Set and unit-ID requests go through SendRequest and report whether the frame
 * went out. Set values come from SetupState, so what is sent is what Set left after clamping.
 */
#include "setup/requests.h"

#include "console/console_core.h"
#include "protocol/frame.h"
#include "setup/setup_state.h"

namespace ptc::setup {
namespace {

// Keeps only the low eight bits, so 300 would go out as 44.
std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(v);
}
// Low and High split a 16-bit value, so 10000 goes out as 0x10, 0x27.
std::uint8_t Low(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}
std::uint8_t High(int v) {
    return static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// The frame is the code, then 0, then the minimum and maximum, each low byte first. The matching
// Get requests carry 128 in the second byte.
bool SetStepRate(console::ConsoleCore& core, std::uint8_t code, int min, int max) {
    return core.SendRequest({code, 0, Low(min), High(min), Low(max), High(max)});
}

bool Broadcast(console::ConsoleCore& core, std::initializer_list<std::uint8_t> request) {
    // SendFrame takes the override before it waits for the line, so nothing
    // sent meanwhile can use it.
    core.state().AddressOverride = 0;
    const bool sent = core.SendRequest(request);
    core.state().AddressOverride = proto::kNoOverride;  // also when nothing went out
    return sent;
}

}  // namespace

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
// Both max-speed reads use code 156. Bit 0x40 of the key's byte 1 tells their replies apart, and
// ReadOfKey uses the same bit to choose CurMax or InitMax.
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

// Each of these ten reads maps to a different Read in ReadOfKey, so the currency of each can be
// tracked on its own.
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

bool SetPanStepRate(console::ConsoleCore& core, const SetupState& s) {
    return SetStepRate(core, 161, s.value(Scroll::PMin), s.value(Scroll::PMax));
}
bool SetTiltStepRate(console::ConsoleCore& core, const SetupState& s) {
    return SetStepRate(core, 162, s.value(Scroll::TMin), s.value(Scroll::TMax));
}

bool SetSpeedsAndRamps(console::ConsoleCore& core, const SetupState& s) {
    const auto v = [&s](Scroll which) { return Byte(s.value(which)); };
    // Pan goes in bytes 1 to 3 and tilt in bytes 5 to 7, with zeros at 4 and 8.
    // DecodeSpeedsAndRamps reads this same layout back.
    return core.SendRequest({146, v(Scroll::PSafe), v(Scroll::PRamp), v(Scroll::PDecel), 0,
                             v(Scroll::TSafe), v(Scroll::TRamp), v(Scroll::TDecel), 0});
}

// Byte 1 is the flag: 0 here writes the current speeds, and 0x40 below writes the power-up ones.
bool SetCurrentMaxSpeed(console::ConsoleCore& core, const SetupState& s) {
    return core.SendRequest({156, 0, Byte(s.value(Scroll::PTop)), Byte(s.value(Scroll::TTop))});
}
bool SetInitialMaxSpeed(console::ConsoleCore& core, const SetupState& s) {
    return core.SendRequest(
        {156, 0x40, Byte(s.value(Scroll::PITop)), Byte(s.value(Scroll::TITop))});
}

bool SetCommTimeout(console::ConsoleCore& core, const SetupState& s) {
    return core.SendRequest({150, Byte(s.value(Scroll::Timeout))});
}
bool SetNormalReverse(console::ConsoleCore& core, const SetupState& s) {
    return core.SendRequest({149, s.normalReverse()});
}
bool SetCenter(console::ConsoleCore& core) {
    return core.SendRequest({145});
}

bool SetUnitIdAddressed(console::ConsoleCore& core, const SetupState& s) {
    return core.SendRequest({159, Byte(s.value(Scroll::Id))});
}
bool SetUnitIdBroadcast(console::ConsoleCore& core, const SetupState& s) {
    return Broadcast(core, {159, Byte(s.value(Scroll::Id))});
}
bool GetUnitIdBroadcast(console::ConsoleCore& core) {
    return Broadcast(core, {159, 128});
}

bool SelectHeaterMode(console::ConsoleCore& core, int mode) {
    // Returns false with nothing sent if the gate is closed, as it is while the heater reply is
    // being decoded, or if the mode is outside 0..3.
    if (!core.gate().isOpen() || mode < 0 || mode > 3) return false;
    return core.SendRequest({151, Byte(mode)});
}

}  // namespace ptc::setup
