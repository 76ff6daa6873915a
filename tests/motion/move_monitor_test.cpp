// Movement monitor lines and figures.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "console/status.h"
#include "motion/move_monitor.h"

using namespace ptc::motion;
using ptc::console::PositionState;

namespace {

// A destination report: the previous destination and last position are logged.
void Move(MoveMonitor& m, PositionState& st, double panAng, double tiltAng, double newPan,
          double newTilt) {
    // The reached angles are set before RecordMove and the new destination after it, so each
    // logged line pairs the previous destination with the position reached.
    st.LastPanAng = panAng;
    st.LastTiltAng = tiltAng;
    m.RecordMove(st);
    st.LastPanDes = newPan;
    st.LastTiltDes = newTilt;
}

// Figures after a first (zero) line and one line per (destination, reached)
// pan pair; tilt runs the mirror image, so both axes show the same figures.
MonitorFigures Figures(const std::vector<std::pair<double, double>>& moves) {
    MoveMonitor m;
    // A monitor records only after one Toggle.
    m.Toggle();
    PositionState st;
    double reachedBefore = 0;
    for (const auto& [des, reached] : moves) {
        // Tilt is given the negated pan values, so its deviations match pan's.
        Move(m, st, reachedBefore, -reachedBefore, des, -des);
        reachedBefore = reached;
    }
    // The last call logs the final destination; the 0, 0 it then sets is never logged, so n moves
    // give n + 1 lines.
    Move(m, st, reachedBefore, -reachedBefore, 0, 0);
    return m.figures();
}

}  // namespace

// For "a third" the lines deviate by 0, 0.01 and 0.01, which gives 0.02 / 3 = 0.00667, shown as
// "0.007".
TEST(MoveMonitor, AveragesRoundTheExactFigureHalfUp) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> moves;
        const char *avg, *max;
    };
    const Case cases[] = {
        // 1.01 over four lines: 0.2525 exactly, which binary sums show as 0.252.
        {"0.2525", {{10, 9.67}, {20, 19.66}, {30, 29.66}}, "0.253", "0.34"},
        {"10.9025", {{36.6, 44.9}, {-16.5, 6.33}, {95.23, 82.75}}, "10.903", "22.83"},
        {"1.46 over eight lines",
         {{9.8, 10.07},
          {-13.7, -13.64},
          {-22.7, -22.4},
          {-15.8, -15.53},
          {15.5, 15.59},
          {-17.1, -17.4},
          {-16.5, -16.33}},
         "0.183",
         "0.30"},
        {"a third", {{0.01, 0}, {0.01, 0}}, "0.007", "0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MonitorFigures f = Figures(c.moves);
        EXPECT_EQ(f.avgPan, c.avg);
        EXPECT_EQ(f.avgTilt, c.avg);
        EXPECT_EQ(f.maxPan, c.max);
        EXPECT_EQ(f.maxTilt, c.max);
    }
}

TEST(MoveMonitor, LineFormat) {
    PositionState st;
    st.LastPanDes = 10;
    st.LastPanAng = 9.95;
    st.LastTiltDes = -120.5;
    st.LastTiltAng = 3;
    // The difference columns are destination minus position: 10 - 9.95 = 0.05 and -120.5 - 3 =
    // -123.5.
    EXPECT_EQ(MoveLine(st), "   10.00     9.95     0.05   -120.50     3.00  -123.50");
}

TEST(MoveMonitor, FirstLineIsZeroAndAveragesCoverEveryLine) {
    MoveMonitor m;
    m.Toggle();
    PositionState st;
    st.LastPanDes = 5;
    Move(m, st, 1, 2, 10, 0);  // first line: the position is taken as the destination
    // The tilt destination was 0, so tilt shows zeros even though its position was 2.
    EXPECT_EQ(m.lines()[0], "    5.00     5.00     0.00      0.00     0.00     0.00");
    EXPECT_EQ(m.figures().count, "1 Moves");
    EXPECT_EQ(m.figures().maxPan, "0.00");
    EXPECT_EQ(m.figures().avgPan, "0.000");
    // The second line is 10 - 9.95 = 0.05, so the average is (0 + 0.05) / 2 = 0.025.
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
    // Toggle returns the label for the next action: "Start Monitor" once stopped, "Stop Monitor"
    // once running.
    EXPECT_EQ(m.Toggle(), "Start Monitor");
    EXPECT_EQ(m.Toggle(), "Stop Monitor");
    // Starting again resets the maxima to 0 but keeps the lines and sums.
    EXPECT_EQ(m.MaxPanDev, 0);
    EXPECT_EQ(m.lines().size(), 2u);
    Move(m, st, -0.2, 0, 0, 0);
    EXPECT_EQ(m.figures().maxPan, "0.20");
    EXPECT_EQ(m.figures().avgPan, "0.400");  // (0 + 1 + 0.2) / 3
    // Restart clears the lines and the sums, so the averages go back to zero.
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
    // The second argument of lineAdded is the number of lines dropped to keep the cap; the lambda
    // totals it.
    QObject::connect(&m, &MoveMonitor::lineAdded, [&](const QString&, int d) { dropped += d; });
    for (std::size_t i = 0; i < MoveMonitor::kMaxLines + 5; ++i)
        Move(m, st, 0, 0, i % 2 ? 1.0 : 0.0, 0);
    EXPECT_EQ(m.lines().size(), MoveMonitor::kMaxLines);
    EXPECT_EQ(dropped, 5);
    // moves() counts every recorded move, not just the lines kept.
    EXPECT_EQ(m.moves(), MoveMonitor::kMaxLines + 5);
    EXPECT_EQ(m.figures().count, std::to_string(MoveMonitor::kMaxLines + 5) + " Moves");
    EXPECT_EQ(m.figures().avgPan, "0.500");
}
