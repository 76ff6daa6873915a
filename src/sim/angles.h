// Angles on the wire and the unit's frames of reference.
//
// The model keeps physical degrees. The mechanical centre (moved by "set
// center" and the initial alignment) and the operator's offsets turn them
// into the angles every reply reports: reported = physical - centre + offset.
#pragma once

#include <array>
#include <cstdint>

#include "sim/types.h"

namespace ptc::sim {

// The hold value of an absolute move: keep this axis where it is.
inline constexpr std::int32_t kHoldAxis = 99999;

std::int32_t Hundredths(double degrees);
inline double Degrees(std::int32_t hundredths) {
    return hundredths / 100.0;
}

// Little-endian signed 24-bit fields.
void Put24(Bytes& out, std::int32_t value);
std::int32_t Get24(const Bytes& body, std::size_t at);

// Degrees into [-180, 180).
double Wrap180(double degrees);

struct AngleFrame {
    std::array<double, kAxes> centre{0.0, 0.0};  // physical angle of the mechanical centre
    std::array<double, kAxes> offset{0.0, 0.0};
    bool wrapPan = false;  // continuous rotation: pan reads within one turn

    double Mechanical(Axis a, double physical) const;
    double Report(Axis a, double physical) const;
    double Physical(Axis a, double reported) const;
};

}  // namespace ptc::sim
