// Frame constants shared by the console and the simulated unit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ptc::proto {

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t NAK = 0x15;
inline constexpr std::uint8_t ESC = 0x1B;
inline constexpr std::uint8_t kEscapeFlag = 0x80;

// TxBuf and RxBuf hold indices 0..1000.
inline constexpr std::size_t kBufferSize = 1001;
inline constexpr std::size_t kLastIndex = kBufferSize - 1;
using FrameBuffer = std::array<std::uint8_t, kBufferSize>;

// AddressOverride value meaning "no override".
inline constexpr std::uint8_t kNoOverride = 255;

// Bytes that never travel raw inside a frame.
constexpr bool NeedsStuffing(std::uint8_t b) {
    return b == STX || b == ETX || b == ACK || b == NAK || b == ESC;
}

}  // namespace ptc::proto
