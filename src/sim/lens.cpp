/*
 * Moves a lens motor through time in one of two modes. It either runs at a driven velocity, with
 * the position clamped to 0..255, or it heads for a target at the positioning speed. Drive and
 * MoveTo each cancel the other mode, and a disabled drive stops the motor on the next Step.
 */
#include "sim/lens.h"

#include <algorithm>
#include <cmath>

namespace ptc::sim {
namespace {

constexpr double kTop = 255.0;

double Invert(double value, bool invert) {
    return invert ? kTop - value : value;
}

}  // namespace

std::uint8_t LensMotor::Reported(const LensDriveConfig& config) const {
    return static_cast<std::uint8_t>(std::lround(Invert(position_, config.invert)));
}

void LensMotor::Drive(int speed, bool increase, const LensDriveConfig& config) {
    hasTarget_ = false;
    if (speed <= 0 || !config.enabled) {
        velocity_ = 0.0;
        return;
    }
    // Speed is raised to minSpeed, so speed 5 with minSpeed 20 runs at 20. Reverse flips the
    // direction: increase with reverse gives a negative velocity.
    const double magnitude = std::max(static_cast<double>(speed), config.minSpeed);
    const bool up = increase != config.reverse;
    velocity_ = up ? magnitude : -magnitude;
}

void LensMotor::MoveTo(std::uint8_t reported, const LensDriveConfig& config) {
    velocity_ = 0.0;
    if (!config.enabled) return;
    target_ = Invert(reported, config.invert);
    hasTarget_ = true;
}

void LensMotor::Stop() {
    velocity_ = 0.0;
    hasTarget_ = false;
}

void LensMotor::Step(double dt, const LensDriveConfig& config) {
    if (!config.enabled) {
        Stop();
        return;
    }
    if (hasTarget_) {
        const double remaining = target_ - position_;
        const double step = std::max(kLensMoveSpeed, config.minSpeed) * dt;
        // This snaps to the target when it is within one step, so the motor never overshoots. At
        // 127 positions/s and dt 0.1 the step is 12.7, so 3 positions away lands exactly on
        // target.
        if (std::abs(remaining) <= step) {
            position_ = target_;
            hasTarget_ = false;
        } else {
            position_ += std::copysign(step, remaining);
        }
        return;
    }
    position_ = std::clamp(position_ + velocity_ * dt, 0.0, kTop);
}

}  // namespace ptc::sim
