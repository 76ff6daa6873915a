/*
 * Turns the three status bytes into lamp colours. The direction lamps use FourState, the time-out
 * and direction-error lamps use Fault, and the rest use Plain. Every FourState and Fault call
 * shares one FaultLit flag by reference. That flag is only ever set, so any single lamp showing a
 * limit or fault leaves it true.
 */
#include "console/indicators.h"

#include "protocol/bits.h"

namespace ptc::console {
namespace {

using proto::BitIsSet;

// A direction lamp: hard limit, soft limit, moving, idle.
Rgb FourState(std::uint8_t limits, int hardBit, int softBit, std::uint8_t motion, int moveBit,
              bool& faultLit) {
    // The hard-limit bit is tested first, so with both limit bits set the lamp shows red.
    if (BitIsSet(limits, static_cast<std::uint8_t>(hardBit))) {
        faultLit = true;
        return kRed;
    }
    if (BitIsSet(limits, static_cast<std::uint8_t>(softBit))) {
        faultLit = true;
        return kYellow;
    }
    return BitIsSet(motion, static_cast<std::uint8_t>(moveBit)) ? kGreen : kIdleGrey;
}

Rgb Fault(std::uint8_t byte, int bit, bool& faultLit) {
    if (!BitIsSet(byte, static_cast<std::uint8_t>(bit))) return kDarkRed;
    faultLit = true;
    return kRed;
}

// Plain lamps never touch FaultLit, whatever their colour.
Rgb Plain(std::uint8_t byte, int bit, Rgb lit, Rgb dark) {
    return BitIsSet(byte, static_cast<std::uint8_t>(bit)) ? lit : dark;
}

}  // namespace

// Indexed by Lamp, so this order must match the enum.
const char* const kLampNames[kLampCount] = {"CWLed",  "CCWLed",  "UpLed",    "DownLed",
                                            "PTOLed", "PDELed",  "TTOLed",   "TDELed",
                                            "DesLed", "ExecLed", "SLOverLed"};

IndicatorState UpdateStatusIndicators(std::uint8_t sb1, std::uint8_t sb2, std::uint8_t sb3) {
    IndicatorState s;
    bool& f = s.FaultLit;
    // The CW and CCW lamps take their limits from sb1, Up and Down from sb2, and all four take
    // their motion bits from sb3.
    s.colour[kCWLed] = FourState(sb1, 5, 7, sb3, 3, f);
    s.colour[kCCWLed] = FourState(sb1, 4, 6, sb3, 2, f);
    s.colour[kUpLed] = FourState(sb2, 5, 7, sb3, 1, f);
    s.colour[kDownLed] = FourState(sb2, 4, 6, sb3, 0, f);
    s.colour[kPTOLed] = Fault(sb1, 3, f);
    s.colour[kPDELed] = Fault(sb1, 2, f);
    s.colour[kTTOLed] = Fault(sb2, 3, f);
    s.colour[kTDELed] = Fault(sb2, 2, f);
    s.colour[kDesLed] = Plain(sb3, 5, kYellow, kDarkYellow);
    s.colour[kExecLed] = Plain(sb3, 6, kGreen, kDarkGreen);
    s.colour[kSLOverLed] = Plain(sb3, 4, kRed, kDarkRed);
    return s;
}

const char* LampStateText(Lamp which, Rgb colour) {
    // This test relies on the four direction lamps coming first in the Lamp enum.
    if (which <= kDownLed) {
        if (colour == kRed) return "hard limit";
        if (colour == kYellow) return "soft limit";
        return colour == kGreen ? "moving" : "idle";
    }
    // Dark shades and the idle grey all read as "dark".
    return colour == kRed || colour == kYellow || colour == kGreen ? "lit" : "dark";
}

IndicatorState InitialIndicators() {
    // With every bit clear, the direction lamps show idle grey, the others their dark shade, and
    // FaultLit stays false.
    return UpdateStatusIndicators(0, 0, 0);
}

}  // namespace ptc::console
