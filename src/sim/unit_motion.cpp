// Poll, moves and the status layout they share.
#include <utility>

#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// The unit takes a jog in low speed as a tenth of the speed byte's rate.
constexpr double kLowSpeedDivisor = 10.0;

}  // namespace

Reply Unit::HandlePoll(const Bytes& body) {
    // Faults are reset before the stop bit and the override are read. The setup is then
    // re-applied, so a changed override reaches the soft-limit rules before this poll's jog
    // starts.
    ApplyControlByte(At(body, 1));
    ApplySetupToMotion();
    ApplyJog(body);
    ApplyLensDrives(body);
    // A tour's move is announced as a console's own move is: one destination report.
    Reply r = StatusReply('1', std::exchange(tour_.announce, false));
    // Each camera contributes at most kMaxCameraBytes. The reply is laid out as code, two 24-bit
    // angles, three status bytes, four lens bytes, the two counts and then each camera's bytes.
    const Bytes first = cameras_[0].TakeAnswer(kMaxCameraBytes);
    const Bytes second = cameras_[1].TakeAnswer(kMaxCameraBytes);
    r.body.push_back(static_cast<std::uint8_t>(first.size()));
    r.body.push_back(static_cast<std::uint8_t>(second.size()));
    r.body.insert(r.body.end(), first.begin(), first.end());
    r.body.insert(r.body.end(), second.begin(), second.end());
    return r;
}

void Unit::ApplyControlByte(std::uint8_t control) {
    if (control & 0x01) platform_.ResetFaults();
    if (control & 0x02) StopEverything();
    // The override follows bit 2 of every poll, so it stays on only while each poll keeps setting
    // it.
    override_ = (control & 0x04) != 0;
}

void Unit::ApplyJog(const Bytes& body) {
    const std::uint8_t control = At(body, 1);
    struct JogBits {
        Axis axis;
        std::uint8_t speed;
        bool low;
        bool positive;
    };
    // Pan uses control bits 0x10 (low speed) and 0x80 (positive), with its speed in byte 2. Tilt
    // uses bits 0x08 and 0x40, with its speed in byte 3.
    const JogBits jogs[] = {{kPan, At(body, 2), (control & 0x10) != 0, (control & 0x80) != 0},
                            {kTilt, At(body, 3), (control & 0x08) != 0, (control & 0x40) != 0}};
    for (const JogBits& j : jogs) {
        AxisMotion& axis = platform_.axis(j.axis);
        if (j.speed == 0) {
            // A zero speed stops the axis only if it is jogging.
            if (axis.jogging()) axis.Stop();
            continue;
        }
        // The operator takes over: a running tour ends.
        StopTour();
        double v = SpeedFromByte(setup_.motor[j.axis], j.speed);
        // In low speed the rate is a tenth of the byte's rate: a byte worth 40 gives 4.
        if (j.low) v /= kLowSpeedDivisor;
        axis.Jog(j.positive ? v : -v);
    }
}

void Unit::ApplyLensDrives(const Bytes& body) {
    for (int c = 0; c < kCameras; ++c) {
        for (Lens l : {Lens::Zoom, Lens::Focus}) {
            // Drive bytes 4 to 7 are camera 0 zoom, camera 0 focus, camera 1 zoom and camera 1
            // focus. The top seven bits of each are the speed.
            const std::uint8_t drive = At(body, 4 + 2 * c + static_cast<std::size_t>(l));
            LensMotor& motor = lenses_[c][static_cast<int>(l)];
            const int speed = drive >> 1;
            if (speed == 0) {
                if (motor.driven()) motor.Stop();
                continue;
            }
            // Zoom runs up with bit 0 clear, focus with bit 0 set.
            const bool bit0 = (drive & 1) != 0;
            // For example, 0x0A on zoom drives up at speed 5, while the same byte on focus drives
            // down at speed 5.
            const bool increase = l == Lens::Zoom ? !bit0 : bit0;
            motor.Drive(speed, increase, LensConfig(c, l));
        }
    }
}

Reply Unit::HandleMove(const Bytes& body) {
    StopTour();
    // The reported lens destinations start as the present positions and are overwritten only by
    // codes that move the lenses.
    for (int i = 0; i < 4; ++i) lensDestination_[i] = LensPosition(i / 2, static_cast<Lens>(i % 2));
    const std::uint8_t code = body[0];
    auto target = [&](Axis a, std::size_t at) {
        const std::int32_t value = Get24(body, at);
        // kHoldAxis keeps that axis at its present physical position.
        if (value == kHoldAxis) return platform_.axis(a).position();
        return frame_.Physical(a, Degrees(value));
    };
    switch (code) {
        case '2':
            GoToPreset(At(body, 1));
            break;
        case '3':
            StartMove(target(kPan, 1), target(kTilt, 4));
            break;
        case '4':
            // Code '4' adds the requested degrees to the present physical positions.
            StartMove(platform_.axis(kPan).position() + Degrees(Get24(body, 1)),
                      platform_.axis(kTilt).position() + Degrees(Get24(body, 4)));
            break;
        case '5':
            StartMove(frame_.centre[kPan], frame_.centre[kTilt]);
            break;
        case '6':
            GoToPreset(kHomePreset);
            break;
        default: {  // ':' also places the four lenses
            StartMove(target(kPan, 1), target(kTilt, 4));
            for (int i = 0; i < 4; ++i) {
                // The four lens targets are read from bytes 7 to 10, in the same zoom/focus order
                // used for the drive bytes.
                const std::uint8_t value = At(body, 7 + static_cast<std::size_t>(i));
                const Lens lens = static_cast<Lens>(i % 2);
                lenses_[i / 2][i % 2].MoveTo(value, LensConfig(i / 2, lens));
                lensDestination_[i] = value;
            }
        }
    }
    // Every move replies with its destinations rather than the present position.
    return StatusReply(code, true);
}

void Unit::StartMove(double panPhysical, double tiltPhysical) {
    // Re-applying the setup makes the speeds and soft-limit rules current before the targets are
    // set.
    ApplySetupToMotion();
    const double targets[] = {panPhysical, tiltPhysical};
    for (Axis a : {kPan, kTilt}) {
        AxisMotion& axis = platform_.axis(a);
        double t = targets[a];
        // Without stops the pan takes the shorter way round.
        if (a == kPan && frame_.wrapPan) t = axis.position() + Wrap180(t - axis.position());
        // Each target is clamped to the axis's soft limits and driven at the automatic maximum
        // speed.
        axis.MoveTo(platform_.ClampToSoftLimits(a, t), AutoSpeed(a));
    }
}

void Unit::GoToPreset(int number) {
    const Preset* p = presets_.Find(number);
    // A preset number the table does not hold is ignored; the move still replies with a status.
    if (p == nullptr) return;
    StartMove(p->pan, p->tilt);
    // Without stored lens positions, lensDestination_ keeps the present positions that HandleMove
    // wrote.
    if (!p->hasLens) return;
    for (int i = 0; i < 4; ++i) {
        lenses_[i / 2][i % 2].MoveTo(p->lens[i], LensConfig(i / 2, static_cast<Lens>(i % 2)));
        lensDestination_[i] = p->lens[i];
    }
}

double Unit::AutoSpeed(Axis a) const {
    return SpeedFromByte(setup_.motor[a], setup_.motor[a].autoMax);
}

Reply Unit::StatusReply(std::uint8_t code, bool destination) const {
    auto angle = [&](Axis a) {
        const AxisMotion& axis = platform_.axis(a);
        // An axis without a destination reports its present position, even in a destination reply.
        const bool dest = destination && axis.hasDestination();
        return Hundredths(frame_.Report(a, dest ? axis.destination() : axis.position()));
    };
    Reply r;
    r.body.push_back(code);
    Put24(r.body, angle(kPan));
    Put24(r.body, angle(kTilt));
    for (std::uint8_t b : StatusBytes(destination)) r.body.push_back(b);
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t now = LensPosition(i / 2, static_cast<Lens>(i % 2));
        r.body.push_back(destination ? lensDestination_[i] : now);
    }
    return r;
}

void Unit::StopEverything() {
    // The tour is stopped first so that StepTour does not start a new entry's move after the stop.
    StopTour();
    platform_.StopAll();
    for (auto& camera : lenses_) {
        for (LensMotor& lens : camera) lens.Stop();
    }
}

}  // namespace ptc::sim
