// The exact reply to every request code, from a freshly powered unit.
#include <gtest/gtest.h>

#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

// Builds a 24-bit field with the same Put24 the reply encoder helpers use.
Bytes F24(std::int32_t v) {
    Bytes b;
    Put24(b, v);
    return b;
}

// Low byte first: 300 becomes {0x2C, 0x01}.
Bytes F16(std::uint16_t v) {
    return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

struct ReplyCase {
    const char* name;
    Bytes request;
    Bytes expected;
};

class SimReplies : public ::testing::TestWithParam<ReplyCase> {};

// Each case gets a fresh unit, so no case depends on another's state.
TEST_P(SimReplies, FreshUnitAnswersExactly) {
    Unit unit;
    EXPECT_EQ(Ask(unit, GetParam().request), GetParam().expected);
}

const Bytes kZeros8(8, 0);
// The reply tail for a preset that does not exist: 255 followed by ten zeros, without the
// requested number.
const Bytes kNoPreset{255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The value 128 (0x80) in the second byte of many requests marks a read. Set cases show values out
// of range being dropped, masked or kept at their old value, for example aux 0x1F comes back as
// 0x0F.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, SimReplies,
    ::testing::Values(
        // Presets: a fresh unit holds 0/0 everywhere; 255 names no preset.
        ReplyCase{"read preset", {64, 5}, Cat({64, 5}, Cat(Angles(0, 0), {0, 0, 0, 0}))},
        ReplyCase{"read missing preset", {64, 40}, Cat({64}, kNoPreset)},
        ReplyCase{"store coordinates", Cat({'A', 3}, Angles(12.34, -5)),
                  Cat({'A', 3}, Cat(Angles(12.34, -5), {0, 0, 0, 0}))},
        ReplyCase{"store coordinates, missing preset", Cat({'A', 32}, Angles(1, 1)),
                  Cat({'A'}, kNoPreset)},
        ReplyCase{"store current", {'B', 2}, Cat({'B', 2}, Cat(Angles(0, 0), {0, 0, 0, 0}))},
        ReplyCase{"add lenses", {'C', 31}, Cat({'C', 31}, Cat(Angles(0, 0), {0, 0, 0, 0}))},
        ReplyCase{"clear presets", {148}, {148}},
        // Tours: empty, and 255 where a tour or position does not exist.
        ReplyCase{"clear tour", {'P', 2}, {'P', 2}},
        ReplyCase{"clear missing tour", {'P', 3}, {'P', 255}},
        ReplyCase{"tour count", {'V', 1}, {'V', 1, 0}},
        ReplyCase{"count of missing tour", {'V', 9}, {'V', 9, 0}},
        ReplyCase{"read missing entry", {'Q', 0, 0}, {'Q', 0, 255, 0, 0}},
        ReplyCase{"append", {'R', 0, 0x45, 0x8A}, {'R', 0, 0, 0x45, 0x8A}},
        ReplyCase{"append preset 40", {'R', 0, 40, 1}, {'R', 0, 255, 40, 1}},
        ReplyCase{"append camera code 3", {'R', 0, 0xC1, 1}, {'R', 0, 255, 0xC1, 1}},
        ReplyCase{"insert into empty tour", {'S', 0, 0, 1, 1}, {'S', 0, 255, 1, 1}},
        ReplyCase{"delete missing entry", {'T', 1, 0}, {'T', 1, 255, 0, 0}},
        ReplyCase{"replace missing entry", {'U', 1, 0, 1, 1}, {'U', 1, 255, 1, 1}},
        ReplyCase{"execute empty tour", {'7', 0}, {'7', 255}},
        // Offsets, soft limits, centre.
        ReplyCase{"get offsets", {133}, Cat({133}, Angles(0, 0))},
        ReplyCase{"set offsets", Cat({128}, Angles(10.5, -5)), Cat({128}, Angles(10.5, -5))},
        ReplyCase{"set offsets beyond a turn", Cat({128}, Angles(200, 0)),
                  Cat({128}, Angles(0, 0))},
        ReplyCase{"align to centre at 0/0", {130}, Cat({130}, Angles(0, 0))},
        ReplyCase{"align to coordinates", Cat({131}, Angles(20, 3)), Cat({131}, Angles(20, 3))},
        ReplyCase{"zero offsets", {132}, Cat({132}, Angles(0, 0))},
        ReplyCase{"get CW limit", {129, 0x80}, Cat({129, 0}, Field(170))},
        ReplyCase{"get Down limit", {129, 0x83}, Cat({129, 3}, Field(-80))},
        ReplyCase{"set Up limit here", {129, 2}, Cat({129, 2}, Field(0))},
        ReplyCase{"limit index 5", {129, 0x85}, {129, 255, 0, 0, 0}},
        ReplyCase{"get centre", {144}, Cat({144}, Cat(F24(1187), F24(-406)))},
        ReplyCase{"set centre here", {145}, Cat({145}, Cat(F24(1187), F24(-406)))},
        ReplyCase{"homing", {158}, {158, 0x03}},
        ReplyCase{"initial alignment", {157}, Cat({157}, Cat(F24(1187), F24(-406)))},
        // Cameras.
        ReplyCase{"pass-through", {'b', 2, 'I', 'D'}, {'b', 2}},
        ReplyCase{"pass-through camera 2", {'b', 0x81, 0x0D}, {'b', 0x81}},
        ReplyCase{"pass-through count mismatch", {'b', 3, 'I', 'D'}, {'b', 0}},
        ReplyCase{"get camera lines", {96, 128, 0}, {96, 1, 1}},
        ReplyCase{"set camera lines", {96, 0x23, 0xC5}, {96, 0x23, 0x05}},
        ReplyCase{"get lens setup", {97, 128, 0, 0, 0, 0, 0}, {97, 0x48, 0, 0, 0x48, 0, 0}},
        ReplyCase{"set lens setup", {97, 0x7E, 5, 6, 0x08, 7, 8}, {97, 0x7E, 5, 6, 0x08, 7, 8}},
        ReplyCase{"get camera time-out", {101, 128, 0}, {101, 10, 10}},
        ReplyCase{"set camera time-out, 0 refused", {101, 20, 0}, {101, 20, 10}},
        ReplyCase{"get aux", {102, 128}, {102, 0}}, ReplyCase{"set aux", {102, 0x1F}, {102, 0x0F}},
        // Video and on-screen display.
        ReplyCase{"get video", {100, 128, 0}, {100, 0x01, 0x0C}},
        ReplyCase{"set video", {100, 0x4B, 0xFF}, {100, 0x0B, 0x0C}},
        ReplyCase{"get legacy video", {99, 128}, {99, 0x0F}},
        ReplyCase{"legacy camera 2", {99, 0x06}, {99, 0x06}},
        ReplyCase{"get angle display", {112, 128}, {112, 0x10}},
        ReplyCase{"set angle display", {112, 0x7B}, {112, 0x3B}},
        ReplyCase{"angle display line 12", {112, 0x1C}, {112, 0x10}},
        ReplyCase{"get ID display", {113, 128}, {113, 0x1B}},
        ReplyCase{"ID display has no signed bit", {113, 0x24}, {113, 0x1B}},
        ReplyCase{"get site name", Cat({117, 128}, Bytes(11, ' ')),
                  Cat({117}, Text("PT UNIT     "))},
        ReplyCase{"set site name", Cat({117}, Text("Gate\t2 North")),
                  Cat({117}, Text("Gate 2 North"))},
        // Motor setup.
        ReplyCase{"get speeds", Cat({146, 128}, Bytes(7, 0)), {146, 20, 50, 25, 0, 20, 50, 25, 0}},
        ReplyCase{"set speeds, out of range kept",
                  {146, 60, 0, 64, 0, 127, 255, 63, 0},
                  {146, 60, 50, 25, 0, 127, 255, 63, 0}},
        ReplyCase{"get current auto max", {156, 0x80, 0, 0}, {156, 0, 200, 200}},
        ReplyCase{"get initial auto max", {156, 0xC0, 0, 0}, {156, 0x40, 200, 200}},
        ReplyCase{"set initial auto max", {156, 0x40, 90, 0}, {156, 0x40, 90, 200}},
        ReplyCase{
            "get pan step rates", {161, 128, 0, 0, 0, 0}, Cat({161}, Cat(F16(300), F16(12000)))},
        ReplyCase{"set pan step rates",
                  {161, 0, 0x10, 0x27, 0x30, 0x75},
                  Cat({161}, Cat(F16(10000), F16(30000)))},
        ReplyCase{"tilt step rates min above max", Cat({162, 0}, Cat(F16(9000), F16(8000))),
                  Cat({162}, Cat(F16(200), F16(6000)))},
        ReplyCase{"legacy rates", {134, 128, 0}, {134, 50, 50}},
        ReplyCase{"legacy max step rates", {152}, {152, 93, 46}},
        ReplyCase{"legacy max step rates too", {153}, {153, 93, 46}},
        // Housekeeping.
        ReplyCase{"get direction", {149, 128}, {149, 0}},
        ReplyCase{"set direction", {149, 0x7F}, {149, 0x1F}},
        ReplyCase{"get comm time-out", {150, 128}, {150, 3}},
        ReplyCase{"set comm time-out", {150, 0}, {150, 0}},
        ReplyCase{"get heater", {151, 128}, {151, 1}}, ReplyCase{"set heater", {151, 2}, {151, 2}},
        ReplyCase{"heater mode 3 refused", {151, 3}, {151, 1}},
        ReplyCase{"firmware revision", {154}, {154, 3, 14, 21, 10, 23}},
        ReplyCase{"get ID", {159, 128}, {159, 0}}, ReplyCase{"set ID", {159, 12}, {159, 12}},
        ReplyCase{"ID 100 refused", {159, 100}, {159, 0}},
        ReplyCase{"unknown code", {0x20, 1}, {}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_': "set ID" becomes "set_ID".
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(SimSlowReplies, TakeLongerThanTheConsolesReplyTimeoutAndKeepTheUnitBusy) {
    // Clear presets, homing and initial alignment answer only after 3000, 4000 and 3000 ms.
    const std::pair<Bytes, Millis> cases[] = {{{148}, 3000}, {{158}, 4000}, {{157}, 3000}};
    for (const auto& [request, delay] : cases) {
        // The trace shows the request code, so a failure can be matched to its case.
        SCOPED_TRACE(request[0]);
        Unit unit;
        const std::optional<Reply> r = unit.Handle(Request(request), 0);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->delay, delay);
        // Until its delay has passed, the unit answers nothing, not even a poll; at exactly the
        // delay it answers again.
        EXPECT_FALSE(unit.Handle(Request(Poll()), delay - 1)) << "busy: no answer";
        EXPECT_TRUE(unit.Handle(Request(Poll()), delay));
    }
}

TEST(SimSetup, PowerUpValuesReturnAfterAPowerCycle) {
    Unit unit;
    // Bit 0x40 in the first data byte stores the setting for power-up as well.
    Ask(unit, {100, 0x42, 0x04});  // mode 2, stored as power-up
    Ask(unit, {100, 0x05, 0x0C});  // mode 5, not stored
    Ask(unit, {112, 0x55});        // angle display line 5, stored
    // Without 0x40 the auto max change is only current, so after the power cycle it reverts to 200
    // and 200.
    Ask(unit, {156, 0x00, 50, 60});
    unit.PowerCycle();
    EXPECT_EQ(Ask(unit, {100, 128, 0}), (Bytes{100, 0x02, 0x04}));
    EXPECT_EQ(Ask(unit, {112, 128}), (Bytes{112, 0x15}));
    EXPECT_EQ(Ask(unit, {156, 0x80, 0, 0}), (Bytes{156, 0, 200, 200}));
}

}  // namespace
}  // namespace ptc::sim
