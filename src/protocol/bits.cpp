/*
 * Byte-level helpers for frames: single-bit edits, 24-bit signed angle fields in both directions,
 * degree-to-hundredths conversion, and the XOR checksum used both to build frames and to verify
 * them.
 */
#include "protocol/bits.h"

#include <algorithm>
#include <cmath>

namespace ptc::proto {

std::uint8_t SetBit(std::uint8_t value, std::uint8_t n) {
    // n & 7 keeps the shift within a byte, so n = 9 acts as bit 1.
    return static_cast<std::uint8_t>(value | (1u << (n & 7)));
}

std::uint8_t ClearBit(std::uint8_t value, std::uint8_t n) {
    return static_cast<std::uint8_t>(value & ~(1u << (n & 7)));
}

bool BitIsSet(std::uint8_t value, std::uint8_t n) {
    return (value & (1u << (n & 7))) != 0;
}

std::int32_t Build24(std::uint8_t hi, std::uint8_t mid, std::uint8_t lo) {
    // hi 0xFF, mid 0xFF and lo 0xF6 give (-1*256+255)*256+246 = -10.
    const std::int32_t signedHi = hi > 127 ? hi - 256 : hi;
    return (signedHi * 256 + mid) * 256 + lo;
}

std::array<std::uint8_t, 3> Split24(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
            static_cast<std::uint8_t>((bits >> 16) & 0xFF)};
}

std::int32_t HundredthsFromDegrees(double degrees) {
    // nearbyint follows the default rounding mode, which is to-nearest-even.
    const double n = std::nearbyint(degrees * 100.0);
    // The clamp keeps the cast in range; 3e7 degrees gives 3e9 hundredths, which becomes
    // 2147483647.
    const double clamped = std::clamp(n, -2147483648.0, 2147483647.0);
    return static_cast<std::int32_t>(clamped);
}

std::uint8_t Calc_LRC(const FrameBuffer& buf, int length, std::uint8_t seed) {
    // A length past the buffer is cut to kBufferSize, and a negative one runs no loop.
    const int end = std::min(length, static_cast<int>(kBufferSize));
    std::uint8_t x = seed;
    for (int i = 0; i < end; ++i) x ^= buf[static_cast<std::size_t>(i)];
    return x;
}

bool Check_LRC(const FrameBuffer& buf, int last, std::uint8_t seed) {
    return Calc_LRC(buf, last + 1, seed) == 0;
}

}  // namespace ptc::proto
