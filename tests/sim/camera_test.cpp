// Pass-through strings reach a camera, and its answer comes back in the polls.
#include <gtest/gtest.h>

#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

// Text is indexed by camera: slot 0 holds camera 1 and slot 1 holds camera 2. largestChunk is the
// most bytes either camera delivered in a single poll, so a test can check how answers are cut
// into pieces.
struct Heard {
    std::array<std::string, 2> text;
    std::size_t largestChunk = 0;
};

// Polls every 100 ms for `ms` and gathers what each camera said.
Heard Listen(Unit& unit, Millis ms) {
    Heard heard;
    const Millis end = unit.now() + ms;
    // The clock moves in 100 ms steps with one poll per step, so 500 ms gives five polls.
    // Everything those polls carry is appended in order, which lets an answer spread over several
    // polls be checked as a whole.
    while (unit.now() < end) {
        unit.AdvanceTo(unit.now() + 100);
        const Bytes r = Ask(unit, Poll());
        // A poll reply has a 16-byte head; bytes 14 and 15 give the counts of camera 1 and camera
        // 2 text that follow it, in that order, so the reply must be exactly 16 + n + m bytes
        // long.
        const std::size_t n = r[14], m = r[15];
        EXPECT_EQ(r.size(), 16 + n + m);
        heard.text[0].append(r.begin() + 16, r.begin() + 16 + static_cast<std::ptrdiff_t>(n));
        heard.text[1].append(r.begin() + 16 + static_cast<std::ptrdiff_t>(n), r.end());
        heard.largestChunk = std::max({heard.largestChunk, n, m});
    }
    return heard;
}

Bytes PassThrough(int camera, const std::string& text) {
    Bytes b(2 + text.size());
    b[0] = 'b';
    // Byte 1 carries the camera in its top bit and the text length in the rest, so "ID?\r" for
    // camera 2 gives 0x80 | 4 = 0x84.
    b[1] = static_cast<std::uint8_t>((camera == 2 ? 0x80 : 0) | text.size());
    std::copy(text.begin(), text.end(), b.begin() + 2);
    return b;
}

TEST(SimCamera, AnswersTextCommandsThroughTheNextPolls) {
    Unit unit;
    Ask(unit, PassThrough(1, "ID?\r"));
    Ask(unit, PassThrough(2, "wb=indoor\r"));
    Heard h = Listen(unit, 500);
    EXPECT_EQ(h.text[0], "CAM1\r");
    EXPECT_EQ(h.text[1], "OK\r");

    Ask(unit, PassThrough(2, "WB?"));  // the CR may come in a later string
    Ask(unit, PassThrough(2, "\r"));
    Ask(unit, PassThrough(1, "FOCUS?\r"));
    h = Listen(unit, 500);
    EXPECT_EQ(h.text[0], "ERR\r");
    EXPECT_EQ(h.text[1], "WB=INDOOR\r");
}

TEST(SimCamera, AcknowledgesAndCompletesBinaryCommands) {
    Unit unit;
    // The request uses the same layout PassThrough builds: 0x83 is camera 2 with a count of three,
    // followed by those three bytes.
    Ask(unit, {'b', 0x83, 0x81, 0x01, 0x04});
    EXPECT_EQ(Listen(unit, 500).text[1], std::string("\xFA\x01\xFA\x02\x84", 5));
}

TEST(SimCamera, LongAnswersTravelInPiecesOfAtMost101Bytes) {
    Unit unit;
    const std::string sixty(60, 'x');
    // Each request is 66 characters and each answer 61 bytes, 183 bytes in all. Over 15 polls, no
    // single poll may carry more than 101 bytes of it.
    for (int i = 0; i < 3; ++i) Ask(unit, PassThrough(1, "ECHO " + sixty + "\r"));
    const Heard h = Listen(unit, 1500);
    EXPECT_EQ(h.text[0], sixty + "\r" + sixty + "\r" + sixty + "\r");
    EXPECT_EQ(h.largestChunk, 101u);
}

TEST(SimCamera, NoAnswerWithoutPowerOrLine) {
    struct Case {
        const char* name;
        Bytes setup;
    };
    // The setup bodies are raw requests with codes 100 and 96, the same codes the video and
    // camera-lines replies use.
    const Case cases[] = {
        {"camera 1 switched off", {100, 0x01, 0x08}},
        {"camera 1 line disabled", {96, 0x00, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit unit;
        Ask(unit, c.setup);
        Ask(unit, PassThrough(1, "ID?\r"));
        EXPECT_EQ(Listen(unit, 500).text[0], "");
    }
}

}  // namespace
}  // namespace ptc::sim
