// Angle fields of the move requests: hundredths of a degree, 24 bits, low byte first.
#pragma once

#include <cstdint>
#include <vector>

namespace ptc::motion {

using Request = std::vector<std::uint8_t>;

// In an absolute move this value keeps the axis where it is.
inline constexpr std::int32_t kHoldAxis = 99999;

// Degrees to hundredths (ties to even), or kHoldAxis when the axis is held.
std::int32_t AxisTarget(double degrees, bool hold = false);
// Appends the three bytes of an angle field.
void AppendAngle(Request& out, std::int32_t hundredths);

}  // namespace ptc::motion
