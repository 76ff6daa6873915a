// Poll and moves over time, with a clock the test drives.
#include <gtest/gtest.h>

#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

TEST(PollReply, AtRestReportsPositionStatusLensesAndNoCameraBytes) {
    Unit unit;
    const Bytes expected{'1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Ask(unit, Poll()), expected);
}

TEST(Moves, AbsoluteMoveRepliesWithDestinationAndArrivesInFiniteTime) {
    Unit unit;
    const Bytes reply = Ask(unit, Cat({'3'}, Angles(45.5, -10)));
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

TEST(Moves, EachMoveCodeReachesItsDestination) {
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

}  // namespace
}  // namespace ptc::sim
