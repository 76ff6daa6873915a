// Tour editing in the unit, and the unit running a tour by itself.
#include <gtest/gtest.h>

#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

// Entry position and the two entry bytes of an entry reply.
Bytes Entry(const Bytes& reply) {
    // Drops the code and tour bytes and keeps the rest: a read reply {'Q', 1, 0, 0x55, 0x84} gives
    // {0, 0x55, 0x84}.
    return Bytes(reply.begin() + 2, reply.end());
}

// Each append answers with the position it took, which is the entry count before it: 0, 1, then 2.
// The trailing comments trace the list after each edit.
TEST(SimTourEditing, AppendInsertDeleteReplaceAndCountKeepTheOrder) {
    Unit unit;
    EXPECT_EQ(Ask(unit, {'R', 1, 10, 1}), (Bytes{'R', 1, 0, 10, 1}));
    EXPECT_EQ(Ask(unit, {'R', 1, 11, 2}), (Bytes{'R', 1, 1, 11, 2}));
    EXPECT_EQ(Ask(unit, {'R', 1, 12, 3}), (Bytes{'R', 1, 2, 12, 3}));
    // Inserting at position 1 pushes 11 and 12 down by one. The reply echoes the request
    // unchanged.
    EXPECT_EQ(Ask(unit, {'S', 1, 1, 0x55, 0x84}), (Bytes{'S', 1, 1, 0x55, 0x84}));  // 10 21 11 12
    // A delete answers with the entry it removed: position 0 held 10, 1.
    EXPECT_EQ(Ask(unit, {'T', 1, 0}), (Bytes{'T', 1, 0, 10, 1}));                   // 21 11 12
    // Replacing position 2 changes that entry only, so the count stays 3.
    EXPECT_EQ(Ask(unit, {'U', 1, 2, 0x9F, 0}), (Bytes{'U', 1, 2, 0x9F, 0}));        // 21 11 31
    EXPECT_EQ(Ask(unit, {'V', 1}), (Bytes{'V', 1, 3}));

    // The fourth read asks for position 3, one past the end. It comes back as position 255 with
    // both entry bytes zero.
    const Bytes expected[] = {{0, 0x55, 0x84}, {1, 11, 2}, {2, 0x9F, 0}, {255, 0, 0}};
    // The loop runs to 4 so that the read one past the end is checked as well.
    for (std::uint8_t i = 0; i < 4; ++i) EXPECT_EQ(Entry(Ask(unit, {'Q', 1, i})), expected[i]);

    // Positions that do not exist answer 255 and change nothing.
    EXPECT_EQ(Ask(unit, {'S', 1, 3, 1, 1})[2], 255);
    // With three entries, position 3 is already past the end for a delete.
    EXPECT_EQ(Ask(unit, {'T', 1, 3})[2], 255);
    // A position far past the end is refused the same way.
    EXPECT_EQ(Ask(unit, {'U', 1, 200, 1, 1})[2], 255);
    EXPECT_EQ(Ask(unit, {'V', 1}), (Bytes{'V', 1, 3}));
    // Tour 0 was never edited, so its count is still 0.
    EXPECT_EQ(Ask(unit, {'V', 0}), (Bytes{'V', 0, 0})) << "the other tours are untouched";

    // A clear answers with only its code and the tour number.
    EXPECT_EQ(Ask(unit, {'P', 1}), (Bytes{'P', 1}));
    EXPECT_EQ(Ask(unit, {'V', 1}), (Bytes{'V', 1, 0}));
}

// Sixty-four appends take positions 0 to 63. Once the tour is full, both an append and an insert
// at position 0 are refused with 255, and the count stays 64.
TEST(SimTourEditing, ATourHoldsSixtyFourEntries) {
    Unit unit;
    for (int i = 0; i < 64; ++i) ASSERT_EQ(Ask(unit, {'R', 2, 1, 1})[2], i);
    EXPECT_EQ(Ask(unit, {'R', 2, 1, 1})[2], 255);
    EXPECT_EQ(Ask(unit, {'S', 2, 0, 1, 1})[2], 255);
    EXPECT_EQ(Ask(unit, {'V', 2}), (Bytes{'V', 2, 64}));
}

// One entry exists, but the corrupt mark makes the count reply 255. The execute reply also carries
// 255 instead of echoing the tour number.
TEST(SimTourEditing, ACorruptTourCountsAs255AndDoesNotRun) {
    Unit unit;
    Ask(unit, {'R', 0, 1, 1});
    unit.tours().MarkCorrupt(0, true);
    EXPECT_EQ(Ask(unit, {'V', 0}), (Bytes{'V', 0, 255}));
    EXPECT_EQ(Ask(unit, {'7', 0}), (Bytes{'7', 255}));
}

// Stores preset 1 at pan 20 and preset 2 at pan -20, then puts both into tour 0. Visits knows the
// presets by these two pan values only.
struct TourRig {
    Unit unit;

    TourRig() {
        // 'A' takes the preset number followed by the pan and tilt fields.
        Ask(unit, Cat({'A', 1}, Angles(20, 0)));
        Ask(unit, Cat({'A', 2}, Angles(-20, 10)));
        Ask(unit, {'R', 0, 0x80 | 1, 0x80 | 1});  // preset 1, camera 2, blank, 1 s
        Ask(unit, {'R', 0, 0x40 | 2, 2});         // preset 2, camera 1, 2 s
    }

    // Polls every 100 ms and notes each preset reached, until `ms` have passed.
    std::vector<int> Visits(Millis ms, const Bytes& poll = Poll()) {
        // Each step moves the unit 100 ms ahead and polls it once. The loop ends as soon as `ms`
        // have passed.
        std::vector<int> visits;
        const Millis end = unit.now() + ms;
        while (unit.now() < end) {
            unit.AdvanceTo(unit.now() + 100);
            const Bytes status = Ask(unit, poll);
            // Status byte 9 with its low four bits clear is treated as standing still.
            const bool still = (status[9] & 0x0F) == 0;
            const double pan = PanOf(status);
            // Only a pan of exactly 20 or -20 names a preset; any other position gives 0.
            const int at = pan == 20 ? 1 : pan == -20 ? 2 : 0;
            // A visit is counted only when the platform stands still at a preset that differs from
            // the one noted last. Several polls at the same stop therefore count once.
            if (still && at != 0 && at != last) visits.push_back(at);
            // Leaving a preset forgets it, so a later return to the same preset counts again.
            if (at == 0) last = 0;
            // A preset is recorded only once the platform has stopped there; passing through it
            // while moving does not count.
            if (still && at != 0) last = at;
        }
        return visits;
    }
    // Kept between calls. A second Visits call does not count again the preset where the first
    // call ended, which is why the six-second run yields {2, 1} and not {1, 2, 1}.
    int last = 0;  // the preset the platform stands at, 0 when elsewhere
    // Returns byte 1 of the reply to request {100, 128, 0}. The tests compare it as a bit field.
    std::uint8_t VideoMode() { return Ask(unit, {100, 128, 0})[1]; }
};

// A successful execute echoes the tour number. The tour counts as running straight away, the 0x30
// video bits are set while the platform travels, and status byte 9 carries 0x40.
TEST(SimTourExecution, VisitsPresetsInOrderSwitchingCamerasAndLooping) {
    TourRig rig;
    EXPECT_EQ(Ask(rig.unit, {'7', 0}), (Bytes{'7', 0}));
    EXPECT_TRUE(rig.unit.tourRunning());
    EXPECT_EQ(rig.VideoMode() & 0x30, 0x30) << "blanked during the move";
    EXPECT_EQ(Ask(rig.unit, Poll())[9] & 0x40, 0x40) << "executing";

    // Within the first second only preset 1 is reached.
    EXPECT_EQ(rig.Visits(1000), (std::vector<int>{1}));
    // On arrival the entry's camera and unblank settings are applied.
    EXPECT_EQ(rig.VideoMode(), 0x03) << "camera 2 online, overlay kept, unblanked";

    // Preset 2 and then preset 1 again within six seconds: after its last entry the tour starts
    // over from the first.
    EXPECT_EQ(rig.Visits(6000), (std::vector<int>{2, 1}));
    EXPECT_TRUE(rig.unit.tourRunning());
}

// The movement monitor learns of a tour's moves as of a console's own.
TEST(SimTourExecution, EachMoveIsAnnouncedByOneDestinationReport) {
    // The first poll after the execute has 0x20 in byte 9 and reports the destination, pan 20. The
    // next poll clears that bit and reports a position on the way there.
    TourRig rig;
    Ask(rig.unit, {'7', 0});
    const Bytes first = Ask(rig.unit, Poll());
    EXPECT_EQ(first[9] & 0x20, 0x20);
    EXPECT_EQ(PanOf(first), 20);
    const Bytes next = Ask(rig.unit, Poll());
    EXPECT_EQ(next[9] & 0x20, 0);
    EXPECT_NE(PanOf(next), 20) << "a position on the way";
}

// Each case starts on a fresh rig, lets the tour reach preset 1, then ends it in one way. A 10 ms
// step lets the unit act before the tour state is read.
TEST(SimTourExecution, EndsOnTheStopBitOrAFault) {
    struct Case {
        const char* name;
        std::function<void(Unit&)> end;
    };
    const Case cases[] = {
        {"stop bit", [](Unit& u) { Ask(u, Poll(0x02)); }},
        {"hard limit", [](Unit& u) { u.platform().faults(kTilt).hardHigh = true; }},
        {"pan time-out", [](Unit& u) { u.platform().faults(kPan).timeout = true; }},
        {"a move of its own", [](Unit& u) { Ask(u, {'5'}); }},
        {"a jog", [](Unit& u) { Ask(u, Poll(0, 50)); }},
    };
    // The cases stop the tour by a poll with control bit 0x02, by a tilt hard limit, by a pan
    // time-out, by a '5' request, or by a poll with pan byte 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TourRig rig;
        Ask(rig.unit, {'7', 0});
        rig.Visits(1000);
        c.end(rig.unit);
        // The stopping cases act on the unit's state, and the effect is checked only after the
        // clock moves forward.
        rig.unit.AdvanceTo(rig.unit.now() + 10);
        EXPECT_FALSE(rig.unit.tourRunning());
        // Four seconds would be enough for the tour to reach preset 2 if it were still running.
        EXPECT_EQ(rig.Visits(4000), std::vector<int>{}) << "no further preset";
    }
}

}  // namespace
}  // namespace ptc::sim
