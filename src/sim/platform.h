// The pan/tilt platform: two axes between hard stops and soft limits, with
// the limit and fault bits of the first two status bytes. Angles here are
// physical degrees (0 = the mechanical centre at the factory).
#pragma once

#include <array>
#include <cstdint>

#include "sim/axis.h"
#include "sim/types.h"

namespace ptc::sim {

struct AxisFaults {
    bool hardLow = false;  // latched until a fault reset
    bool hardHigh = false;
    bool timeout = false;
    bool direction = false;
    bool forcedSoftLow = false;  // raised by a test switch
    bool forcedSoftHigh = false;
};

// What bounds each axis in this step.
struct AxisRules {
    bool softLimits = true;    // false while overridden, or pan limits locked
    bool hardStops = true;     // false for pan with continuous rotation
    bool showSoftBits = true;  // false while pan limits are locked
    bool mismatch = false;     // motor and resolver disagree: any motion is a direction fault
};

class Platform {
  public:
    AxisMotion& axis(Axis a) { return axes_[a]; }
    const AxisMotion& axis(Axis a) const { return axes_[a]; }
    AxisFaults& faults(Axis a) { return faults_[a]; }
    const AxisFaults& faults(Axis a) const { return faults_[a]; }

    void SetTuning(Axis a, const AxisTuning& tuning) { tuning_[a] = tuning; }
    void SetRules(Axis a, const AxisRules& rules) { rules_[a] = rules; }
    const AxisRules& rules(Axis a) const { return rules_[a]; }

    // Soft limits in physical degrees; low <= high always holds, so a limit
    // past its partner is refused (false).
    double softLow(Axis a) const { return softLow_[a]; }
    double softHigh(Axis a) const { return softHigh_[a]; }
    bool SetSoftLimit(Axis a, bool high, double value);

    // A destination inside the soft limits when they apply.
    double ClampToSoftLimits(Axis a, double target) const;

    void Step(double dt);
    void StopAll();
    void ResetFaults();

    // Status byte 1 (pan) or 2 (tilt).
    std::uint8_t StatusByte(Axis a) const;
    // The moving-direction bits 3..0 of status byte 3.
    std::uint8_t MotionBits() const;
    bool AnyFault() const { return StatusByte(kPan) != 0 || StatusByte(kTilt) != 0; }
    bool blocked(Axis a) const { return faults_[a].timeout || faults_[a].direction; }

  private:
    AxisBounds BoundsFor(Axis a) const;
    void LatchStop(Axis a, AxisStop stop);

    std::array<AxisMotion, kAxes> axes_{};
    std::array<AxisTuning, kAxes> tuning_{};
    std::array<AxisRules, kAxes> rules_{};
    std::array<AxisFaults, kAxes> faults_{};
    std::array<double, kAxes> softLow_{-170.0, -80.0};
    std::array<double, kAxes> softHigh_{170.0, 80.0};
};

inline double HardLimit(Axis a) {
    return a == kPan ? kPanHardLimit : kTiltHardLimit;
}

}  // namespace ptc::sim
