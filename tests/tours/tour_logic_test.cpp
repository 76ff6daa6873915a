// Tour entry bytes, list lines, where a reply puts its line, and the running state.
#include <gtest/gtest.h>

#include "tours/tour_list.h"

namespace ptc::tours {
namespace {

// Builds a zeroed frame holding the code, tour, position and the two entry bytes.
proto::FrameBuffer Reply(std::uint8_t tour, std::uint8_t position, std::uint8_t presetCamera,
                         std::uint8_t dwellBlank, std::uint8_t code = 'Q') {
    proto::FrameBuffer rx{};
    rx[0] = code;
    rx[1] = tour;
    rx[2] = position;
    rx[3] = presetCamera;
    rx[4] = dwellBlank;
    return rx;
}

// A list of n lines for positions 0..n-1, presets 10, 11, ...
void Fill(TourList& list, int n) {
    // Each call reads as a 'Q' reply for tour 0, with dwell byte 1.
    for (int p = 0; p < n; ++p) {
        const auto pos = static_cast<std::uint8_t>(p);
        list.TourEntryReply(Reply(0, pos, static_cast<std::uint8_t>(10 + p), 1), 'Q');
    }
}

// A camera of c adds c × 64 to the preset, so 5 with camera 2 gives 5 + 128 = 133 and with camera
// 1 gives 69. Any nonzero blank adds 128 to the dwell, so 10 gives 138.
TEST(TourEntryBytes, CameraAndBlankAreAddedToPresetAndDwell) {
    EXPECT_EQ(PresetCameraByte(5, 2), 133);
    EXPECT_EQ(PresetCameraByte(5, 1), 69);
    EXPECT_EQ(PresetCameraByte(31, 0), 31);
    EXPECT_EQ(DwellBlankByte(10, 255), 138);
    EXPECT_EQ(DwellBlankByte(99, 0), 99);
    EXPECT_EQ(DwellBlankByte(0, 255), 128);
    // A sum that would spill into the camera or blank bits is refused, never wrapped.
    EXPECT_EQ(PresetCameraByte(64, 0), std::nullopt);
    // A negative preset is refused as well.
    EXPECT_EQ(PresetCameraByte(-1, 0), std::nullopt);
    // Camera 3 is refused.
    EXPECT_EQ(PresetCameraByte(3, 3), std::nullopt);
    // A dwell of 128 would reach the blank bit.
    EXPECT_EQ(DwellBlankByte(128, 0), std::nullopt);
}

// The top two bits of the preset byte give the camera; the low six give the preset. The top bit of
// the dwell byte gives the blank flag (Y or N); the low seven give the seconds. For example, 0xFF
// splits into preset 63 and camera 3.
TEST(TourEntryLine, FixedFieldsThirtyTwoWide) {
    const struct {
        std::uint8_t position, presetCamera, dwellBlank;
        const char* line;
    } cases[] = {
        {3, 0x40 | 12, 0x80 | 5, " 3   Pre 12    5 Secs   1     Y "},
        {0, 0, 0, " 0   Pre  0    0 Secs   0     N "},
        // Every field at its widest, and a camera code the editor never makes.
        {63, 0xFF, 0xFF, "63   Pre 63  127 Secs   3     Y "},
        // Positions past 99 are not clipped.
        {254, 0x3F, 0x7F, "254   Pre 63  127 Secs   0     N "},
    };
    // SCOPED_TRACE names the expected line, so a failure shows which case broke.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(TourEntryLine(c.position, c.presetCamera, c.dwellBlank), c.line);
    }
    // 0x4C is 0x40 | 12 and 0x85 is 0x80 | 5, the first case again. Only its length is checked
    // here.
    EXPECT_EQ(TourEntryLine(3, 0x4C, 0x85).size(), 32u);
}

// Only a dwell of 1 takes the singular "Sec"; 0, 2 and 99 take "Secs".
TEST(TourDwellCaption, OnlyOneIsSingular) {
    EXPECT_EQ(DwellCaption(1), QStringLiteral("Dwell 1 Sec"));
    EXPECT_EQ(DwellCaption(0), QStringLiteral("Dwell 0 Secs"));
    EXPECT_EQ(DwellCaption(2), QStringLiteral("Dwell 2 Secs"));
    EXPECT_EQ(DwellCaption(99), QStringLiteral("Dwell 99 Secs"));
}

// Every reply is for tour 2 with preset 40, so the new line is the one that contains "Pre 40". 'U'
// inside the list rewrites that line. 'R' or 'Q' at the current count adds a line. Position 255
// leaves both the list and the selection as they were.
TEST(TourEntryReply, PlacesTheLineByPositionAndReplyCode) {
    const struct {
        const char* name;
        int lines;
        std::uint8_t code, position;
        int count;     // lines afterwards
        int presetAt;  // line that holds preset 40 (-1: none)
        int selected;  // selection afterwards
    } cases[] = {
        {"replace inner in place", 3, 'U', 0, 3, 0, 0},
        {"replace middle in place", 3, 'U', 1, 3, 1, 1},
        {"replace last rewrites the last line", 3, 'U', 2, 3, 2, 2},
        {"append past the end", 3, 'R', 3, 4, 3, 3},
        {"read of the next entry", 3, 'Q', 3, 4, 3, 3},
        {"no such entry changes nothing", 3, 'R', 255, 3, -1, 1},
        {"first line of an empty list", 0, 'Q', 0, 1, 0, 0},
        // A position beyond a partly read list: the line goes last and is the one selected.
        {"beyond the end", 2, 'Q', 7, 3, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TourList list;
        Fill(list, c.lines);
        list.Select(c.lines > 1 ? 1 : -1);
        // The reply is for tour 2 while Fill used tour 0, so CurTour shows which tour the reply
        // belongs to.
        list.TourEntryReply(Reply(2, c.position, 40, 3, c.code), c.code);
        ASSERT_EQ(static_cast<int>(list.lines().size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            // Marks the line that took the reply. Only the line at presetAt may hold "Pre 40".
            const bool isNew =
                list.lines()[static_cast<std::size_t>(i)].find("Pre 40") != std::string::npos;
            EXPECT_EQ(isNew, i == c.presetAt) << "line " << i;
        }
        EXPECT_EQ(list.selected(), c.selected);
        EXPECT_EQ(list.CurTour, 2) << "the reply's tour";
    }
}

TEST(TourEntryReply, LoadInOrderLeavesTheLastLineSelected) {
    TourList list;
    Fill(list, 4);
    EXPECT_EQ(list.lines().size(), 4u);
    EXPECT_EQ(list.selected(), 3);
    EXPECT_EQ(list.lines()[2], TourEntryLine(2, 12, 1));
}

// A count of 255 is shown as it arrives, and CurTour follows the reply's tour. A clear for tour 2
// empties the list and the selection, and its caption numbers tours from 1, giving "Tour 3".
TEST(TourReplies, CountAndClear) {
    TourList list;
    Fill(list, 2);
    proto::FrameBuffer rx{};
    rx[0] = 'V';
    rx[1] = 1;
    rx[2] = 255;
    list.TourCountReply(rx);
    EXPECT_EQ(list.countCaption(), QStringLiteral("255"));
    EXPECT_EQ(list.CurTour, 1);
    rx[0] = 'P';
    rx[1] = 2;
    list.TourClearReply(rx);
    EXPECT_TRUE(list.lines().empty());
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(list.clearCaption(), QStringLiteral("Clear Tour 3"));
}

// BeginLoad empties the list and marks it not current. The captions name the chosen tour at once,
// counted from 1.
TEST(TourReplies, SelectingATourShowsItsCaptionsBeforeAnyReply) {
    TourList list;
    Fill(list, 2);
    list.BeginLoad(1);
    EXPECT_TRUE(list.lines().empty());
    EXPECT_FALSE(list.isCurrent());
    EXPECT_EQ(list.execCaption(), QStringLiteral("Execute Tour 2"));
    EXPECT_EQ(list.clearCaption(), QStringLiteral("Clear Tour 2"));
}

// Fill left CurTour at 0, so the captions say "Tour 1" until the reply to tour 1 arrives. Reply
// byte 1 of 255 means an empty tour; it raises tourEmpty once and leaves TourRunning unchanged.
TEST(TourRunning, ExecuteStopAndFault) {
    proto::FrameBuffer exec{};
    exec[0] = '7';

    TourList list;
    Fill(list, 3);
    int empty = 0;
    QObject::connect(&list, &TourList::tourEmpty, [&] { ++empty; });

    exec[1] = 255;
    list.TourExecReply(exec);
    EXPECT_EQ(empty, 1);
    EXPECT_FALSE(list.TourRunning) << "an empty tour leaves the state as it was";
    EXPECT_EQ(list.execCaption(), QStringLiteral("Execute Tour 1"));

    exec[1] = 1;
    list.TourExecReply(exec);
    EXPECT_TRUE(list.TourRunning);
    EXPECT_EQ(list.execCaption(), QStringLiteral("Executing Tour 2"));
    list.FaultCheck(false);
    EXPECT_TRUE(list.TourRunning) << "motion alone does not end it";

    // A fault ends it without touching the selection.
    list.Select(2);
    list.FaultCheck(true);
    EXPECT_FALSE(list.TourRunning);
    EXPECT_EQ(list.execCaption(), QStringLiteral("Execute Tour 2"));
    EXPECT_EQ(list.selected(), 2);

    // Stop ends it and selects line 0; while idle it only selects line 0.
    list.TourExecReply(exec);
    list.StopPressed();
    EXPECT_FALSE(list.TourRunning);
    EXPECT_EQ(list.selected(), 0);
    list.Select(2);
    list.StopPressed();
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(list.execCaption(), QStringLiteral("Execute Tour 2"));

    // A list with no lines has nothing to select, so the selection stays at -1.
    TourList none;
    none.StopPressed();
    EXPECT_EQ(none.selected(), -1) << "no line to select";
}

}  // namespace
}  // namespace ptc::tours
