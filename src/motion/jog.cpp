/*
 * Turns pointer positions in the jog and lens areas into the values the next poll carries.
 * JogMouse writes pan and tilt speed and direction into PollFields while JogState allows it, and
 * JogRelease zeroes both speeds. CycleJogAxes rotates through both axes, pan only and tilt only.
 * LensDriveByte stands apart and returns one byte per lens area.
 */
#include "motion/jog.h"

#include <algorithm>
#include <cmath>

namespace ptc::motion {

double JogUnits(double pixel, double size) {
    // A size of zero or less gives 0 rather than a division; pixel 100 of a 200-pixel area is
    // 256.5 units.
    return size > 0 ? pixel * kJogScale / size : 0.0;
}

namespace {

// Speed and direction of one axis from its rounded position; `towardsHigh`
// is the direction flag for positions above the centre value.
void JogAxis(int position, bool axisOn, bool towardsHigh, bool& dir, std::uint8_t& speed) {
    int magnitude = 0;
    // At the centre the direction flag keeps its last value and the speed is 0.
    if (position != kJogCentre) {
        // towardsHigh inverts the flag for tilt: position 300 gives true for pan but false for
        // tilt.
        dir = (position > kJogCentre) == towardsHigh;
        // Position 512 is 257 from the centre and is capped to 255, as is position 0 at 255.
        magnitude = std::min(std::abs(position - kJogCentre), 255);
    }
    // A disabled axis still has its direction updated but gets speed 0.
    speed = axisOn ? static_cast<std::uint8_t>(magnitude) : 0;
}

}  // namespace

std::optional<AreaCursor> JogMouse(const JogState& jog, console::PollFields& poll, double x,
                                   double y, bool leftOnly) {
    if (!jog.JogEnabled) {
        JogRelease(poll);
        return std::nullopt;
    }
    const double ix = std::floor(x), iy = std::floor(y);
    if (ix < 0 || ix > 512 || iy < 0 || iy > 512 || !leftOnly) {
        JogRelease(poll);
        return AreaCursor::Arrow;
    }
    // nearbyint uses the current rounding mode, ties to even by default, so 255.5 becomes 256 and
    // pans at speed 1.
    const int h = static_cast<int>(std::nearbyint(x));
    const int v = static_cast<int>(std::nearbyint(y));
    JogAxis(h, jog.JogPanAxis, true, poll.jogPanDir, poll.jogPanSpeed);
    // y grows downwards: above the centre is tilt up.
    JogAxis(v, jog.JogTiltAxis, false, poll.jogTiltDir, poll.jogTiltSpeed);
    return AreaCursor::Cross;
}

void JogRelease(console::PollFields& poll) {
    poll.jogPanSpeed = 0;
    poll.jogTiltSpeed = 0;
}

std::optional<std::string> CycleJogAxes(JogState& jog) {
    if (!jog.JogEnabled) return std::nullopt;
    if (jog.JogPanAxis && jog.JogTiltAxis) {
        jog.JogTiltAxis = false;
        return "Jog Pan Only";
    }
    if (jog.JogPanAxis) {
        jog.JogPanAxis = false;
        jog.JogTiltAxis = true;
        return "Jog Tilt Only";
    }
    // From tilt only, or with neither axis on, the cycle returns to both.
    jog.JogPanAxis = jog.JogTiltAxis = true;
    return "Jog Pan And Tilt";
}

std::string EnterJogPage(JogState& jog, console::PollFields& poll) {
    jog = {true, true, true};
    JogRelease(poll);
    return "Jog Pan And Tilt";
}

void LeaveJogPage(JogState& jog, console::PollFields& poll) {
    jog.JogEnabled = false;
    JogRelease(poll);
}

LensDrive LensDriveByte(LensKind kind, double x, double y, bool leftOnly) {
    const double ix = std::floor(x), iy = std::floor(y);
    // The area's edges are outside it: x must be 1..38 and y 1..120, otherwise byte 0 and inside
    // false.
    if (!leftOnly || ix <= 0 || ix >= kLensAreaWidth || iy <= 0 || iy >= kLensAreaHeight + 1)
        return {};
    // 120 pixels span 256 steps; the middle row (60) is speed 0.
    const int m = std::clamp(128 - static_cast<int>(std::floor(y / 0.46875)), -127, 127);
    const bool upper = m > 0;
    // The zoom direction bit is the inverse of focus: m = 64 gives 129 for focus and 128 for zoom.
    const bool bit0 = kind == LensKind::Zoom ? !upper : upper;
    return {static_cast<std::uint8_t>(std::abs(m) * 2 + (bit0 ? 1 : 0)), true};
}

}  // namespace ptc::motion
