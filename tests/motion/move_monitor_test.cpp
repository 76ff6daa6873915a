// Movement monitor lines and figures.
#include <gtest/gtest.h>

#include "console/status.h"
#include "motion/move_monitor.h"

using namespace ptc::motion;
using ptc::console::PositionState;

namespace {

// A destination report: the previous destination and last position are logged.
void Move(MoveMonitor& m, PositionState& st, double panAng, double tiltAng, double newPan,
          double newTilt) {
    st.LastPanAng = panAng;
    st.LastTiltAng = tiltAng;
    m.RecordMove(st);
    st.LastPanDes = newPan;
    st.LastTiltDes = newTilt;
}

}  // namespace

TEST(MoveMonitor, LineFormat) {
    PositionState st;
    st.LastPanDes = 10;
    st.LastPanAng = 9.95;
    st.LastTiltDes = -120.5;
    st.LastTiltAng = 3;
    EXPECT_EQ(MoveLine(st), "   10.00     9.95     0.05   -120.50     3.00  -123.50");
}

TEST(MoveMonitor, FirstLineIsZeroAndAveragesCoverEveryLine) {
    MoveMonitor m;
    m.Toggle();
    PositionState st;
    st.LastPanDes = 5;
    Move(m, st, 1, 2, 10, 0);  // first line: the position is taken as the destination
    EXPECT_EQ(m.lines()[0], "    5.00     5.00     0.00      0.00     0.00     0.00");
    EXPECT_EQ(m.figures().count, "1 Moves");
    EXPECT_EQ(m.figures().maxPan, "0.00");
    EXPECT_EQ(m.figures().avgPan, "0.000");
    Move(m, st, 9.95, 0, 20, 0);
    EXPECT_EQ(m.figures().maxPan, "0.05");
    EXPECT_EQ(m.figures().avgPan, "0.025");
    EXPECT_EQ(m.figures().count, "2 Moves");
}

TEST(MoveMonitor, StopStartKeepsSumsAndResetsMaxima) {
    MoveMonitor m;
    m.Toggle();
    PositionState st;
    Move(m, st, 0, 0, 10, 10);
    Move(m, st, 9, 9.5, 0, 0);  // deviations 1 and 0.5
    EXPECT_EQ(m.Toggle(), "Start Monitor");
    EXPECT_EQ(m.Toggle(), "Stop Monitor");
    EXPECT_EQ(m.MaxPanDev, 0);
    EXPECT_EQ(m.lines().size(), 2u);
    Move(m, st, -0.2, 0, 0, 0);
    EXPECT_EQ(m.figures().maxPan, "0.20");
    EXPECT_EQ(m.figures().avgPan, "0.400");  // (0 + 1 + 0.2) / 3
    m.Restart();
    EXPECT_TRUE(m.lines().empty());
    EXPECT_EQ(m.figures().avgTilt, "0.000");
    EXPECT_EQ(m.figures().maxTilt, "0.00");
}

TEST(MoveMonitor, ListIsCappedButAveragesCoverAllMoves) {
    MoveMonitor m;
    m.Toggle();
    PositionState st;
    int dropped = 0;
    QObject::connect(&m, &MoveMonitor::lineAdded, [&](const QString&, int d) { dropped += d; });
    for (std::size_t i = 0; i < MoveMonitor::kMaxLines + 5; ++i)
        Move(m, st, 0, 0, i % 2 ? 1.0 : 0.0, 0);
    EXPECT_EQ(m.lines().size(), MoveMonitor::kMaxLines);
    EXPECT_EQ(dropped, 5);
    EXPECT_EQ(m.moves(), MoveMonitor::kMaxLines + 5);
    EXPECT_EQ(m.figures().count, std::to_string(MoveMonitor::kMaxLines + 5) + " Moves");
    EXPECT_EQ(m.figures().avgPan, "0.500");
}
