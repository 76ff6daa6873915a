// Preset lines, in-place replacement and the button requests.
#include <gtest/gtest.h>

#include "motion/preset_actions.h"
#include "motion/preset_table.h"

using namespace ptc::motion;

namespace {

// Builds a preset reply in the buffer: code 64, preset number, three pan bytes, three tilt bytes
// and four lens bytes.
ptc::proto::FrameBuffer Record(std::uint8_t n, std::array<std::uint8_t, 3> pan,
                               std::array<std::uint8_t, 3> tilt,
                               std::array<std::uint8_t, 4> lens = {}) {
    ptc::proto::FrameBuffer rx{};
    const std::vector<std::uint8_t> b = {64,      n,       pan[0],  pan[1],  pan[2],  tilt[0],
                                         tilt[1], tilt[2], lens[0], lens[1], lens[2], lens[3]};
    std::copy(b.begin(), b.end(), rx.begin());
    return rx;
}

}  // namespace

TEST(PresetLine, FixedWidthFields) {
    // The line is a 4-character number field, two 9-character angle fields in hundredths and four
    // 6-character lens fields: 4 + 9 + 9 + 24 = 46.
    EXPECT_EQ(PresetLine(5, {-1250, 300, 0, 0, 0, 0}),
              "   5   -12.50     3.00     0     0     0     0");
    EXPECT_EQ(PresetLine(5, {-1250, 300, 0, 0, 0, 0}).size(), 46u);
    EXPECT_EQ(PresetLine(31, {-100, -9000, 255, 1, 20, 200}),
              "  31    -1.00   -90.00   255     1    20   200");
    // A value wider than its field keeps its leftmost characters.
    EXPECT_EQ(PresetLine(0, {-8388608, 0, 0, 0, 0, 0}),
              "   0 -83886.0     0.00     0     0     0     0");
}

TEST(PresetTable, ReplyReplacesItsLineInPlaceAndSelectsIt) {
    PresetTable t;
    for (std::uint8_t n = 0; n < 32; ++n) t.DecodePreset(Record(n, {0, 0, 0}, {0, 0, 0}));
    t.Select(2);
    // Pan 0xFFFF9C is -100, shown as -1.00, and tilt 0x00012C is 300, shown as 3.00; the line's
    // position and size stay the same.
    EXPECT_TRUE(t.DecodePreset(Record(7, {0x9C, 0xFF, 0xFF}, {0x2C, 0x01, 0x00}, {1, 2, 3, 4})));
    EXPECT_EQ(t.lines().size(), 32u);
    EXPECT_EQ(t.selected(), 7);
    EXPECT_EQ(t.lines()[7], "   7    -1.00     3.00     1     2     3     4");
    EXPECT_EQ(t.entry(7).PresetPan, -100);
    // Above 32 is ignored; past the end pads so line = number.
    EXPECT_FALSE(t.DecodePreset(Record(33, {1, 0, 0}, {0, 0, 0})));
    EXPECT_EQ(t.selected(), 7);
    PresetTable sparse;
    sparse.DecodePreset(Record(3, {1, 0, 0}, {0, 0, 0}));
    ASSERT_EQ(sparse.lines().size(), 4u);
    EXPECT_EQ(sparse.lines()[3].substr(0, 4), "   3");
}

TEST(PresetActions, RequestsNeedASelectedLine) {
    // 'A', the line number, pan -1.0 as -100 and tilt 10.0 as 1000, each low byte first.
    EXPECT_EQ(*StoreCoordinatesRequest(5, -1.0, 10.0),
              (Request{'A', 5, 0x9C, 0xFF, 0xFF, 0xE8, 0x03, 0x00}));
    EXPECT_EQ(*PresetNumberRequest(kGoToPreset, 31), (Request{'2', 31}));
    EXPECT_EQ(*PresetNumberRequest(kAddLenses, 0), (Request{'C', 0}));
    // A line number of -1 gives no request for either builder.
    EXPECT_FALSE(StoreCoordinatesRequest(-1, 0, 0));
    EXPECT_FALSE(PresetNumberRequest(kStoreCurrent, -1));
}
