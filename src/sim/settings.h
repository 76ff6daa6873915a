// The unit's setup values, as the setup requests read and write them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim/types.h"

namespace ptc::sim {

struct MotorSetup {
    std::uint8_t startStop = 20;  // 1..127, speed byte scale
    std::uint8_t accelRate = 50;  // 1..255
    std::uint8_t moveRamp = 25;   // 1..63
    std::uint8_t autoMax = 200;   // 1..255, speed byte scale
    std::uint8_t autoMaxInit = 200;
    std::uint16_t minStepRate = 300;    // 15..29999 steps per second
    std::uint16_t maxStepRate = 12000;  // 16..30000
};

struct CameraSetup {
    std::uint8_t line = 0x01;       // bits 0..2 speed index, bit 5 RS-422
    std::uint8_t timeout = 10;      // 1..100 steps of kCameraTimeoutStep
    std::uint8_t lensFlags = 0x48;  // zoom and focus enabled
    std::uint8_t zoomMin = 0;
    std::uint8_t focusMin = 0;
};

struct DisplaySetup {
    std::uint8_t videoMode = 0x01;     // routing mode 1: camera 1 with the overlay on Vout A
    std::uint8_t videoOption = 0x0C;   // both cameras powered
    std::uint8_t angleDisplay = 0x10;  // on, line 0
    std::uint8_t idDisplay = 0x1B;     // on, line 11
    std::array<std::uint8_t, 12> siteName{'P', 'T', ' ', 'U', 'N', 'I',
                                          'T', ' ', ' ', ' ', ' ', ' '};
};

struct UnitSetup {
    std::uint8_t id = 0;
    std::uint8_t commTimeout = 3;  // seconds without a frame before a jog stops; 0 = never
    std::uint8_t heater = 1;       // 0 off, 1 share power, 2 full power
    std::uint8_t direction = 0;    // bits 0..3 motor reverse / resolver invert, bit 4 continuous
    std::uint8_t aux = 0;          // bits 0..3 auxiliary outputs
    std::array<MotorSetup, kAxes> motor{MotorSetup{}, MotorSetup{20, 50, 25, 200, 200, 200, 6000}};
    std::array<CameraSetup, kCameras> camera{};
    DisplaySetup display;
    DisplaySetup displayPowerUp;
};

// Motor steps per degree of platform travel, for both axes.
inline constexpr double kStepsPerDegree = 200.0;

// Degrees per second for a speed byte 1..255 (0 stands still): linear from
// the minimum to the maximum step rate.
inline double SpeedFromByte(const MotorSetup& m, int speed) {
    if (speed <= 0) return 0.0;
    const double low = m.minStepRate / kStepsPerDegree;
    const double high = m.maxStepRate / kStepsPerDegree;
    return low + (high - low) * (speed - 1) / 254.0;
}

// Milliseconds per step of the camera answer time-out.
inline constexpr Millis kCameraTimeoutStep = 8;

inline bool ContinuousRotation(const UnitSetup& s) {
    return (s.direction & 0x10) != 0;
}

// A motor turning against its sensor: motor reverse and resolver invert of
// one axis disagree.
inline bool DirectionMismatch(const UnitSetup& s, Axis axis) {
    const int motorBit = axis == kPan ? 0 : 1;
    const int resolverBit = axis == kPan ? 2 : 3;
    return ((s.direction >> motorBit) & 1) != ((s.direction >> resolverBit) & 1);
}

}  // namespace ptc::sim
