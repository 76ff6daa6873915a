// The held video bytes: which bits each control changes, and what a reply shows.
#include "video/video_bytes.h"

#include <gtest/gtest.h>

namespace ptc::video {
namespace {

// Each builder is applied to the same starting bytes and compared with the full result. Any stray
// bit in either byte fails the case.
TEST(VideoBytes, EachChangeTouchesOnlyItsOwnBits) {
    // 0x08 | 0x20 | 2 is 0x2A. For example, WithMode(…, 9) keeps only 9 & 7 = 1, giving 0x29.
    // Blanking B but not A clears 0x20 and sets 0x10, giving 0x1A.
    const VideoBytes palBlankA{0x08 | 0x20 | 2, 0x04};  // PAL, Vout A blanked, mode 2
    const struct {
        const char* what;
        VideoBytes held, sent;
    } cases[] = {
        {"mode keeps PAL and blanking", WithMode(palBlankA, 5), {0x2D, 0x04}},
        {"mode past 7 keeps its low bits only", WithMode(palBlankA, 9), {0x29, 0x04}},
        {"PAL off", WithPal(palBlankA, Qt::Unchecked), {0x22, 0x04}},
        {"greyed PAL clears", WithPal(palBlankA, Qt::PartiallyChecked), {0x22, 0x04}},
        {"blank B only", WithBlank(palBlankA, Qt::Checked, Qt::Unchecked), {0x1A, 0x04}},
        {"blank both", WithBlank({0, 0}, Qt::Checked, Qt::Checked), {0x30, 0x00}},
        {"camera 2 on, 1 greyed",
         WithPower(palBlankA, Qt::PartiallyChecked, Qt::Checked),
         {0x2A, 0x08}},
        {"power keeps unused option bits",
         WithPower({0, 0xF3}, Qt::Checked, Qt::Unchecked),
         {0x00, 0xF7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.held, c.sent);
    }
}

// 0x2B | 0x40 is 0x6B in the store frame only. SetRequest of the same held bytes still sends 0x2B,
// so the power-up bit is not kept.
TEST(VideoBytes, StoreAddsThePowerUpBitToTheFrameOnly) {
    const VideoBytes held{0x2B, 0x0C};
    EXPECT_EQ(StoreRequest(held), (std::vector<std::uint8_t>{100, 0x6B, 0x0C}));
    EXPECT_EQ(SetRequest(held), (std::vector<std::uint8_t>{100, 0x2B, 0x0C}));
}

// The decode keeps only 0x3F of the first byte and 0x0C of the second, as the 0xFF/0xFF and
// 0x40/0xF3 cases show. With both outputs blanked, the legacy mirror reads Blank even at mode 0.
// The blank array is ordered B then A.
TEST(VideoReply, ClearsUnusedBitsAndMirrorsIntoTheLegacyGroup) {
    const struct {
        std::uint8_t r1, r2;
        VideoBytes held;
        int mode;
        bool pal, blankB, blankA, cam1, cam2;
        Legacy legacy;
    } cases[] = {
        {0xFF, 0xFF, {0x3F, 0x0C}, 7, true, true, true, true, true, Legacy::Blank},
        {0x16, 0x04, {0x16, 0x04}, 6, false, true, false, true, false, Legacy::Select2},
        {0x26, 0x00, {0x26, 0x00}, 6, false, false, true, false, false, Legacy::Select2},
        {0x40, 0xF3, {0x00, 0x00}, 0, false, false, false, false, false, Legacy::Select1},
        {0x30, 0x08, {0x30, 0x08}, 0, false, true, true, false, true, Legacy::Blank},
        {0x0D, 0x00, {0x0D, 0x00}, 5, true, false, false, false, false, Legacy::Undefined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reply " << int(c.r1) << ", " << int(c.r2));
        const VideoShown s = DecodeVideo(c.r1, c.r2);
        EXPECT_EQ(s.held, c.held);
        EXPECT_EQ(s.mode, c.mode);
        EXPECT_EQ(s.pal, c.pal);
        EXPECT_EQ(s.blank, (std::array<bool, 2>{c.blankB, c.blankA}));
        EXPECT_EQ(s.power, (std::array<bool, 2>{c.cam1, c.cam2}));
        EXPECT_EQ(s.legacy, c.legacy);
    }
}

// The low two bits map 0 to Blank, 1 to Select1, 2 to Select2 and 3 to Undefined. For example,
// 0xF1 has low bits 1 and neither power bit set.
TEST(LegacyReply, SelectFromTheLowBitsPowerFromBitsTwoAndThree) {
    const struct {
        std::uint8_t r1;
        Legacy legacy;
        bool cam1, cam2;
    } cases[] = {
        {0x07, Legacy::Undefined, true, false},
        {0x08, Legacy::Blank, false, true},
        {0xF1, Legacy::Select1, false, false},
        {0x0E, Legacy::Select2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.r1));
        const LegacyShown s = DecodeLegacyVideo(c.r1);
        EXPECT_EQ(s.legacy, c.legacy);
        EXPECT_EQ(s.power, (std::array<bool, 2>{c.cam1, c.cam2}));
    }
}

}  // namespace
}  // namespace ptc::video
