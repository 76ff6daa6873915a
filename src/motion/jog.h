// The jog area and the lens drag areas: pointer positions to the jog and
// drive bytes the next poll carries. Nothing here sends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/link_state.h"

namespace ptc::motion {

struct JogState {
    bool JogEnabled = false;
    bool JogPanAxis = false;
    bool JogTiltAxis = false;
};

// The jog area's scale: 513 units across, centre at 255.
inline constexpr double kJogScale = 513.0;
inline constexpr int kJogCentre = 255;

// A pixel of an area `size` pixels wide in jog scale units.
double JogUnits(double pixel, double size);

enum class AreaCursor { Arrow, Cross };

// Mouse-down with the left button and every mouse-move; x, y in scale units.
// Returns the cursor the area takes, or nothing when jogging is disabled.
std::optional<AreaCursor> JogMouse(const JogState& jog, console::PollFields& poll, double x,
                                   double y, bool leftOnly);
// Any button released: both speeds 0; the directions stay.
void JogRelease(console::PollFields& poll);
// Right button: the next axis combination; returns the caption of Label3.
std::optional<std::string> CycleJogAxes(JogState& jog);
// The tab handler: entering the page resets the combination (returns the caption).
std::string EnterJogPage(JogState& jog, console::PollFields& poll);
void LeaveJogPage(JogState& jog, console::PollFields& poll);

// Lens drag areas: 39 x 120 pixels.
inline constexpr int kLensAreaWidth = 39;
inline constexpr int kLensAreaHeight = 120;
enum class LensKind { Zoom, Focus };

struct LensDrive {
    std::uint8_t byte = 0;  // speed x 2 + direction bit
    bool inside = false;    // the pointer drives: cross-hair cursor
};
// Mouse-down and every mouse-move at pixel (x, y) of an area.
LensDrive LensDriveByte(LensKind kind, double x, double y, bool leftOnly);

}  // namespace ptc::motion
