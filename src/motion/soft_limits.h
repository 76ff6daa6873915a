// The unit's four soft limits: the console's copy, their replies, the
// override, and the marks and zones they put on the gauge.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/gauge_model.h"
#include "motion/angles.h"
#include "protocol/frame.h"

namespace ptc::motion {

// Degrees; 0 until the unit reports them. Index order of the replies:
// 0 CW, 1 CCW, 2 Up, 3 Down.
struct SoftLimits {
    double PanCwLimit = 0, PanCcwLimit = 0, TiltUpLimit = 0, TiltDownLimit = 0;
};

inline constexpr std::uint8_t kSoftLimitCode = 129;

// SetSLBut(i): the unit takes its present position as limit i.
Request SetSoftLimitRequest(int index);

struct SoftLimitReply {
    int index = 0;
    std::string label;             // Label13(index)
    bool panLabelsVisible = true;  // Label13(0), Label13(1)
};

// Reply 129. An index outside 0..3 changes nothing. With the pan limits
// locked the stored pan limits become the pan scale's ends.
std::optional<SoftLimitReply> DecodeSoftLimit(const proto::FrameBuffer& rx, SoftLimits& limits,
                                              bool panLocked, const console::Range& panScale);

// Label13(0), Label13(1): the pan limits in force ("#0.00"), hidden while
// locked, when the stored values are only the scale's ends.
struct PanLimitLabels {
    std::string cw, ccw;
    bool visible = true;
    bool operator==(const PanLimitLabels&) const = default;
};
PanLimitLabels ShowPanLimits(const SoftLimits& limits, bool panLocked);

// Command2: toggles SlOverride and bit 2 of the control byte with it.
void ToggleOverride(bool& slOverride, std::uint8_t& controlByte);

struct Mark {
    double value = 0;
    bool visible = true;
    bool operator==(const Mark&) const = default;
};
struct Span {
    double from = 0, to = 0;
    bool operator==(const Span&) const = default;
};
// Markers in the gauge's order: pan CCW, pan CW, tilt Down, tilt Up.
// Zones 0..2 on pan (allowed, beyond CW, beyond CCW), 3..5 on tilt
// (allowed, beyond Up, beyond Down).
struct LimitMarks {
    std::array<Mark, 4> markers;
    std::array<Span, 6> zones;
    bool operator==(const LimitMarks&) const = default;
};

LimitMarks ComputeLimitMarks(const SoftLimits& l, bool panLocked, const console::Range& panScale,
                             const console::Range& tiltScale);

}  // namespace ptc::motion
