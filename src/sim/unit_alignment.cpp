// Offsets, soft limits, the centre position, homing and initial alignment.
#include <cmath>

#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

constexpr std::uint8_t kSetOffsets = 128;
constexpr std::uint8_t kAlignCentre = 130;
constexpr std::uint8_t kAlignCoordinates = 131;
constexpr std::uint8_t kZeroOffsets = 132;
constexpr std::uint8_t kSetCentre = 145;
constexpr std::uint8_t kHoming = 158;

}  // namespace

Reply Unit::HandleOffsets(const Bytes& body) {
    const std::uint8_t code = body[0];
    // Both 24-bit fields are decoded for every code, even for reads and for codes that ignore
    // them.
    const double asked[] = {Degrees(Get24(body, 1)), Degrees(Get24(body, 4))};
    for (Axis a : {kPan, kTilt}) {
        const double mechanical = frame_.Mechanical(a, platform_.axis(a).position());
        double& offset = frame_.offset[a];
        switch (code) {
            // A set whose angle exceeds the axis's hard limit leaves that axis's offset unchanged.
            // The reply still carries the current value.
            case kSetOffsets:
                // Offsets stay within one turn of pan and the tilt travel.
                if (std::abs(asked[a]) <= HardLimit(a)) offset = asked[a];
                break;
            case kAlignCentre:
                // This makes mechanical plus offset come to zero: a mechanical 12.5 gives an
                // offset of -12.5.
                offset = -mechanical;
                break;
            case kAlignCoordinates:
                // The offset makes mechanical plus offset equal the asked angle: asked 30 at
                // mechanical 12.5 gives 17.5.
                offset = asked[a] - mechanical;
                break;
            case kZeroOffsets:
                offset = 0.0;
                break;
            default:  // get
                break;
        }
    }
    // The reply always carries the resulting offsets, whether the request was a read, a change or
    // a refused set.
    return OffsetRecord(code);
}

Reply Unit::OffsetRecord(std::uint8_t code) const {
    Reply r{{code}};
    Put24(r.body, Hundredths(frame_.offset[kPan]));
    Put24(r.body, Hundredths(frame_.offset[kTilt]));
    return r;
}

Reply Unit::HandleSoftLimit(const Bytes& body) {
    const std::uint8_t request = At(body, 1);
    // The low seven bits pick the bound: 0 pan high, 1 pan low, 2 tilt high, 3 tilt low. Bit 7
    // marks a read, so 0x81 reads the pan low bound.
    const int index = request & 0x7F;
    // Indexes above 3 are answered with kNone and a zero value.
    if (index > 3) return {{body[0], kNone, 0, 0, 0}};
    const Axis axis = index < 2 ? kPan : kTilt;
    const bool high = index % 2 == 0;  // CW and Up bound from above
    const bool get = (request & 0x80) != 0;
    const bool refused = axis == kPan && panSoftLimitsLocked();
    // A set stores the axis's present physical position as the bound. A locked pan bound is not
    // changed, but its current value is still reported.
    if (!get && !refused) platform_.SetSoftLimit(axis, high, platform_.axis(axis).position());
    const double limit = high ? platform_.softHigh(axis) : platform_.softLow(axis);
    Reply r{{body[0], static_cast<std::uint8_t>(index)}};
    Put24(r.body, Hundredths(frame_.Report(axis, limit)));
    return r;
}

std::int32_t Unit::ResolverReading(Axis a, double physical) const {
    // For example, 90 degrees is 16384 counts, so the pan reading there is 1187 + 16384 = 17571.
    const double counts = physical * kResolverCounts / 360.0;
    return kResolverAtZero[a] + static_cast<std::int32_t>(std::lround(counts));
}

void Unit::MakePresentPositionCentre() {
    for (Axis a : {kPan, kTilt}) frame_.centre[a] = platform_.axis(a).position();
}

Reply Unit::HandleCentre(const Bytes& body) {
    // Code 144 only reads the stored centre; 145 first makes the present position the centre.
    if (body[0] == kSetCentre) MakePresentPositionCentre();
    Reply r{{body[0]}};
    for (Axis a : {kPan, kTilt}) Put24(r.body, ResolverReading(a, frame_.centre[a]));
    return r;
}

Reply Unit::HandleHomingOrAlignment(const Bytes& body) {
    StopEverything();
    if (body[0] == kHoming) {
        // The search ends on the index marks, which lie on the factory zero.
        platform_.ResetFaults();
        std::uint8_t found = 0;
        for (Axis a : {kPan, kTilt}) {
            // Only axes whose index was found move to the factory zero and set their bit in found
            // (pan bit 0, tilt bit 1).
            if (!indexFound_[a]) continue;
            found |= static_cast<std::uint8_t>(1u << a);
            platform_.axis(a).MoveTo(0.0, AutoSpeed(a));
        }
        // The unit ignores requests until homing ends, and the reply carries the same delay.
        busyUntil_ = now_ + kHomingTime;
        return {{body[0], found}, kHomingTime};
    }
    // Initial alignment: the present position becomes the centre; the reply
    // carries the raw readings found there.
    Reply r{{body[0]}, kAlignmentTime};
    for (Axis a : {kPan, kTilt}) Put24(r.body, ResolverReading(a, platform_.axis(a).position()));
    MakePresentPositionCentre();
    // The unit stays busy for the alignment time, matching the reply's delay.
    busyUntil_ = now_ + kAlignmentTime;
    return r;
}

}  // namespace ptc::sim
