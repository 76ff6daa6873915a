// Poll and moves over time, with a clock the test drives.
#include <gtest/gtest.h>

#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

TEST(SimPollReply, AtRestReportsPositionStatusLensesAndNoCameraBytes) {
    Unit unit;
    // At rest the poll reply is the code followed by fifteen zeros: no position offset, no status
    // bits, lenses at zero and camera counts 0 and 0.
    const Bytes expected{'1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Ask(unit, Poll()), expected);
}

TEST(SimMoves, AbsoluteMoveRepliesWithDestinationAndArrivesInFiniteTime) {
    Unit unit;
    const Bytes reply = Ask(unit, Cat({'3'}, Angles(45.5, -10)));
    // A move reply is 14 bytes: the code, the destination angles, status byte 9 and four lens
    // bytes.
    ASSERT_EQ(reply.size(), 14u);
    EXPECT_EQ(reply[0], '3');
    EXPECT_DOUBLE_EQ(PanOf(reply), 45.5);
    EXPECT_DOUBLE_EQ(TiltOf(reply), -10.0);
    EXPECT_EQ(reply[9] & 0x60, 0x60) << "destination and executing";

    const Bytes early = PollFor(unit, 200);
    EXPECT_GT(PanOf(early), 0.0);
    EXPECT_LT(PanOf(early), 45.5) << "the platform needs time to get there";
    EXPECT_EQ(early[9] & 0x0D, 0x08 | 0x01) << "moving CW and down";

    const Bytes done = PollFor(unit, 5000);
    EXPECT_DOUBLE_EQ(PanOf(done), 45.5);
    EXPECT_DOUBLE_EQ(TiltOf(done), -10.0);
    EXPECT_EQ(done[9], 0) << "standing still, not executing";
}

// Each case starts from 10/10 after three seconds of travel. The delta move adds to that position,
// giving -20 + 10 and 5 + 10, and kHold keeps the pan at 10.
TEST(SimMoves, EachMoveCodeReachesItsDestination) {
    struct Case {
        const char* name;
        Bytes request;
        double pan, tilt;
    };
    const Case cases[] = {
        {"delta", Cat({'4'}, Angles(-20, 5)), -20 + 10, 5 + 10},
        {"centre", {'5'}, 0, 0},
        {"home (preset 31 is 0/0)", {'6'}, 0, 0},
        {"hold pan", Cat({'3'}, Cat(kHold, Field(30))), 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit unit;
        Ask(unit, Cat({'3'}, Angles(10, 10)));
        PollFor(unit, 3000);
        const Bytes reply = Ask(unit, c.request);
        EXPECT_DOUBLE_EQ(PanOf(reply), c.pan);
        EXPECT_DOUBLE_EQ(TiltOf(reply), c.tilt);
        const Bytes done = PollFor(unit, 5000);
        EXPECT_DOUBLE_EQ(PanOf(done), c.pan);
        EXPECT_DOUBLE_EQ(TiltOf(done), c.tilt);
    }
}

TEST(SimJog, RunsWhilePollsCarryASpeedAndStopsWhenItGoesToZero) {
    Unit unit;
    // The 0x80 flag with speed 100 jogs clockwise. Only polls that keep carrying the speed keep
    // the jog running.
    const Bytes cw = Poll(0x80, 100);
    PollFor(unit, 1000, cw);
    const double afterJog = PanOf(Ask(unit, cw));
    EXPECT_GT(afterJog, 5.0);
    EXPECT_EQ(Ask(unit, cw)[9] & 0x0C, 0x08) << "moving CW";

    // Polls without a speed stop the jog; one more second of polling must leave the pan unchanged.
    const Bytes stopped = PollFor(unit, 500);
    EXPECT_EQ(stopped[9] & 0x0F, 0) << "standing still";
    EXPECT_DOUBLE_EQ(PanOf(PollFor(unit, 1000)), PanOf(stopped));

    // Low speed and the other directions.
    Unit slow;
    PollFor(slow, 1000, Poll(0x10 | 0x40, 100, 100));  // pan CCW low speed, tilt up
    const Bytes s = Ask(slow, Poll());
    EXPECT_LT(PanOf(s), 0.0);
    EXPECT_GT(PanOf(s), -afterJog / 5) << "low speed is much slower";
    EXPECT_GT(TiltOf(s), 0.0);
}

TEST(SimJog, StopsByItselfWhenThePollsStop) {
    Unit unit;
    // Only one jog poll is sent. By 10 s the communication time-out has ended the jog, and the pan
    // at 20 s matches.
    Ask(unit, Poll(0x80, 60));
    unit.AdvanceTo(10000);
    const double pan = PanOf(Ask(unit, {'1'}));
    unit.AdvanceTo(20000);
    EXPECT_DOUBLE_EQ(PanOf(Ask(unit, {'1'})), pan) << "comm time-out ended the jog";
}

TEST(SimLimits, SoftLimitStopsAJogUnlessOverriddenThenTheHardStopLatches) {
    Unit unit;
    // Eight seconds at full speed clockwise ends on the soft limit at 170.
    Bytes s = PollFor(unit, 8000, Poll(0x80, 255));
    EXPECT_DOUBLE_EQ(PanOf(s), 170.0);
    EXPECT_EQ(s[7], 0x80) << "CW soft limit";

    // Adding the 0x04 override lets the jog pass the soft limit and reach the hard stop at 180.
    s = PollFor(unit, 3000, Poll(0x80 | 0x04, 255));
    EXPECT_DOUBLE_EQ(PanOf(s), 180.0);
    EXPECT_EQ(s[7], 0x80 | 0x20) << "beyond the soft limit and on the CW hard stop";
    EXPECT_EQ(s[9] & 0x10, 0x10) << "override reported";

    s = PollFor(unit, 1000, Poll(0x04, 255));  // jog back CCW, still overriding
    EXPECT_LT(PanOf(s), 180.0);
    EXPECT_EQ(s[7] & 0x20, 0x20) << "the hard limit stays latched";
    // A poll with 0x01 is a fault reset, and only it clears the latched hard-limit bit.
    s = Ask(unit, Poll(0x01));
    EXPECT_EQ(s[7] & 0x20, 0) << "until a fault reset";
}

TEST(SimLimits, MovesAreClampedToTheSoftLimitsAndTheStopBitHaltsThem) {
    Unit unit;
    // Destinations beyond the soft limits are cut to them: pan 175 becomes 170 and tilt -85
    // becomes -80.
    EXPECT_DOUBLE_EQ(PanOf(Ask(unit, Cat({'3'}, Angles(175, -85)))), 170.0);
    EXPECT_DOUBLE_EQ(TiltOf(Ask(unit, Cat({'3'}, Angles(175, -85)))), -80.0);
    PollFor(unit, 500);
    // The move runs for 500 ms; then two seconds of polls carrying the stop bit 0x02 halt it short
    // of 100.
    const Bytes halted = PollFor(unit, 2000, Poll(0x02));
    EXPECT_LT(PanOf(halted), 100.0);
    EXPECT_DOUBLE_EQ(PanOf(PollFor(unit, 2000)), PanOf(halted)) << "the move is forgotten";
}

TEST(SimLimits, MotorAgainstItsResolverRaisesADirectionFault) {
    Unit unit;
    // A direction setting of 0x01 makes the pan motor drive against its resolver, so the move
    // raises a fault and the pan stays at 0.
    Ask(unit, {149, 0x01});  // pan motor reversed, resolver not inverted
    Ask(unit, Cat({'3'}, Angles(30, 0)));
    const Bytes s = PollFor(unit, 1000);
    EXPECT_EQ(s[7] & 0x04, 0x04);
    EXPECT_DOUBLE_EQ(PanOf(s), 0.0);
}

TEST(SimLenses, DriveBytesAndAbsoluteMovesPositionTheLenses) {
    Unit unit;
    // Zoom 1 up (bit 0 clear), focus 2 up (bit 0 set), both at speed 64.
    // The first poll lands at 100 ms, so the motors run 0.9 s at 64 per second.
    Bytes s = PollFor(unit, 1000, Poll(0, 0, 0, {128, 0, 0, 129}));
    // Zoom 1 is byte 10 and focus 2 is byte 13: 0.9 s at 64 per second is about 57.6, checked
    // within 1 of 58.
    EXPECT_NEAR(s[10], 58, 1);
    EXPECT_NEAR(s[13], 58, 1);
    s = PollFor(unit, 1000);
    EXPECT_EQ(s[10], PollFor(unit, 500)[10]) << "a zero drive byte stops the motor";

    // ':' with both angles held sets only the four lens positions; the reply echoes them in bytes
    // 10 to 13, and after three seconds the poll reports the same values.
    const Bytes reply = Ask(unit, Cat({':'}, Cat(Cat(kHold, kHold), {200, 10, 30, 0})));
    EXPECT_EQ(Bytes(reply.begin() + 10, reply.end()), (Bytes{200, 10, 30, 0}));
    s = PollFor(unit, 3000);
    EXPECT_EQ(Bytes(s.begin() + 10, s.begin() + 14), (Bytes{200, 10, 30, 0}));
}

TEST(SimAlignment, OffsetsReframePositionLimitsAndPresets) {
    Unit unit;
    Ask(unit, Cat({'3'}, Angles(30, 10)));
    PollFor(unit, 3000);
    // Preset 4 is stored as 40/0 in the frame without offsets.
    Ask(unit, Cat({'A', 4}, Angles(40, 0)));

    // At 30/10, aligning to 100/0 sets the offsets to 100 - 30 and 0 - 10, that is 70/-10, and
    // every angle below is read in that frame.
    EXPECT_EQ(Ask(unit, Cat({131}, Angles(100, 0))), Cat({131}, Angles(70, -10)));
    const Bytes s = Ask(unit, Poll());
    EXPECT_DOUBLE_EQ(PanOf(s), 100.0);
    EXPECT_DOUBLE_EQ(TiltOf(s), 0.0);
    // The CW soft limit reads 170 + 70 = 240, and preset 4 reads 40 + 70 and 0 - 10.
    EXPECT_EQ(Ask(unit, {129, 0x80}), Cat({129, 0}, Field(240)));
    EXPECT_EQ(Ask(unit, {64, 4}), Cat({64, 4}, Cat(Angles(110, -10), {0, 0, 0, 0})));

    // Aligning to the centre makes the present position read 0. Zeroing the offsets brings back
    // the raw pan of 30.
    Ask(unit, {130});
    EXPECT_DOUBLE_EQ(PanOf(Ask(unit, Poll())), 0.0);
    Ask(unit, {132});
    EXPECT_DOUBLE_EQ(PanOf(Ask(unit, Poll())), 30.0);
}

TEST(SimAlignment, SetCentreMakesThePresentPositionTheCentre) {
    Unit unit;
    Ask(unit, Cat({'3'}, Angles(90, 0)));
    PollFor(unit, 4000);
    const Bytes centre = Ask(unit, {145});
    // A fresh unit's centre is 1187, so a 90 degree move adds 16384 counts.
    EXPECT_EQ(Get24(centre, 1), 1187 + 16384) << "a quarter turn of resolver counts";
    EXPECT_DOUBLE_EQ(PanOf(Ask(unit, Poll())), 0.0);
    Ask(unit, Cat({'3'}, Angles(-10, 0)));
    PollFor(unit, 3000);
    // After the centre is reset, the centre move returns to the new 0 rather than the old one.
    Ask(unit, {'5'});
    EXPECT_DOUBLE_EQ(PanOf(PollFor(unit, 3000)), 0.0);
}

TEST(SimAlignment, ContinuousRotationHasNoPanStopsAndLocksThePanSoftLimits) {
    Unit unit;
    // Direction flag 0x10 turns on continuous rotation. A nine-second full-speed jog then wraps
    // into [-180, 180) and sets no limit bits.
    Ask(unit, {149, 0x10});
    const Bytes s = PollFor(unit, 9000, Poll(0x80, 255));
    EXPECT_LT(PanOf(s), 180.0);
    EXPECT_GE(PanOf(s), -180.0);
    EXPECT_EQ(s[7], 0) << "no limit on pan";
    EXPECT_EQ(s[9] & 0x80, 0x80) << "pan soft limits locked";
    // The limit request is still answered with its own code while the pan soft limits are locked.
    EXPECT_EQ(Ask(unit, {129, 0})[0], 129);
}

}  // namespace
}  // namespace ptc::sim
