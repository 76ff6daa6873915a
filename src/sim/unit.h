// The simulated pan/tilt unit with its two cameras. Free of Qt and of any
// clock: the caller moves it in time with AdvanceTo and hands it requests.
#pragma once

#include <array>
#include <optional>

#include "protocol/parser.h"
#include "sim/angles.h"
#include "sim/camera.h"
#include "sim/lens.h"
#include "sim/platform.h"
#include "sim/presets.h"
#include "sim/settings.h"
#include "sim/tours.h"
#include "sim/types.h"

namespace ptc::sim {

// Most camera bytes one poll reply carries per camera.
inline constexpr std::size_t kMaxCameraBytes = 101;
// How long the slow operations keep the unit busy before their reply, ms.
inline constexpr Millis kClearPresetsTime = 3000;
inline constexpr Millis kHomingTime = 4000;
inline constexpr Millis kAlignmentTime = 3000;
// Resolver counts per turn, and the readings at the factory zero.
inline constexpr double kResolverCounts = 65536.0;
inline constexpr std::array<std::int32_t, kAxes> kResolverAtZero{1187, -406};

enum class Lens { Zoom = 0, Focus = 1 };

class Unit {
  public:
    Unit();

    // Runs the model up to now (motion, tours, camera answers).
    void AdvanceTo(Millis now);
    Millis now() const { return now_; }

    // A request addressed to this unit. No reply while the unit is busy with
    // a slow operation, or for a code it does not know.
    std::optional<Reply> Handle(const proto::RequestFrame& frame, Millis now);

    // Whether a frame with this address byte is for this unit.
    bool Accepts(std::uint8_t address) const { return address == setup_.id || address == 0; }
    bool busy() const { return now_ < busyUntil_; }

    // State for tests, demonstrations and the text control.
    UnitSetup& setup() { return setup_; }
    const UnitSetup& setup() const { return setup_; }
    Platform& platform() { return platform_; }
    const Platform& platform() const { return platform_; }
    PresetTable& presets() { return presets_; }
    TourStore& tours() { return tours_; }
    AngleFrame& frame() { return frame_; }
    const AngleFrame& frame() const { return frame_; }
    Camera& camera(int index) { return cameras_[static_cast<std::size_t>(index)]; }

    // Reported angles, degrees.
    double ReportedPan() const;
    double ReportedTilt() const;
    std::uint8_t LensPosition(int camera, Lens lens) const;

    bool panSoftLimitsLocked() const;
    void SetPanSoftLimitsLocked(bool locked) { panSoftLocked_ = locked; }
    bool tourRunning() const { return tour_.running; }
    int runningTour() const { return tour_.running ? tour_.tour : -1; }
    std::array<std::uint8_t, 3> StatusBytes(bool destination) const;
    bool indexFound(Axis a) const { return indexFound_[a]; }
    void SetIndexFound(Axis a, bool found) { indexFound_[a] = found; }
    // A platform that never rests, for demonstrations and measurements; off stops it.
    void SetSweep(bool on);

    // The settings stored as power-up values take effect again.
    void PowerCycle();

  private:
    struct TourRun {
        bool running = false;
        int tour = 0;
        std::size_t entry = 0;
        bool moving = false;  // false: dwelling
        Millis dwellUntil = 0;
        bool blanked = false;   // this unit blanked the outputs for the move
        bool announce = false;  // the next poll reports the new destination
    };

    using Handler = Reply (Unit::*)(const Bytes&);
    static const std::array<Handler, 256>& Routes();
    std::optional<Reply> Dispatch(const Bytes& body);
    void Step(Millis dt);
    void ApplySetupToMotion();
    void CheckCommTimeout();
    void StepSweep();

    // Motion family: poll, moves, presets' go-to.
    Reply HandlePoll(const Bytes& body);
    Reply HandleMove(const Bytes& body);
    void ApplyControlByte(std::uint8_t control);
    void ApplyJog(const Bytes& body);
    void ApplyLensDrives(const Bytes& body);
    void StartMove(double panPhysical, double tiltPhysical);
    void GoToPreset(int number);
    Reply StatusReply(std::uint8_t code, bool destination) const;
    double AutoSpeed(Axis a) const;
    void StopEverything();

    // Presets.
    Reply HandlePreset(const Bytes& body);
    Reply PresetRecord(std::uint8_t code, int number) const;
    // Offsets, soft limits and centre.
    Reply HandleOffsets(const Bytes& body);
    Reply OffsetRecord(std::uint8_t code) const;
    Reply HandleSoftLimit(const Bytes& body);
    Reply HandleCentre(const Bytes& body);
    Reply HandleHomingOrAlignment(const Bytes& body);
    std::int32_t ResolverReading(Axis a, double physical) const;
    void MakePresentPositionCentre();
    // Tours.
    struct EntryResult {
        std::optional<std::size_t> position;  // none: the operation was refused
        TourEntry entry;
    };
    Reply HandleTourEdit(const Bytes& body);
    EntryResult EditEntry(int tour, const Bytes& body);
    Reply HandleTourExecute(const Bytes& body);
    void StartTour(int tour);
    void StopTour();
    void StepTour();
    void BeginTourEntry();
    bool MoveFinished() const;
    // Cameras and lenses.
    Reply HandlePassThrough(const Bytes& body);
    Reply HandleCameraSetup(const Bytes& body);
    LensDriveConfig LensConfig(int camera, Lens lens) const;
    bool CameraPowered(int camera) const;
    void SwitchCamera(int cameraCode);
    // Video and on-screen display.
    Reply HandleVideo(const Bytes& body);
    Reply HandleLegacyVideo(const Bytes& body);
    Reply HandleDisplay(const Bytes& body);
    // Motor setup and housekeeping.
    Reply HandleMotorSetup(const Bytes& body);
    Reply HandleHousekeeping(const Bytes& body);

    Millis now_ = 0;
    Millis busyUntil_ = 0;
    Millis lastFrameAt_ = 0;
    UnitSetup setup_;
    Platform platform_;
    AngleFrame frame_;
    std::array<std::array<LensMotor, 2>, kCameras> lenses_{};
    std::array<std::uint8_t, 4> lensDestination_{};
    PresetTable presets_;
    TourStore tours_;
    TourRun tour_;
    std::array<Camera, kCameras> cameras_{Camera(1), Camera(2)};
    bool override_ = false;
    bool panSoftLocked_ = false;
    std::array<bool, kAxes> indexFound_{true, true};
    bool sweep_ = false;
    bool sweepOut_ = true;  // heading for the positive end
};

}  // namespace ptc::sim
