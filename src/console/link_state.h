// The state every Part shares: buffers, addresses, flags and poll fields.
#pragma once

#include <array>
#include <cstdint>

#include "protocol/frame.h"

namespace ptc::console {

struct PollFields {
    bool panLowSpeed = false;   // PanSloCheck
    bool tiltLowSpeed = false;  // TiltSloCheck
    bool jogPanDir = false;
    bool jogTiltDir = false;
    std::uint8_t jogPanSpeed = 0;
    std::uint8_t jogTiltSpeed = 0;
    // Zoom 1, focus 1, zoom 2, focus 2.
    std::array<std::uint8_t, 4> lensDrive{};
};

struct LinkState {
    proto::FrameBuffer TxBuf{};
    proto::FrameBuffer RxBuf{};
    std::uint8_t UnitAddress = 0;
    std::uint8_t AddressOverride = proto::kNoOverride;
    std::uint8_t ControlByte = 0;
    std::uint8_t LastResponse = 0;
    int RxLength = 0;  // bytes of the last verified frame in RxBuf, code through ETX

    bool PollHold = false;
    bool SlotGranted = false;
    bool ReplySeen = false;
    bool LinkDown = false;
    bool ConnectTimedOut = false;

    PollFields poll;
};

// ControlByte bits.
inline constexpr std::uint8_t kFaultResetBit = 0;
inline constexpr std::uint8_t kStopBit = 1;
inline constexpr std::uint8_t kOverrideBit = 2;
inline constexpr std::uint8_t kTiltLowSpeedBit = 3;
inline constexpr std::uint8_t kPanLowSpeedBit = 4;
inline constexpr std::uint8_t kTiltDirBit = 6;
inline constexpr std::uint8_t kPanDirBit = 7;

// The request code of the poll.
inline constexpr std::uint8_t kPollCode = 49;

}  // namespace ptc::console
