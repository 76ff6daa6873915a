// Motor tuning and the housekeeping settings: direction, time-out, heater,
// firmware revision and unit ID.
#include <algorithm>

#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

std::uint16_t Get16(const Bytes& body, std::size_t at) {
    // The low byte comes first: bytes 0x10, 0x27 give 10000.
    return static_cast<std::uint16_t>(At(body, at) | At(body, at + 1) << 8);
}
void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A value inside its range replaces the setting; anything else leaves it.
void SetIfIn(std::uint8_t& setting, std::uint8_t value, int low, int high) {
    // Both bounds are inclusive, and out-of-range input is dropped without any error.
    if (value >= low && value <= high) setting = value;
}

constexpr std::uint8_t kLegacyRates = 134;
constexpr std::uint8_t kSpeedsAndRamps = 146;
constexpr std::uint8_t kPanStepRates = 161;
constexpr std::uint8_t kTiltStepRates = 162;
constexpr std::uint8_t kAutoMaxSpeed = 156;
constexpr std::uint8_t kInitialValues = 0x40;
// Legacy replies count step rates in units of this many steps per second.
constexpr int kLegacyStepUnit = 128;

constexpr std::uint8_t kDirection = 149;
constexpr std::uint8_t kCommTimeout = 150;
constexpr std::uint8_t kHeater = 151;
constexpr std::uint8_t kFirmware = 154;
// Revision 3.14 of 21 October 2023.
const Bytes kFirmwareReply{kFirmware, 3, 14, 21, 10, 23};

using Motors = std::array<MotorSetup, kAxes>;

Reply SpeedsAndRamps(Motors& motor, const Bytes& body) {
    for (Axis a : {kPan, kTilt}) {
        // A read leaves the loop before any change. Each axis uses four bytes, starting at offset
        // 1 for pan and 5 for tilt; the fourth byte is not read and is reported as 0.
        if (IsGet(body)) break;
        const std::size_t at = 1 + 4 * static_cast<std::size_t>(a);
        SetIfIn(motor[a].startStop, At(body, at), 1, 127);
        SetIfIn(motor[a].accelRate, At(body, at + 1), 1, 255);
        SetIfIn(motor[a].moveRamp, At(body, at + 2), 1, 63);
    }
    return {{body[0], motor[0].startStop, motor[0].accelRate, motor[0].moveRamp, 0,
             motor[1].startStop, motor[1].accelRate, motor[1].moveRamp, 0}};
}

Reply AutoMaxSpeed(Motors& motor, const Bytes& body) {
    // Flag 0x40 selects the power-up speeds (autoMaxInit), which PowerCycle copies into autoMax.
    // Without it, the live values are read or changed.
    const bool initial = (At(body, 1) & kInitialValues) != 0;
    auto speed = [&](Axis a) -> std::uint8_t& {
        return initial ? motor[a].autoMaxInit : motor[a].autoMax;
    };
    for (Axis a : {kPan, kTilt}) {
        if (!IsGet(body)) SetIfIn(speed(a), At(body, 2 + static_cast<std::size_t>(a)), 1, 255);
    }
    const auto flags = static_cast<std::uint8_t>(initial ? kInitialValues : 0);
    return {{body[0], flags, speed(kPan), speed(kTilt)}};
}

Reply StepRates(MotorSetup& m, const Bytes& body) {
    const std::uint16_t low = Get16(body, 2);
    const std::uint16_t high = Get16(body, 4);
    // Both rates change together or not at all: 100 and 5000 are accepted, while 10 and 5000 leave
    // both unchanged.
    if (!IsGet(body) && low >= 15 && high <= 30000 && low < high) {
        m.minStepRate = low;
        m.maxStepRate = high;
    }
    Reply r{{body[0]}};
    Put16(r.body, m.minStepRate);
    Put16(r.body, m.maxStepRate);
    return r;
}

Reply LegacyRates(Motors& motor, const Bytes& body) {
    for (Axis a : {kPan, kTilt}) {
        // The byte is masked to seven bits before the range check, so 0x85 stores 5 and a zero
        // leaves the setting unchanged.
        if (!IsGet(body)) SetIfIn(motor[a].accelRate, At(body, 1 + a) & 0x7F, 1, 127);
    }
    // The reply caps each rate at 127, since accelRate can hold up to 255 when set through code
    // 146.
    auto rate = [&](Axis a) { return std::min<std::uint8_t>(motor[a].accelRate, 127); };
    return {{body[0], rate(kPan), rate(kTilt)}};
}

// 152 and 153: the one-byte maximum step rates of older consoles, read only.
Reply LegacyMaxStepRates(const Motors& motor, std::uint8_t code) {
    auto rate = [&](Axis a) {
        return static_cast<std::uint8_t>(
            std::clamp(motor[a].maxStepRate / kLegacyStepUnit, 1, 255));
    };
    return {{code, rate(kPan), rate(kTilt)}};
}

}  // namespace

Reply Unit::HandleMotorSetup(const Bytes& body) {
    switch (body[0]) {
        case kSpeedsAndRamps:
            return SpeedsAndRamps(setup_.motor, body);
        case kAutoMaxSpeed:
            return AutoMaxSpeed(setup_.motor, body);
        case kPanStepRates:
            return StepRates(setup_.motor[kPan], body);
        case kTiltStepRates:
            return StepRates(setup_.motor[kTilt], body);
        case kLegacyRates:
            return LegacyRates(setup_.motor, body);
        default:
            // Only 152 and 153 reach this branch, and both give the same reply under their own
            // code.
            return LegacyMaxStepRates(setup_.motor, body[0]);
    }
}

Reply Unit::HandleHousekeeping(const Bytes& body) {
    const std::uint8_t code = body[0];
    const bool get = IsGet(body);
    const std::uint8_t value = At(body, 1);
    switch (code) {
        case kDirection:
            // Only the low five bits of the direction byte are kept.
            if (!get) setup_.direction = value & 0x1F;
            return {{code, setup_.direction}};
        case kCommTimeout:
            // Any value is accepted; 0 switches off the link time-out in CheckCommTimeout.
            if (!get) setup_.commTimeout = value;
            return {{code, setup_.commTimeout}};
        case kHeater:
            if (!get) SetIfIn(setup_.heater, value, 0, 2);
            return {{code, setup_.heater}};
        case kFirmware:
            // The revision reply is fixed, and any set data is ignored.
            return {kFirmwareReply};
        default:  // unit ID
            // Code 159 sets the unit ID within 0..99. Accepts then matches this ID or address 0.
            if (!get) SetIfIn(setup_.id, value, 0, 99);
            return {{code, setup_.id}};
    }
}

}  // namespace ptc::sim
