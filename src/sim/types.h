// Basic types of the simulated unit: time, replies and the fixed geometry.
#pragma once

#include <cstdint>
#include <vector>

namespace ptc::sim {

// Milliseconds on the caller's clock; the model never reads a clock itself.
using Millis = std::int64_t;

using Bytes = std::vector<std::uint8_t>;

// What the unit sends back for one request: code + payload, and how long the
// unit works on it before the reply can leave (0 for the ordinary case).
struct Reply {
    Bytes body;
    Millis delay = 0;
};

enum Axis { kPan = 0, kTilt = 1 };
inline constexpr int kAxes = 2;
inline constexpr int kCameras = 2;

// Mechanical travel between the hard stops, degrees.
inline constexpr double kPanHardLimit = 180.0;
inline constexpr double kTiltHardLimit = 90.0;

}  // namespace ptc::sim
