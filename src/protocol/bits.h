// Bit helpers, 24-bit angle fields and the XOR checksum.
#pragma once

#include <array>
#include <cstdint>

#include "protocol/frame.h"

namespace ptc::proto {

// n is 0..7; bit n = 2^n.
std::uint8_t SetBit(std::uint8_t value, std::uint8_t n);
std::uint8_t ClearBit(std::uint8_t value, std::uint8_t n);
bool BitIsSet(std::uint8_t value, std::uint8_t n);

// Signed 24-bit two's complement from the three bytes of a little-endian field.
std::int32_t Build24(std::uint8_t hi, std::uint8_t mid, std::uint8_t lo);

// The inverse: the low 24 bits of value as {low, middle, high}, ready to be
// copied to ascending buffer positions.
std::array<std::uint8_t, 3> Split24(std::int32_t value);

// Hundredths of a degree from degrees, ties to even (as every request builder needs).
std::int32_t HundredthsFromDegrees(double degrees);

// seed XOR buf[0] XOR ... XOR buf[length-1]; length 0 gives the seed.
std::uint8_t Calc_LRC(const FrameBuffer& buf, int length, std::uint8_t seed);

// True when seed XOR buf[0] XOR ... XOR buf[last] is 0 (last is where the
// received checksum lies). A negative last covers no byte.
bool Check_LRC(const FrameBuffer& buf, int last, std::uint8_t seed);

}  // namespace ptc::proto
