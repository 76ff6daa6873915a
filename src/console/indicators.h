// The status lamps: colours from the three status bytes of the last status reply.
#pragma once

#include <array>
#include <cstdint>

namespace ptc::console {

using Rgb = std::uint32_t;  // 0xRRGGBB

inline constexpr Rgb kRed = 0xFF0000, kDarkRed = 0x800000;
inline constexpr Rgb kYellow = 0xFFFF00, kDarkYellow = 0x808000;
inline constexpr Rgb kGreen = 0x00FF00, kDarkGreen = 0x008000;
inline constexpr Rgb kIdleGrey = 0xE0E0E0;

enum Lamp {
    kCWLed,
    kCCWLed,
    kUpLed,
    kDownLed,
    kPTOLed,
    kPDELed,
    kTTOLed,
    kTDELed,
    kDesLed,
    kExecLed,
    kSLOverLed,
    kLampCount
};

struct IndicatorState {
    std::array<Rgb, kLampCount> colour{};
    bool FaultLit = false;
};

// Hard limit beats soft limit beats motion; limits, time-outs and direction
// faults set FaultLit.
IndicatorState UpdateStatusIndicators(std::uint8_t sb1, std::uint8_t sb2, std::uint8_t sb3);

// What every lamp shows before the first update.
IndicatorState InitialIndicators();

// What a lamp's colour says, in words: "hard limit", "soft limit", "moving"
// or "idle" for the four direction lamps, "lit" or "dark" for the others.
const char* LampStateText(Lamp which, Rgb colour);

// Object names of the lamps, in Lamp order.
extern const char* const kLampNames[kLampCount];

}  // namespace ptc::console
