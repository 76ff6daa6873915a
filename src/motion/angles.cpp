/*
 * Encodes move angles: degrees become hundredths, or the hold value, appended as three bytes by
 * proto::Split24.
 */
#include "motion/angles.h"

#include "protocol/bits.h"

namespace ptc::motion {

std::int32_t AxisTarget(double degrees, bool hold) {
    return hold ? kHoldAxis : proto::HundredthsFromDegrees(degrees);
}

void AppendAngle(Request& out, std::int32_t hundredths) {
    const auto bytes = proto::Split24(hundredths);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace ptc::motion
