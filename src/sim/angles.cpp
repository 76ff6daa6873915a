/*
 * Converts between degrees and the wire's hundredths held in signed 24-bit little-endian fields,
 * and maps physical angles to mechanical and reported ones and back through an AngleFrame's
 * centre, offset and pan wrap.
 */
#include "sim/angles.h"

#include <cmath>

#include "protocol/bits.h"

namespace ptc::sim {

std::int32_t Hundredths(double degrees) {
    return proto::HundredthsFromDegrees(degrees);
}

void Put24(Bytes& out, std::int32_t value) {
    for (std::uint8_t b : proto::Split24(value)) out.push_back(b);
}

std::int32_t Get24(const Bytes& body, std::size_t at) {
    auto byte = [&](std::size_t i) -> std::uint8_t { return i < body.size() ? body[i] : 0; };
    // Bytes past the end of the body read as 0; the least significant byte sits at 'at' and is
    // passed last.
    return proto::Build24(byte(at + 2), byte(at + 1), byte(at));
}

double Wrap180(double degrees) {
    const double wrapped = std::fmod(degrees + 180.0, 360.0);
    // fmod keeps the sign of its operand, so a negative remainder is lifted by one turn: -190
    // gives fmod(-10, 360) = -10, then 350 - 180 = 170.
    return (wrapped < 0 ? wrapped + 360.0 : wrapped) - 180.0;
}

double AngleFrame::Mechanical(Axis a, double physical) const {
    const double m = physical - centre[a];
    return a == kPan && wrapPan ? Wrap180(m) : m;
}

double AngleFrame::Report(Axis a, double physical) const {
    return Mechanical(a, physical) + offset[a];
}

double AngleFrame::Physical(Axis a, double reported) const {
    return reported - offset[a] + centre[a];
}

}  // namespace ptc::sim
