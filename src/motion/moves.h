// Coordinate moves of the "Move To" page: the request each button sends.
#pragma once

#include <array>
#include <cstdint>

#include "motion/angles.h"

namespace ptc::motion {

// The destination editor: PanDesLED, TiltDesLED and the hold boxes.
struct Destination {
    double pan = 0, tilt = 0;
    bool holdPan = false, holdTilt = false;
};

inline constexpr std::uint8_t kAbsoluteMove = '3';
inline constexpr std::uint8_t kDeltaMove = '4';
inline constexpr std::uint8_t kCenterMove = '5';
inline constexpr std::uint8_t kHomeMove = '6';
inline constexpr std::uint8_t kAbsoluteZoomFocusMove = ':';

Request AbsoluteMove(const Destination& d);
// The delta move ignores the hold boxes.
Request DeltaMove(const Destination& d);
Request CenterMove();
Request HomeMove();
// Zoom 1, focus 1, zoom 2, focus 2 after the pan/tilt fields.
Request AbsoluteZoomFocusMove(const Destination& d, const std::array<std::uint8_t, 4>& lens);

}  // namespace ptc::motion
