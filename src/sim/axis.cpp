/*
 * Simulates one axis over time steps. MoveTo, Jog and Stop only set a mode and its targets. Step,
 * called repeatedly, turns the mode into a desired velocity, ramps the actual velocity towards it,
 * integrates the position, then snaps onto a reached destination or halts at a bound. Halt and
 * Place zero the velocity at once instead of ramping.
 */
#include "sim/axis.h"

#include <algorithm>
#include <cmath>

namespace ptc::sim {
namespace {

// Closer than this counts as standing on the destination.
constexpr double kArrivalTolerance = 1e-6;

}  // namespace

void AxisMotion::MoveTo(double target, double cruiseSpeed) {
    mode_ = Mode::Move;
    target_ = target;
    cruise_ = std::max(cruiseSpeed, 0.0);
}

void AxisMotion::Jog(double velocity) {
    mode_ = Mode::Jog;
    jogVelocity_ = velocity;
}

void AxisMotion::Stop() {
    mode_ = Mode::Idle;
    jogVelocity_ = 0.0;
}

void AxisMotion::Halt() {
    Stop();
    velocity_ = 0.0;
}

void AxisMotion::Place(double position) {
    Halt();
    position_ = position;
}

double AxisMotion::DesiredVelocity(const AxisTuning& tuning) const {
    switch (mode_) {
        case Mode::Jog:
            return jogVelocity_;
        case Mode::Move: {
            const double remaining = target_ - position_;
            // Highest speed from which the moveDecel ramp can still stop on the target, v =
            // sqrt(2·a·d): 100 deg/s² with 2 deg remaining gives 20 deg/s, so the cruise speed is
            // capped near the end.
            const double braking = std::sqrt(2.0 * tuning.moveDecel * std::abs(remaining));
            return std::copysign(std::min(cruise_, braking), remaining);
        }
        case Mode::Idle:
            break;
    }
    return 0.0;
}

void AxisMotion::RampTowards(double desired, double dt, const AxisTuning& tuning) {
    const bool gentle =
        std::abs(desired) <= tuning.startStop && std::abs(velocity_) <= tuning.startStop;
    if (gentle) {
        velocity_ = desired;
        return;
    }
    const bool braking = std::abs(desired) < std::abs(velocity_);
    // Only a move brakes with moveDecel; a jog slowing down, or a Stop braking from a move (mode
    // now Idle), uses accel.
    const double ramp = braking && mode_ == Mode::Move ? tuning.moveDecel : tuning.accel;
    const double step = ramp * dt;
    velocity_ += std::clamp(desired - velocity_, -step, step);
}

bool AxisMotion::ArriveIfReached(double previous) {
    if (mode_ != Mode::Move) return false;
    // A product of zero or below means this step landed on or stepped over the target, which
    // catches an overshoot at high speed.
    const bool crossed = (previous - target_) * (position_ - target_) <= 0.0;
    if (!crossed && std::abs(position_ - target_) > kArrivalTolerance) return false;
    position_ = target_;
    velocity_ = 0.0;
    mode_ = Mode::Idle;
    return true;
}

AxisStop AxisMotion::Step(double dt, const AxisTuning& tuning, const AxisBounds& bounds) {
    RampTowards(DesiredVelocity(tuning), dt, tuning);
    const double previous = position_;
    position_ += velocity_ * dt;
    if (ArriveIfReached(previous)) return AxisStop::None;
    if (velocity_ > 0.0 && position_ >= bounds.high) {
        // Taking max with previous keeps an axis that started beyond the bound where it was
        // instead of pulling it back onto the bound.
        position_ = std::max(previous, bounds.high);
        Halt();
        return AxisStop::High;
    }
    if (velocity_ < 0.0 && position_ <= bounds.low) {
        position_ = std::min(previous, bounds.low);
        Halt();
        return AxisStop::Low;
    }
    return AxisStop::None;
}

}  // namespace ptc::sim
