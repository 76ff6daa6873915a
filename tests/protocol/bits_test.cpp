/*
 * Checks the protocol's byte helpers: setting, clearing and testing single bits, packing three
 * bytes into a signed 24-bit value and splitting it back, rounding degrees to hundredths, and the
 * XOR checksum's seed and length limits.
 */
#include <gtest/gtest.h>

#include "protocol/bits.h"

using namespace ptc::proto;

TEST(Bits, SetClearTestEveryBit) {
    for (std::uint8_t n = 0; n < 8; ++n) {
        // For n = 3 the mask is 0x08, so clearing that bit of 0xFF must give 0xF7.
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << n);
        EXPECT_EQ(SetBit(0, n), mask);
        EXPECT_EQ(ClearBit(0xFF, n), static_cast<std::uint8_t>(0xFF ^ mask));
        EXPECT_TRUE(BitIsSet(mask, n));
        EXPECT_FALSE(BitIsSet(static_cast<std::uint8_t>(~mask), n));
    }
}

struct Build24Case {
    std::uint8_t hi, mid, lo;
    std::int32_t value;
};

TEST(Bits, Build24AndSplit24AreInverse) {
    // Rows read as 24-bit two's complement: 0xFFFC18 is 16776216, and subtracting 2^24 gives
    // -1000.
    const Build24Case cases[] = {
        {0xFF, 0xFF, 0xFF, -1},    {0x80, 0x00, 0x00, -8388608}, {0x7F, 0xFF, 0xFF, 8388607},
        {0x01, 0x86, 0x9F, 99999}, {0xFF, 0xFC, 0x18, -1000},    {0xFF, 0xFB, 0x2E, -1234},
        {0x00, 0x00, 0x00, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Build24(c.hi, c.mid, c.lo), c.value);
        // Split24 returns the low byte first, the reverse of Build24's argument order.
        const auto bytes = Split24(c.value);
        EXPECT_EQ(bytes[0], c.lo) << c.value;
        EXPECT_EQ(bytes[1], c.mid) << c.value;
        EXPECT_EQ(bytes[2], c.hi) << c.value;
    }
    // Out of range keeps only the low 24 bits.
    EXPECT_EQ(Build24(Split24(8388608)[2], Split24(8388608)[1], Split24(8388608)[0]), -8388608);
}

// 12.5 hundredths go down to 12 and 13.5 up to 14, each to its even neighbour.
TEST(Bits, DegreesRoundHalfToEven) {
    EXPECT_EQ(HundredthsFromDegrees(-12.34), -1234);
    EXPECT_EQ(HundredthsFromDegrees(0.125), 12);
    EXPECT_EQ(HundredthsFromDegrees(0.135), 14);
    EXPECT_EQ(HundredthsFromDegrees(999.99), 99999);
}

TEST(Bits, ChecksumSeedAndRange) {
    FrameBuffer buf{};
    EXPECT_EQ(Calc_LRC(buf, 0, 0x2A), 0x2A);  // length 0 gives the seed
    buf[0] = 0x85;
    // 0x85 XOR the seed 1 gives 0x84.
    EXPECT_EQ(Calc_LRC(buf, 1, 1), 0x84);
    buf[1] = 0x84;
    EXPECT_TRUE(Check_LRC(buf, 1, 1));                   // the range includes the checksum byte
    EXPECT_FALSE(Check_LRC(buf, 1, 2));                  // the seed is the console's own address
    EXPECT_EQ(Calc_LRC(buf, 5000, 0), buf[0] ^ buf[1]);  // never reads past the buffer
}
