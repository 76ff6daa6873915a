// Position and status replies: what they change in the console's state and
// which displays they update.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/frame.h"

namespace ptc::console {

inline constexpr std::size_t kCameraRxSize = 101;

struct PositionState {
    double CurrentPan = 0, CurrentTilt = 0;
    double DestPan = 0, DestTilt = 0;
    bool DestPending = true;
    std::uint8_t StatusByte1 = 0, StatusByte2 = 0, StatusByte3 = 0;
    bool PanSoftLimitsLocked = false;
    std::array<std::array<std::uint8_t, kCameraRxSize>, 2> CameraRxBuffer{};
    // Movement monitor inputs.
    double LastPanAng = 0, LastTiltAng = 0, LastPanDes = 0, LastTiltDes = 0;
};

// What one status reply asks the displays to show; unset fields stay as they are.
struct StatusDisplay {
    std::array<std::uint8_t, 4> lensLabels{};              // Zoom1Label .. Focus2Label
    std::optional<std::array<std::uint8_t, 4>> lensLeds;   // Z1LED .. F2LED
    std::optional<double> panPos, tiltPos;                 // PanPosLED, TiltPosLED
    std::optional<double> panDes, tiltDes;                 // PDesLed, TDesLed
    std::optional<double> editorPan, editorTilt;           // PanDesLED, TiltDesLED
    std::array<std::optional<std::string>, 2> cameraText;  // RXLabel(0), RXLabel(1)
    bool softLimitButtonsEnabled = true;                   // SetSLBut(0), SetSLBut(1)
};

// Runs on a destination report with the new destination in state, before
// LastPanDes/LastTiltDes move on (the movement monitor logs the finished move).
using MoveEnded = std::function<void(const PositionState&)>;

// Decodes a reply with response codes '1'..'6' or ':'. cameraHex[i] is the
// "Hex" option of camera i; a camera whose byte count is 0 keeps its text.
StatusDisplay DecodeStatus(const proto::FrameBuffer& rx, int rxLength, std::uint8_t lastResponse,
                           const std::array<bool, 2>& cameraHex, PositionState& state,
                           const MoveEnded& onMoveEnded = {});

bool IsStatusCode(std::uint8_t code);

}  // namespace ptc::console
