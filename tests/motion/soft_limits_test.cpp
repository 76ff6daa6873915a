// Soft-limit replies, the override bit and the gauge's marks and zones.
#include <gtest/gtest.h>

#include "motion/soft_limits.h"

using namespace ptc::motion;
using ptc::console::Range;

namespace {

ptc::proto::FrameBuffer Reply(std::uint8_t index, std::uint8_t lo, std::uint8_t mid,
                              std::uint8_t hi) {
    ptc::proto::FrameBuffer rx{};
    rx[0] = kSoftLimitCode;
    rx[1] = index;
    rx[2] = lo;
    rx[3] = mid;
    rx[4] = hi;
    return rx;
}

const Range kPan{-180, 180}, kTilt{-95, 95};

}  // namespace

TEST(SoftLimits, ReplyStoresItsLimitAndLabel) {
    SoftLimits l;
    auto r = DecodeSoftLimit(Reply(2, 0x28, 0x23, 0x00), l, false, kPan);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->index, 2);
    EXPECT_EQ(r->label, "90.00");
    EXPECT_EQ(l.TiltUpLimit, 90);
    r = DecodeSoftLimit(Reply(1, 0x18, 0xFC, 0xFF), l, false, kPan);
    EXPECT_EQ(l.PanCcwLimit, -10);
    EXPECT_EQ(r->label, "-10.00");
    EXPECT_TRUE(r->panLabelsVisible);

    // An index beyond 3 changes nothing.
    const SoftLimits before = l;
    EXPECT_FALSE(DecodeSoftLimit(Reply(4, 0x28, 0x23, 0), l, false, kPan));
    EXPECT_FALSE(DecodeSoftLimit(Reply(0x80, 0x28, 0x23, 0), l, false, kPan));
    EXPECT_EQ(l.TiltUpLimit, before.TiltUpLimit);
    EXPECT_EQ(l.PanCcwLimit, before.PanCcwLimit);
}

TEST(SoftLimits, LockedPanTakesTheScaleAndHidesPanLabels) {
    SoftLimits l;
    const auto r = DecodeSoftLimit(Reply(0, 0x28, 0x23, 0x00), l, true, {-170, 190});
    EXPECT_EQ(r->label, "90.00");  // the text still shows the reply
    EXPECT_FALSE(r->panLabelsVisible);
    EXPECT_EQ(l.PanCwLimit, 190);
    EXPECT_EQ(l.PanCcwLimit, -170);
}

TEST(SoftLimits, PanLabelsShowTheLimitsInForce) {
    // CW 50.17 arrives while locked: the console keeps the scale's ends, and
    // those are what the labels show once the lock clears.
    SoftLimits l{170, -170, 80, -80};
    DecodeSoftLimit(Reply(0, 0x99, 0x13, 0x00), l, true, kPan);
    EXPECT_EQ(ShowPanLimits(l, true), (PanLimitLabels{"180.00", "-180.00", false}));
    EXPECT_EQ(ShowPanLimits(l, false), (PanLimitLabels{"180.00", "-180.00", true}));
    DecodeSoftLimit(Reply(0, 0x99, 0x13, 0x00), l, false, kPan);
    EXPECT_EQ(ShowPanLimits(l, false), (PanLimitLabels{"50.17", "-180.00", true}));
    EXPECT_EQ(ShowPanLimits({0.05, -0.5, 0, 0}, false), (PanLimitLabels{"0.05", "-0.50", true}));
}

TEST(SoftLimits, OverrideTogglesBitTwoOnly) {
    bool on = false;
    std::uint8_t cb = 0x81;
    ToggleOverride(on, cb);
    EXPECT_TRUE(on);
    EXPECT_EQ(cb, 0x85);
    ToggleOverride(on, cb);
    EXPECT_EQ(cb, 0x81);
    EXPECT_EQ(SetSoftLimitRequest(1), (Request{0x81, 0x01}));
}

TEST(SoftLimits, MarksAndZones) {
    const auto m = ComputeLimitMarks({170, -170, 80, -80}, false, kPan, kTilt);
    EXPECT_EQ(m.markers[0], (Mark{-170, true}));
    EXPECT_EQ(m.markers[1], (Mark{170, true}));
    EXPECT_EQ(m.markers[2], (Mark{-80, true}));
    EXPECT_EQ(m.markers[3], (Mark{80, true}));
    const std::array<Span, 6> zones = {Span{-170, 170}, Span{170, 180}, Span{-180, -170},
                                       Span{-80, 80},   Span{80, 95},   Span{-95, -80}};
    EXPECT_EQ(m.zones, zones);
}

TEST(SoftLimits, MarksAtTheScaleEndsCrossedOrLocked) {
    // Limits at or past the scale ends leave a sliver beyond them.
    auto m = ComputeLimitMarks({200, -200, 95, -95}, false, kPan, kTilt);
    EXPECT_EQ(m.zones[0], (Span{-180, 180}));
    EXPECT_EQ(m.zones[1], (Span{179, 180}));
    EXPECT_EQ(m.zones[2], (Span{-180, -179}));
    EXPECT_EQ(m.zones[4], (Span{94.99, 95}));
    EXPECT_EQ(m.zones[5], (Span{-95, -94.99}));
    // An upper mark below its partner is drawn 5 above it.
    m = ComputeLimitMarks({-20, 10, -50, 30}, false, kPan, kTilt);
    EXPECT_EQ(m.markers[1].value, 15);
    EXPECT_EQ(m.markers[3].value, 35);
    // Locked pan limits have no marks.
    m = ComputeLimitMarks({180, -180, 80, -80}, true, kPan, kTilt);
    EXPECT_FALSE(m.markers[0].visible || m.markers[1].visible);
    EXPECT_TRUE(m.markers[2].visible);
}
