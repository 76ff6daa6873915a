/*
 * Keeps the console's copy of the four soft limits in step with the unit's replies, and turns it
 * into gauge marks and label text. DecodeSoftLimit writes one limit from a reply.
 * ComputeLimitMarks and ShowPanLimits read the stored values. The pan lock flag given to each
 * decides whether the pan limits show, and whether the pan scale's ends replace them.
 */
#include "motion/soft_limits.h"

#include <algorithm>

#include "console/format.h"
#include "console/link_state.h"
#include "protocol/bits.h"

namespace ptc::motion {

Request SetSoftLimitRequest(int index) {
    return {kSoftLimitCode, static_cast<std::uint8_t>(index)};
}

std::optional<SoftLimitReply> DecodeSoftLimit(const proto::FrameBuffer& rx, SoftLimits& limits,
                                              bool panLocked, const console::Range& panScale) {
    const int index = rx[1];
    // rx[1] is a byte, so index is never negative and only the upper end needs a check.
    if (index > 3) return std::nullopt;
    // Bytes 2 to 4 hold a little-endian signed count of hundredths; rx[2]=0xF6 and
    // rx[3]=rx[4]=0xFF give -10, which is -0.10 degrees.
    const double v = proto::Build24(rx[4], rx[3], rx[2]) / 100.0;
    std::array<double*, 4> slots = {&limits.PanCwLimit, &limits.PanCcwLimit, &limits.TiltUpLimit,
                                    &limits.TiltDownLimit};
    *slots[static_cast<std::size_t>(index)] = v;
    // This runs after the slot write, so a pan value received while locked is overwritten, yet the
    // returned label still shows the received value.
    if (panLocked) {
        limits.PanCwLimit = panScale.max;
        limits.PanCcwLimit = panScale.min;
    }
    return SoftLimitReply{index, console::Fixed2(v), !panLocked};
}

PanLimitLabels ShowPanLimits(const SoftLimits& limits, bool panLocked) {
    return {console::Fixed2(limits.PanCwLimit), console::Fixed2(limits.PanCcwLimit), !panLocked};
}

void ToggleOverride(bool& slOverride, std::uint8_t& controlByte) {
    slOverride = !slOverride;
    controlByte = slOverride ? proto::SetBit(controlByte, console::kOverrideBit)
                             : proto::ClearBit(controlByte, console::kOverrideBit);
}

namespace {

// The zones beyond a limit keep a sliver of the scale's end when the limit
// lies at or past that end.
Span BeyondHigh(double limit, double max, double sliver) {
    // With tilt max 90 and sliver 0.01, a limit of 95 gives {89.99, 90} and a limit of 80 gives
    // {80, 90}.
    return {limit >= max ? max - sliver : limit, max};
}
Span BeyondLow(double limit, double min, double sliver) {
    return {min, limit <= min ? min + sliver : limit};
}

}  // namespace

LimitMarks ComputeLimitMarks(const SoftLimits& l, bool panLocked, const console::Range& panScale,
                             const console::Range& tiltScale) {
    LimitMarks m;
    m.markers[0] = {l.PanCcwLimit, !panLocked};
    m.markers[1] = {l.PanCwLimit, !panLocked};
    m.markers[2] = {l.TiltDownLimit, true};
    m.markers[3] = {l.TiltUpLimit, true};
    // An upper mark below its lower partner is drawn just above it.
    if (m.markers[1].value < m.markers[0].value) m.markers[1].value = m.markers[0].value + 5;
    if (m.markers[3].value < m.markers[2].value) m.markers[3].value = m.markers[2].value + 5;

    const double pMin = panScale.min, pMax = panScale.max;
    const double tMin = tiltScale.min, tMax = tiltScale.max;
    // Only the allowed pan zone is clipped to its scale; the tilt zone uses the stored limits as
    // they are.
    m.zones[0] = {std::max(pMin, l.PanCcwLimit), std::min(pMax, l.PanCwLimit)};
    m.zones[1] = BeyondHigh(l.PanCwLimit, pMax, 1);
    m.zones[2] = BeyondLow(l.PanCcwLimit, pMin, 1);
    m.zones[3] = {l.TiltDownLimit, l.TiltUpLimit};
    m.zones[4] = BeyondHigh(l.TiltUpLimit, tMax, 0.01);
    m.zones[5] = BeyondLow(l.TiltDownLimit, tMin, 0.01);
    return m;
}

}  // namespace ptc::motion
