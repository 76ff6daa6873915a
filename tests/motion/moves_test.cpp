// Angle encoding, the move requests and the editors' spin-step bounds.
#include <gtest/gtest.h>

#include "motion/moves.h"
#include "motion/offsets.h"
#include "motion/steps.h"

using namespace ptc::motion;
using R = Request;

// Angles go out as hundredths in three bytes, low byte first: -1234 is 0xFFFB2E, and 8388608 is
// written as 0x800000.
TEST(Moves, AngleFieldsLowByteFirstTiesToEven) {
    struct Case {
        double degrees;
        R bytes;
    } cases[] = {
        {-12.34, {0x2E, 0xFB, 0xFF}},  // n = -1234
        {0.125, {0x0C, 0x00, 0x00}},   // 12.5 goes to 12
        {0.135, {0x0E, 0x00, 0x00}},   // 13.5 goes to 14
        {10.0, {0xE8, 0x03, 0x00}},     {-1.0, {0x9C, 0xFF, 0xFF}},
        {83886.08, {0x00, 0x00, 0x80}},  // beyond the field: low 24 bits only
    };
    for (const auto& c : cases) {
        R out;
        AppendAngle(out, AxisTarget(c.degrees));
        EXPECT_EQ(out, c.bytes) << c.degrees;
    }
}

TEST(Moves, RequestsOfTheMoveButtons) {
    // A held axis is sent as bytes 0x9F 0x86 0x01, the value 99999, in place of its angle; the
    // tilt of 10.0 is sent as 1000.
    const Destination holdPan{123.45, 10.0, true, false};
    EXPECT_EQ(AbsoluteMove(holdPan), (R{'3', 0x9F, 0x86, 0x01, 0xE8, 0x03, 0x00}));
    // The delta move ignores the hold boxes.
    EXPECT_EQ(DeltaMove({-12.34, 10.0, true, true}), (R{'4', 0x2E, 0xFB, 0xFF, 0xE8, 0x03, 0x00}));
    EXPECT_EQ(CenterMove(), R{'5'});
    EXPECT_EQ(HomeMove(), R{'6'});
    // Both held axes get the same 99999 bytes; the four lens bytes are copied after them
    // unchanged.
    EXPECT_EQ(AbsoluteZoomFocusMove({5, 5, true, true}, {0, 0, 0, 0}),
              (R{0x3A, 0x9F, 0x86, 0x01, 0x9F, 0x86, 0x01, 0, 0, 0, 0}));
    EXPECT_EQ(AbsoluteZoomFocusMove({0, -1, false, false}, {1, 2, 3, 255}),
              (R{0x3A, 0, 0, 0, 0x9C, 0xFF, 0xFF, 1, 2, 3, 255}));
}

TEST(Moves, RealignRequestsCarryValuesOnlyWhenTheyUseThem) {
    const Offsets entered{100.0, -1.0};
    // 100.0 is sent as 10000 (0x002710) and -1.0 as -100; align-centre and zero-offsets send only
    // their code byte.
    EXPECT_EQ(RealignRequest(Realignment::SetOffsets, entered),
              (R{128, 0x10, 0x27, 0x00, 0x9C, 0xFF, 0xFF}));
    EXPECT_EQ(RealignRequest(Realignment::AlignCoordinates, entered),
              (R{131, 0x10, 0x27, 0x00, 0x9C, 0xFF, 0xFF}));
    EXPECT_EQ(RealignRequest(Realignment::AlignCenter, entered), R{130});
    EXPECT_EQ(RealignRequest(Realignment::ZeroOffsets, entered), R{132});
}

TEST(Moves, OffsetReplyDecodes) {
    ptc::proto::FrameBuffer rx{};
    const R body{133, 0x10, 0x27, 0x00, 0x18, 0xFC, 0xFF};
    std::copy(body.begin(), body.end(), rx.begin());
    // 0x002710 decodes to 10000, i.e. 100.0; 0xFFFC18 is -1000, i.e. -10.0.
    const Offsets o = DecodeOffsets(rx);
    EXPECT_DOUBLE_EQ(o.pan, 100.0);
    EXPECT_DOUBLE_EQ(o.tilt, -10.0);
    // Reply codes 128 and 133 count as offsets; 129 does not.
    EXPECT_TRUE(IsOffsetCode(128) && IsOffsetCode(133) && !IsOffsetCode(129));
}

// The cases show index 0 stepping by 0.01, index 1 by 0.1 and index 4 by 100; a limit caps a
// result only in the direction of the step.
TEST(Steps, DestinationClampsOnlyInTheStepsDirection) {
    const SoftLimits limits{90, -90, 45, -30};
    struct Case {
        const char* what;
        Axis axis;
        double from;
        int index, direction;
        bool locked;
        double expected;
    } cases[] = {
        {"100 up from 0 stops at CW", Axis::Pan, 0, 4, +1, false, 90},
        {"100 down stops at CCW", Axis::Pan, 0, 4, -1, false, -90},
        {"down from above CW is not held at CW", Axis::Pan, 120, 0, -1, false, 119.99},
        {"up from below CCW is not held at CCW", Axis::Pan, -120, 1, +1, false, -119.9},
        {"locked pan is free", Axis::Pan, 0, 4, +1, true, 100},
        {"locked pan does not free tilt", Axis::Tilt, 40, 3, +1, true, 45},
        {"tilt down stops at Down", Axis::Tilt, -25, 3, -1, false, -30},
        {"small steps stay on hundredths", Axis::Tilt, 0.29, 0, +1, false, 0.3},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(StepDestination(c.from, c.axis, c.index, c.direction, limits, c.locked),
                         c.expected)
            << c.what;
    }
}

TEST(Steps, LimitsNotYetReadHoldEveryStepAtZero) {
    const SoftLimits none;
    for (int i = 0; i < 5; ++i) {
        for (int d : {-1, +1}) {
            // With default limits every step from 0 stays at 0, with or without the pan lock.
            EXPECT_EQ(StepDestination(0, Axis::Tilt, i, d, none, true), 0);
            EXPECT_EQ(StepDestination(0, Axis::Pan, i, d, none, false), 0);
        }
    }
}

TEST(Steps, PresetEditorClampsPanEvenWhenLockedAndOffsetsHaveFixedBounds) {
    // Locked limits are the gauge's range, stored by the soft-limit decoder.
    const SoftLimits locked{180, -180, 80, -80};
    // 150 + 100 is capped at the locked limit of 180 even though pan is locked.
    EXPECT_EQ(StepPresetEditor(150, Axis::Pan, 4, +1, locked), 180);
    EXPECT_EQ(StepPresetEditor(-75, Axis::Tilt, 3, -1, locked), -80);
    // Offsets are bounded at plus or minus 180 for pan and plus or minus 90 for tilt, whatever the
    // soft limits.
    EXPECT_EQ(StepOffset(100, Axis::Pan, 4, +1), 180);
    EXPECT_EQ(StepOffset(-85, Axis::Tilt, 3, -1), -90);
    EXPECT_EQ(StepOffset(-100, Axis::Pan, 4, -1), -180);
    EXPECT_EQ(StepOffset(85, Axis::Tilt, 3, +1), 90);
    // Stepping down from 200 applies only the lower bound, so the result is 199.99, not 180.
    EXPECT_EQ(StepOffset(200, Axis::Pan, 0, -1), 199.99);  // only the step's own bound
}
