// A zoom or focus motor of a camera lens: position 0..255, driven at a speed
// by the poll's drive byte or sent to a position.
#pragma once

#include <cstdint>

namespace ptc::sim {

struct LensDriveConfig {
    bool enabled = true;
    bool reverse = false;  // the motor turns the other way for a drive command
    bool invert = false;   // the position feedback reads 255 - position
    double minSpeed = 0;   // positions per second a running motor never goes below
};

class LensMotor {
  public:
    // 0..255 as the unit reports it.
    std::uint8_t Reported(const LensDriveConfig& config) const;

    // speed 0..127 positions per second; increase selects the direction of
    // the reported value before reverse is applied.
    void Drive(int speed, bool increase, const LensDriveConfig& config);
    void MoveTo(std::uint8_t reported, const LensDriveConfig& config);
    void Stop();
    void Step(double dt, const LensDriveConfig& config);
    bool moving() const { return velocity_ != 0.0 || hasTarget_; }
    bool driven() const { return velocity_ != 0.0 && !hasTarget_; }

  private:
    double position_ = 0.0;  // motor position, before inversion
    double velocity_ = 0.0;  // positions per second while driven
    double target_ = 0.0;
    bool hasTarget_ = false;
};

// A motor speed for positioning moves of the lens, positions per second.
inline constexpr double kLensMoveSpeed = 127.0;

}  // namespace ptc::sim
