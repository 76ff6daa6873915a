// The jog area and the lens drag areas: pointer to poll bytes.
#include <gtest/gtest.h>

#include <cmath>

#include "motion/jog.h"

using namespace ptc::motion;
using ptc::console::PollFields;

namespace {

struct Jog {
    JogState state;
    PollFields poll;
    // Every fixture enters the jog page on construction, so each case starts with jogging enabled
    // on both axes.
    Jog() { EnterJogPage(state, poll); }
    // leftOnly defaults to true, the case where only the left button is held.
    std::optional<AreaCursor> at(double x, double y, bool leftOnly = true) {
        return JogMouse(state, poll, x, y, leftOnly);
    }
};

}  // namespace

// The cases show speed as the distance from 255 in each axis, capped at 255; at x 300 the pan
// speed is 300 - 255 = 45.
TEST(Jog, SpeedsAndDirectionsFromThePointer) {
    struct Case {
        const char* what;
        double x, y;
        int panSpeed, tiltSpeed;
        bool panDir, tiltDir;
    } cases[] = {
        {"top left", 0, 0, 255, 255, false, true},
        {"bottom right edge", 512.9, 512.9, 255, 255, true, false},  // 513 - 255 is held at 255
        {"right of centre", 300, 255, 45, 0, true, true},            // tilt keeps its direction
        {"tie goes to even", 255.5, 254.5, 1, 1, true, true},
    };
    for (const auto& c : cases) {
        Jog j;
        // Tilt direction starts true, so the y = 255 case can show that a zero speed leaves the
        // direction unchanged.
        j.poll.jogTiltDir = true;
        EXPECT_EQ(j.at(c.x, c.y), AreaCursor::Cross) << c.what;
        EXPECT_EQ(j.poll.jogPanSpeed, c.panSpeed) << c.what;
        EXPECT_EQ(j.poll.jogTiltSpeed, c.tiltSpeed) << c.what;
        EXPECT_EQ(j.poll.jogPanDir, c.panDir) << c.what;
        EXPECT_EQ(j.poll.jogTiltDir, c.tiltDir) << c.what;
    }
}

TEST(Jog, CentreKeepsDirectionsAndOutsideOrOtherButtonsStop) {
    Jog j;
    j.at(400, 100);
    ASSERT_TRUE(j.poll.jogPanDir && j.poll.jogTiltDir);
    j.at(255, 255);
    EXPECT_EQ(j.poll.jogPanSpeed + j.poll.jogTiltSpeed, 0);
    EXPECT_TRUE(j.poll.jogPanDir && j.poll.jogTiltDir);

    struct Case {
        const char* what;
        double x, y;
        bool leftOnly;
    } stops[] = {{"left of the area", -0.1, 100, true},
                 {"below the area", 100, 513, true},
                 {"no button or another one", 100, 100, false}};
    for (const auto& c : stops) {
        // Each stop case first moves to (0, 0), so motion is running and the stop it causes is
        // visible.
        j.at(0, 0);
        EXPECT_EQ(j.at(c.x, c.y, c.leftOnly), AreaCursor::Arrow) << c.what;
        EXPECT_EQ(j.poll.jogPanSpeed + j.poll.jogTiltSpeed, 0) << c.what;
    }
    // Dragging back inside resumes without a new click.
    j.at(0, 0);
    EXPECT_EQ(j.poll.jogPanSpeed, 255);
}

TEST(Jog, AxisOffKeepsDirectionFlagsAndLeavingThePageStops) {
    Jog j;
    EXPECT_EQ(*CycleJogAxes(j.state), "Jog Pan Only");
    EXPECT_EQ(*CycleJogAxes(j.state), "Jog Tilt Only");
    // With pan off, a point right of centre still sets the pan direction to true but leaves the
    // pan speed at 0.
    j.at(500, 255);
    EXPECT_TRUE(j.poll.jogPanDir);
    EXPECT_EQ(j.poll.jogPanSpeed, 0);
    // With tilt only, y = 10 gives tilt speed 255 - 10 = 245, while the pan direction still
    // follows x to false.
    j.at(10, 10);
    EXPECT_FALSE(j.poll.jogPanDir);
    EXPECT_EQ(j.poll.jogTiltSpeed, 245);
    EXPECT_EQ(*CycleJogAxes(j.state), "Jog Pan And Tilt");

    // Leaving the page zeroes the speeds and disables jogging: the pointer returns no cursor and
    // cycling the axes returns nothing until the page is entered again.
    LeaveJogPage(j.state, j.poll);
    EXPECT_EQ(j.poll.jogTiltSpeed, 0);
    EXPECT_FALSE(j.at(0, 0).has_value());  // disabled: nothing moves
    EXPECT_EQ(j.poll.jogPanSpeed, 0);
    EXPECT_FALSE(CycleJogAxes(j.state).has_value());
    EXPECT_EQ(EnterJogPage(j.state, j.poll), "Jog Pan And Tilt");
    EXPECT_TRUE(j.state.JogPanAxis && j.state.JogTiltAxis);
}

// 97 pixels of a 195-pixel area rounds to 255, yet half of a 390-pixel area gives 256.5, and the
// last pixel still stays below 513.
TEST(Jog, AreaPixelsToScaleUnits) {
    EXPECT_EQ(std::lround(JogUnits(97, 195)), 255);
    // A larger area keeps its centre at 255.
    EXPECT_NEAR(JogUnits(195, 390), 256.5, 0.01);
    EXPECT_LT(JogUnits(389, 390), 513);
}

TEST(LensDrive, BytesByRowAndKind) {
    struct Case {
        LensKind kind;
        double x, y;
        bool left;
        int byte;
    } cases[] = {
        {LensKind::Zoom, 20, 60, true, 1},  // speed 0, bit 0 set
        {LensKind::Focus, 20, 60, true, 0},    {LensKind::Focus, 20, 30, true, 129},
        {LensKind::Zoom, 20, 30, true, 128},   {LensKind::Zoom, 20, 1, true, 252},
        {LensKind::Focus, 20, 1, true, 253},   {LensKind::Zoom, 20, 119, true, 251},
        {LensKind::Focus, 20, 119, true, 250}, {LensKind::Zoom, 0.5, 30, true, 0},  // column 0
        {LensKind::Zoom, 20, 0.9, true, 0},                                         // row 0
        {LensKind::Zoom, 39, 30, true, 0},     {LensKind::Zoom, 20, 30, false, 0},
    };
    // Column 0, row 0, x = 39 and a missing left button all give byte 0; elsewhere zoom and focus
    // at the same row differ only in bit 0.
    for (const auto& c : cases) {
        EXPECT_EQ(LensDriveByte(c.kind, c.x, c.y, c.left).byte, c.byte)
            << "x " << c.x << " y " << c.y;
    }
}
