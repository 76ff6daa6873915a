// One motor axis (pan or tilt) moving in real time: ramps up to a speed,
// brakes in time for its destination, and never passes its bounds.
#pragma once

#include <limits>

namespace ptc::sim {

// Speeds in degrees per second, ramps in degrees per second squared.
struct AxisTuning {
    double startStop = 2.0;    // the motor starts and stops at this speed without a ramp
    double accel = 100.0;      // ramp while speeding up or jogging
    double moveDecel = 100.0;  // braking on the approach to a destination
};

// Travel allowed for this step. A bound only stops motion towards it, so an
// axis that already stands beyond one can still move back.
struct AxisBounds {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

enum class AxisStop { None, Low, High };

class AxisMotion {
  public:
    double position() const { return position_; }
    double velocity() const { return velocity_; }
    double destination() const { return target_; }
    bool hasDestination() const { return mode_ == Mode::Move; }
    bool jogging() const { return mode_ == Mode::Jog && jogVelocity_ != 0.0; }
    bool moving() const { return velocity_ != 0.0; }

    void MoveTo(double target, double cruiseSpeed);
    // Signed velocity; 0 brakes to a stop.
    void Jog(double velocity);
    // Brakes to a stop and forgets any destination.
    void Stop();
    // Stands still at once (a stop hit, a fault).
    void Halt();
    // Jumps to a position, as after a re-zeroing of the sensors.
    void Place(double position);

    // Advances dt seconds; reports a bound that stopped the axis.
    AxisStop Step(double dt, const AxisTuning& tuning, const AxisBounds& bounds);

  private:
    enum class Mode { Idle, Move, Jog };

    double DesiredVelocity(const AxisTuning& tuning) const;
    void RampTowards(double desired, double dt, const AxisTuning& tuning);
    bool ArriveIfReached(double previous);

    Mode mode_ = Mode::Idle;
    double position_ = 0.0;
    double velocity_ = 0.0;
    double target_ = 0.0;
    double cruise_ = 0.0;
    double jogVelocity_ = 0.0;
};

}  // namespace ptc::sim
