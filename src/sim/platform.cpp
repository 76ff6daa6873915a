/*
 * Advances both axes inside bounds built from the hard stops, the soft limits and the latched
 * faults. A hard-stop fault latches when an axis ends at a stop. Limits and faults are packed into
 * status bits. Step reads the tuning, rules and faults that the setters fill, so any change
 * applies from the next Step.
 */
#include "sim/platform.h"

#include <algorithm>

namespace ptc::sim {
namespace {

// Half a hundredth: the resolution of every reported angle.
constexpr double kAtLimit = 0.005;

std::uint8_t Bit(bool on, int n) {
    return on ? static_cast<std::uint8_t>(1u << n) : 0;
}

}  // namespace

bool Platform::SetSoftLimit(Axis a, bool high, double value) {
    // A limit equal to its partner is accepted. For example, with pan low at -170, setting high to
    // -180 returns false and changes nothing.
    if (high ? value < softLow_[a] : value > softHigh_[a]) return false;
    (high ? softHigh_ : softLow_)[a] = value;
    return true;
}

double Platform::ClampToSoftLimits(Axis a, double target) const {
    if (!rules_[a].softLimits) return target;
    return std::clamp(target, softLow_[a], softHigh_[a]);
}

AxisBounds Platform::BoundsFor(Axis a) const {
    const double pos = axes_[a].position();
    // A timeout or direction fault pins the axis where it stands, with low and high both at its
    // position.
    if (blocked(a)) return {pos, pos};
    AxisBounds b;
    if (rules_[a].hardStops) {
        b.low = -HardLimit(a);
        b.high = HardLimit(a);
    }
    if (rules_[a].softLimits) {
        b.low = std::max(b.low, softLow_[a]);
        b.high = std::min(b.high, softHigh_[a]);
    }
    // A latched stop lets the axis back out, never further in.
    if (faults_[a].hardHigh) b.high = std::min(b.high, pos);
    if (faults_[a].hardLow) b.low = std::max(b.low, pos);
    return b;
}

void Platform::LatchStop(Axis a, AxisStop stop) {
    if (!rules_[a].hardStops || stop == AxisStop::None) return;
    const double pos = axes_[a].position();
    // Only the stop that Step reports latches, and only when the axis is within 0.005 degrees of
    // it.
    if (stop == AxisStop::High && pos >= HardLimit(a) - kAtLimit) faults_[a].hardHigh = true;
    if (stop == AxisStop::Low && pos <= -HardLimit(a) + kAtLimit) faults_[a].hardLow = true;
}

void Platform::Step(double dt) {
    for (Axis a : {kPan, kTilt}) {
        AxisMotion& m = axes_[a];
        // The direction fault set here makes the axis blocked, so BoundsFor pins it in this same
        // step.
        if (rules_[a].mismatch && (m.hasDestination() || m.jogging())) {
            // The motor runs away from where its sensor says it goes.
            faults_[a].direction = true;
            m.Halt();
        }
        LatchStop(a, m.Step(dt, tuning_[a], BoundsFor(a)));
    }
}

void Platform::StopAll() {
    for (AxisMotion& m : axes_) m.Stop();
}

void Platform::ResetFaults() {
    for (AxisFaults& f : faults_) f = AxisFaults{};
}

std::uint8_t Platform::StatusByte(Axis a) const {
    const AxisFaults& f = faults_[a];
    const double pos = axes_[a].position();
    const bool soft = rules_[a].showSoftBits;
    // A forced bit shows even while showSoftBits is off.
    const bool softHigh = f.forcedSoftHigh || (soft && pos >= softHigh_[a] - kAtLimit);
    const bool softLow = f.forcedSoftLow || (soft && pos <= softLow_[a] + kAtLimit);
    // For example, a latched high stop alone gives 0x20, and a timeout alone gives 0x08. Bits 1
    // and 0 are always clear.
    return Bit(softHigh, 7) | Bit(softLow, 6) | Bit(f.hardHigh, 5) | Bit(f.hardLow, 4) |
           Bit(f.timeout, 3) | Bit(f.direction, 2);
}

std::uint8_t Platform::MotionBits() const {
    const double pan = axes_[kPan].velocity();
    const double tilt = axes_[kTilt].velocity();
    // Pan moving up gives 0x08 and down gives 0x04; tilt gives 0x02 and 0x01. An axis at rest sets
    // neither of its bits.
    return Bit(pan > 0, 3) | Bit(pan < 0, 2) | Bit(tilt > 0, 1) | Bit(tilt < 0, 0);
}

}  // namespace ptc::sim
