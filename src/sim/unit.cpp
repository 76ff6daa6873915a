/*
 * Models the pan/tilt unit by advancing its own clock in fixed steps and answering one request at
 * a time. AdvanceTo cuts the elapsed time into slices of at most kStepMs. In each slice the setup
 * is re-applied to the motion model, the link time-out is checked, and the platform, the four lens
 * motors and both cameras are stepped before the tour and the sweep. Handle first brings the model
 * up to the frame's time, then drops the frame if the unit is busy or the frame is empty.
 * Otherwise it records when the frame arrived and dispatches on the first body byte through a
 * shared 256-entry table of member handlers.
 */
#include "sim/unit.h"

#include <algorithm>

namespace ptc::sim {
namespace {

// Model time step: fine enough for smooth ramps, coarse enough to stay cheap.
constexpr Millis kStepMs = 5;
// Ends of the sweep, reported degrees: well inside the default soft limits.
constexpr double kSweepPan = 90.0;
constexpr double kSweepTilt = 30.0;

}  // namespace

// Applying the setup here means the platform's tuning and rules already match setup_ before the
// first step or request.
Unit::Unit() {
    ApplySetupToMotion();
}

void Unit::AdvanceTo(Millis now) {
    while (now_ < now) {
        // The last slice may be short: going from 0 to 12 ms runs steps of 5, 5 and 2 ms.
        const Millis dt = std::min(kStepMs, now - now_);
        now_ += dt;
        Step(dt);
    }
}

void Unit::Step(Millis dt) {
    // Re-applying every step lets changes made directly through setup() reach the platform within
    // one step.
    ApplySetupToMotion();
    CheckCommTimeout();
    const double seconds = static_cast<double>(dt) / 1000.0;
    platform_.Step(seconds);
    for (int c = 0; c < kCameras; ++c) {
        for (Lens l : {Lens::Zoom, Lens::Focus}) {
            lenses_[c][static_cast<int>(l)].Step(seconds, LensConfig(c, l));
        }
        // The stored time-out byte is scaled by kCameraTimeoutStep to give the camera's answer
        // window in milliseconds.
        const Millis answerTimeout = setup_.camera[c].timeout * kCameraTimeoutStep;
        cameras_[c].Step(now_, answerTimeout);
    }
    // The tour and the sweep run after the motion step, so they see this slice's finished moves.
    StepTour();
    StepSweep();
}

void Unit::SetSweep(bool on) {
    sweep_ = on;
    // Switching the sweep off also ends any tour, platform motion and lens drive.
    if (!on) StopEverything();
}

void Unit::StepSweep() {
    // A new leg starts only once pan has no destination left. Each leg flips sweepOut_, so the
    // targets alternate between (+90, +30) and (-90, -30) reported degrees, which frame_ converts
    // to physical angles.
    if (!sweep_ || platform_.axis(kPan).hasDestination()) return;
    const double sign = sweepOut_ ? 1.0 : -1.0;
    sweepOut_ = !sweepOut_;
    StartMove(frame_.Physical(kPan, sign * kSweepPan), frame_.Physical(kTilt, sign * kSweepTilt));
}

void Unit::ApplySetupToMotion() {
    // Continuous rotation turns on pan wrapping, removes the pan hard stops and, through
    // panSoftLimitsLocked, locks the pan soft limits.
    const bool continuous = ContinuousRotation(setup_);
    frame_.wrapPan = continuous;
    for (Axis a : {kPan, kTilt}) {
        const MotorSetup& m = setup_.motor[a];
        AxisTuning t;
        t.startStop = SpeedFromByte(m, m.startStop);
        // Tuning is scaled from the setup bytes: accelRate 10 gives accel 20, and moveRamp 10
        // gives moveDecel 40.
        t.accel = 2.0 * m.accelRate;
        t.moveDecel = 4.0 * m.moveRamp;
        platform_.SetTuning(a, t);

        AxisRules r;
        // Soft limits are enforced unless the override is set or the pan limits are locked. A
        // locked pan also hides its soft-limit bits.
        const bool locked = a == kPan && panSoftLimitsLocked();
        r.softLimits = !override_ && !locked;
        r.showSoftBits = !locked;
        r.hardStops = !(a == kPan && continuous);
        r.mismatch = DirectionMismatch(setup_, a);
        platform_.SetRules(a, r);
    }
}

void Unit::CheckCommTimeout() {
    // A console that stopped polling must not leave the platform jogging.
    if (setup_.commTimeout == 0) return;
    // commTimeout counts seconds: 5 means 5000 ms since the last accepted frame. Until a new frame
    // arrives, this check repeats on every step.
    if (now_ - lastFrameAt_ < Millis{setup_.commTimeout} * 1000) return;
    for (Axis a : {kPan, kTilt}) {
        // Only axes that report jogging and lenses that report being driven are stopped here.
        if (platform_.axis(a).jogging()) platform_.axis(a).Stop();
    }
    for (auto& camera : lenses_) {
        for (LensMotor& lens : camera) {
            if (lens.driven()) lens.Stop();
        }
    }
}

std::optional<Reply> Unit::Handle(const proto::RequestFrame& frame, Millis now) {
    // Time is advanced before the busy check, so a busy period that ends at or before this frame's
    // time no longer blocks it.
    AdvanceTo(now);
    if (busy() || frame.body.empty()) return std::nullopt;
    // Frames dropped while the unit is busy do not refresh this time, so they do not hold off the
    // link time-out.
    lastFrameAt_ = now_;
    return Dispatch(frame.body);
}

const std::array<Unit::Handler, 256>& Unit::Routes() {
    // The table is built once, on the first call, and shared by every Unit. Codes with no route
    // stay null.
    static const auto table = [] {
        std::array<Handler, 256> t{};
        auto route = [&t](std::initializer_list<int> codes, Handler handler) {
            for (int code : codes) t[static_cast<std::size_t>(code)] = handler;
        };
        route({'1'}, &Unit::HandlePoll);
        route({'2', '3', '4', '5', '6', ':'}, &Unit::HandleMove);
        route({64, 'A', 'B', 'C', 148}, &Unit::HandlePreset);
        route({'P', 'Q', 'R', 'S', 'T', 'U', 'V'}, &Unit::HandleTourEdit);
        route({'7'}, &Unit::HandleTourExecute);
        route({128, 130, 131, 132, 133}, &Unit::HandleOffsets);
        route({129}, &Unit::HandleSoftLimit);
        route({144, 145}, &Unit::HandleCentre);
        route({157, 158}, &Unit::HandleHomingOrAlignment);
        route({'b'}, &Unit::HandlePassThrough);
        route({96, 97, 101, 102}, &Unit::HandleCameraSetup);
        route({99}, &Unit::HandleLegacyVideo);
        route({100}, &Unit::HandleVideo);
        route({112, 113, 117}, &Unit::HandleDisplay);
        route({134, 146, 152, 153, 156, 161, 162}, &Unit::HandleMotorSetup);
        route({149, 150, 151, 154, 159}, &Unit::HandleHousekeeping);
        return t;
    }();
    return table;
}

std::optional<Reply> Unit::Dispatch(const Bytes& body) {
    // A byte index always lies within 0..255. Handle has already rejected an empty body, so
    // body[0] exists.
    const Handler handler = Routes()[body[0]];
    if (handler == nullptr) return std::nullopt;  // a code this unit does not know
    return (this->*handler)(body);
}

bool Unit::panSoftLimitsLocked() const {
    // Continuous rotation locks the pan limits even when panSoftLocked_ is false.
    return panSoftLocked_ || ContinuousRotation(setup_);
}

double Unit::ReportedPan() const {
    return frame_.Report(kPan, platform_.axis(kPan).position());
}

double Unit::ReportedTilt() const {
    return frame_.Report(kTilt, platform_.axis(kTilt).position());
}

std::uint8_t Unit::LensPosition(int camera, Lens lens) const {
    return lenses_[camera][static_cast<int>(lens)].Reported(LensConfig(camera, lens));
}

std::array<std::uint8_t, 3> Unit::StatusBytes(bool destination) const {
    // The unit counts as executing while a tour runs or while either axis still has a destination.
    const bool executing = tour_.running || platform_.axis(kPan).hasDestination() ||
                           platform_.axis(kTilt).hasDestination();
    std::uint8_t third = platform_.MotionBits();
    // The third byte adds flags to the platform's motion bits: 0x80 pan limits locked, 0x40
    // executing, 0x20 destination report, 0x10 override.
    if (panSoftLimitsLocked()) third |= 0x80;
    if (executing) third |= 0x40;
    if (destination) third |= 0x20;
    if (override_) third |= 0x10;
    return {platform_.StatusByte(kPan), platform_.StatusByte(kTilt), third};
}

LensDriveConfig Unit::LensConfig(int camera, Lens lens) const {
    const CameraSetup& c = setup_.camera[camera];
    // For example, lensFlags 0x50 sets bits 6 and 4, so zoom is enabled and inverted but not
    // reversed, and focus is disabled.
    const int base = lens == Lens::Zoom ? 4 : 1;  // zoom bits 6..4, focus bits 3..1
    LensDriveConfig config;
    config.enabled = (c.lensFlags >> (base + 2)) & 1;
    config.reverse = (c.lensFlags >> (base + 1)) & 1;
    config.invert = (c.lensFlags >> base) & 1;
    config.minSpeed = lens == Lens::Zoom ? c.zoomMin : c.focusMin;
    return config;
}

void Unit::PowerCycle() {
    // Besides stopping and clearing faults, only the display, the automatic maximum speeds and the
    // override are reset. Presets, tours and offsets are left as they are.
    StopEverything();
    platform_.ResetFaults();
    setup_.display = setup_.displayPowerUp;
    for (MotorSetup& m : setup_.motor) m.autoMax = m.autoMaxInit;
    override_ = false;
}

}  // namespace ptc::sim
