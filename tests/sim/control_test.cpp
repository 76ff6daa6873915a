// The text control lines.
#include <gtest/gtest.h>

#include "sim/control.h"
#include "sim/endpoint.h"
#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

// The endpoint is built on the unit, so unit must stay declared first, because members are
// constructed in declaration order. Run always passes time 0.
struct Rig {
    Unit unit;
    Endpoint endpoint{unit};
    std::string Run(const std::string& line) { return RunControl(unit, endpoint, line, 0); }
};

TEST(SimControl, BadLinesAnswerWithAnError) {
    const char* lines[] = {"",
                           "jump",
                           "fault",
                           "fault drop",
                           "fault drop -1",
                           "fault drop x",
                           "fault silent maybe",
                           "fault split on x",
                           "fault delay-requests",
                           "fault silent-for -1",
                           "fault silent-for 1s",
                           "limit pan-cw",
                           "limit pan-up hard",
                           "id 100",
                           "id",
                           "softlock yes",
                           "tour 4 corrupt on",
                           "index roll on",
                           "fault flood",
                           "sweep maybe"};
    // Each line gets a fresh rig so an earlier line can leave no state behind. rfind with position
    // 0 is a prefix test: the answer only has to start with "error: ".
    for (const char* line : lines) {
        Rig rig;
        EXPECT_EQ(rig.Run(line).rfind("error: ", 0), 0u) << '"' << line << '"';
    }
}

TEST(SimControl, LinesSetTheSwitches) {
    Rig rig;
    const FaultSwitches& f = rig.endpoint.faults();
    // All the lines go to one rig, and each must answer exactly "ok"; the checks below then read
    // the combined result.
    for (const char* line :
         {"fault silent on", "fault drop 3", "fault corrupt 2", "fault corrupt on",
          "fault split on 45", "fault delay 300", "fault delay-requests 250", "fault noise 5",
          "fault flood on", "id 7", "limit pan-cw hard", "limit tilt-down soft",
          "fault tilt-dir on", "softlock on", "index tilt off"}) {
        EXPECT_EQ(rig.Run(line), "ok") << line;
    }
    EXPECT_TRUE(f.silent);
    EXPECT_EQ(f.dropNext, 3);
    EXPECT_EQ(f.corruptNext, 2);
    EXPECT_TRUE(f.corruptAll);
    EXPECT_TRUE(f.split);
    EXPECT_EQ(f.splitGap, 45);
    EXPECT_EQ(f.extraDelay, 300);
    EXPECT_EQ(f.requestDelay, 250);
    EXPECT_EQ(f.noiseBytes, 5);
    EXPECT_TRUE(f.flood);
    // After "id 7" the unit takes address 7 and no longer takes its earlier address 3.
    EXPECT_TRUE(rig.unit.Accepts(7));
    EXPECT_FALSE(rig.unit.Accepts(3));
    // The limit, tilt-dir and softlock lines all show up together in these three status bytes,
    // compared as one value.
    EXPECT_EQ(rig.unit.StatusBytes(false), (std::array<std::uint8_t, 3>{0x20, 0x44, 0x80}));
    // After "index tilt off", homing answers 0x01 where a fresh unit answers 0x03.
    EXPECT_EQ(Ask(rig.unit, {158}), (Bytes{158, 0x01}));

    // The window starts at the line's own time.
    EXPECT_EQ(RunControl(rig.unit, rig.endpoint, "fault silent-for 400", 1000), "ok");
    // The window ends at the line's time plus the duration: 1000 + 400 = 1400.
    EXPECT_EQ(f.silentUntil, 1400);

    EXPECT_EQ(rig.Run("fault clear"), "ok");
    EXPECT_FALSE(f.silent);
    EXPECT_EQ(f.noiseBytes, 0);
    EXPECT_EQ(f.requestDelay, 0);
    EXPECT_EQ(f.silentUntil, 0);
    EXPECT_FALSE(f.flood);
    // Fault clear resets the fault switches but leaves the ID at 7, as the status line shows.
    EXPECT_EQ(rig.Run("status").rfind("id 7 pan 0.00 tilt 0.00 status", 0), 0u);
}

TEST(SimControl, SweepKeepsThePlatformMovingUntilSwitchedOff) {
    Rig rig;
    EXPECT_EQ(rig.Run("sweep on"), "ok");
    double last = PanOf(Ask(rig.unit, Poll()));
    int changed = 0;
    // 100 polls at 100 ms each make ten seconds; more than 90 of them must see the pan change.
    for (int i = 0; i < 100; ++i) {  // ten seconds of polls: out and back at least once
        rig.unit.AdvanceTo(rig.unit.now() + 100);
        const double pan = PanOf(Ask(rig.unit, Poll()));
        changed += pan != last;
        last = pan;
    }
    EXPECT_GT(changed, 90);
    // The current time is passed here instead of Run's fixed 0, so the line acts at the unit's
    // present moment.
    EXPECT_EQ(RunControl(rig.unit, rig.endpoint, "sweep off", rig.unit.now()), "ok");
    // Three seconds of polls let any motion run out; 500 ms more must then leave the pan
    // unchanged.
    const double stopped = PanOf(PollFor(rig.unit, 3000));
    EXPECT_EQ(PanOf(PollFor(rig.unit, 500)), stopped);
}

TEST(SimControl, FaultResetClearsRaisedLimitsAndFaults) {
    Rig rig;
    rig.Run("limit pan-ccw hard");
    rig.Run("limit tilt-up soft");
    rig.Run("fault pan-timeout on");
    // The raised limits and the pan time-out all appear in byte 7 of the poll reply. A poll with
    // 0x01 is a fault reset and must clear both byte 7 and byte 8.
    EXPECT_EQ(Ask(rig.unit, Poll())[7], 0x18);
    const Bytes after = Ask(rig.unit, Poll(0x01));
    EXPECT_EQ(after[7], 0);
    EXPECT_EQ(after[8], 0);
}

}  // namespace
}  // namespace ptc::sim
