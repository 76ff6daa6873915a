// The line side: addressing, checksum seeding, stuffing and the fault switches.
#include <gtest/gtest.h>

#include "sim/endpoint.h"
#include "test_util.h"

namespace ptc::sim {
namespace {

using namespace testing;

// Send frames a body for an address and hands the wire bytes to the endpoint as arriving at `at`.
// Out takes whatever is due to leave by `at`.
struct Line {
    Unit unit;
    Endpoint endpoint{unit};

    void Send(std::uint8_t address, const Bytes& body, Millis at = 0) {
        endpoint.Receive(proto::BuildRequest(address, body).wire, at);
    }
    Bytes Out(Millis at) { return endpoint.TakeOutput(at); }
};

// Un-stuffs and checks a reply the way the console does.
struct Parsed {
    proto::RxStatus status;
    std::optional<std::uint8_t> identity;
    Bytes body;  // code .. payload
};

// The console address seeds the check of the reply. The body keeps the first length - 2 bytes of
// the parsed frame, and a length below 2 leaves it empty.
Parsed Parse(const Bytes& wire, std::uint8_t consoleAddress) {
    proto::VectorByteSource source(wire);
    proto::FrameBuffer rx{};
    const proto::RxResult r = proto::ParseReply(source, rx, consoleAddress);
    Parsed p{r.status, r.identity, {}};
    if (r.length >= 2) p.body.assign(rx.begin(), rx.begin() + r.length - 2);
    return p;
}

TEST(SimEndpoint, ReplyLeavesAfterTheLatencyWithIdentityAndSeededChecksum) {
    Line line;
    line.unit.setup().id = 7;
    // The request arrives at 100: nothing has left by 102, the reply is due at 103, so the latency
    // is 3 ms.
    line.Send(7, {'5'}, 100);
    EXPECT_TRUE(line.Out(102).empty());
    EXPECT_EQ(line.endpoint.NextOutputDue(), 103);
    const Parsed p = Parse(line.Out(103), 7);
    EXPECT_EQ(p.status, proto::RxStatus::Verified);
    EXPECT_EQ(p.identity, 7);
    EXPECT_EQ(p.body[0], '5');
}

TEST(SimEndpoint, AddressingAndChecksum) {
    struct Case {
        const char* name;
        std::uint8_t unitId, address;
        bool corruptRequest, answered;
    };
    // Address 0 is answered by a unit with any ID. Only the exact ID or 0 gets a reply, and a
    // request that fails its check gets none.
    const Case cases[] = {
        {"own ID", 3, 3, false, true},
        {"broadcast", 3, 0, false, true},
        {"another unit", 3, 4, false, false},
        {"bad checksum", 3, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line line;
        line.unit.setup().id = c.unitId;
        Bytes wire = proto::BuildRequest(c.address, Bytes{'1', 0, 0, 0, 0, 0, 0, 0}).wire;
        // Flipping bit 4 of the byte just before the last makes the request fail its check while
        // keeping its framing.
        if (c.corruptRequest) wire[wire.size() - 2] ^= 0x10;
        line.endpoint.Receive(wire, 0);
        const Bytes out = line.Out(1000);
        EXPECT_EQ(!out.empty(), c.answered);
        // Replies are seeded with the request's address byte.
        if (c.answered) {
            // The reply is checked against c.address, not the unit ID: the broadcast reply
            // verifies with seed 0.
            EXPECT_EQ(Parse(out, c.address).status, proto::RxStatus::Verified);
        }
    }
}

TEST(SimEndpoint, StuffsReservedBytesInIdentityAndBody) {
    Line line;
    line.unit.setup().id = 3;  // the identity byte itself needs stuffing
    // Tilt 0.06 degrees = 6 hundredths: a reserved byte in the payload.
    line.Send(3, Cat({'3'}, Angles(0, 0.06)));
    const Bytes wire = line.Out(1000);
    // The identity 3 goes out as the two bytes 0x1B 0x83 rather than as a single 3.
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 3), (Bytes{proto::ACK, 0x1B, 0x83}));
    const Parsed p = Parse(wire, 3);
    ASSERT_EQ(p.status, proto::RxStatus::Verified);
    // After un-stuffing, the payload byte is 6 again.
    EXPECT_EQ(p.body[4], 0x06);
}

TEST(SimEndpoint, FaultSwitchesShapeTheReplies) {
    // Request i arrives at i * 100, and output is taken every millisecond of its 100 ms window.
    // Each non-empty take is a separate piece, so a split reply shows up as two entries.
    auto run = [](auto configure, int requests) {
        Line line;
        configure(line.endpoint.faults());
        std::vector<Bytes> outputs;
        for (int i = 0; i < requests; ++i) {
            line.Send(0, {'5'}, i * 100);
            for (Millis t = i * 100; t < i * 100 + 100; ++t) {
                Bytes now = line.Out(t);
                if (!now.empty()) outputs.push_back(now);
            }
        }
        return outputs;
    };
    using F = FaultSwitches&;

    // With dropNext = 2 and three requests, the first two replies are lost and only the third
    // arrives.
    const auto dropped = run([](F f) { f.dropNext = 2; }, 3);
    ASSERT_EQ(dropped.size(), 1u) << "two replies lost, the third arrives";
    EXPECT_EQ(Parse(dropped[0], 0).status, proto::RxStatus::Verified);

    const auto silent = run([](F f) { f.silent = true; }, 3);
    EXPECT_TRUE(silent.empty());

    // corruptNext counts down, so only the first of the two replies fails its check.
    const auto corrupt = run([](F f) { f.corruptNext = 1; }, 2);
    ASSERT_EQ(corrupt.size(), 2u);
    EXPECT_EQ(Parse(corrupt[0], 0).status, proto::RxStatus::BadChecksum);
    EXPECT_EQ(Parse(corrupt[1], 0).status, proto::RxStatus::Verified);

    // The comma operator sets both fields in a single expression.
    const auto split = run([](F f) { f.split = true, f.splitGap = 20; }, 1);
    ASSERT_EQ(split.size(), 2u) << "two pieces at different times";
    // The first piece alone ends before the terminator; joined with the second piece, it verifies.
    EXPECT_EQ(Parse(split[0], 0).status, proto::RxStatus::Unterminated);
    EXPECT_EQ(Parse(Cat(split[0], split[1]), 0).status, proto::RxStatus::Verified);

    const auto noisy = run([](F f) { f.noiseBytes = 5; }, 1);
    ASSERT_EQ(noisy.size(), 1u);
    // Five noise bytes come before the reply, so the ACK sits at index 5, and the parser still
    // finds the reply and verifies it.
    EXPECT_NE(noisy[0][0], proto::ACK);
    EXPECT_EQ(noisy[0][5], proto::ACK);
    EXPECT_EQ(Parse(noisy[0], 0).status, proto::RxStatus::Verified);
}

// Everything that leaves up to `until`, by the millisecond it leaves at.
std::vector<std::pair<Millis, Bytes>> Collect(Line& line, Millis until) {
    std::vector<std::pair<Millis, Bytes>> out;
    // The end time is inclusive, so output due exactly at `until` is collected.
    for (Millis t = 0; t <= until; ++t) {
        Bytes now = line.Out(t);
        if (!now.empty()) out.emplace_back(t, std::move(now));
    }
    return out;
}

TEST(SimEndpoint, OneLineOutKeepsRepliesAndPiecesInOrder) {
    struct Case {
        const char* name;
        void (*configure)(FaultSwitches&);
        std::vector<std::pair<Millis, Bytes>> requests;
        Millis first, last;  // when output starts and ends
    };
    const Bytes move{'5'};
    const Case cases[] = {
        // Pieces at 3 and 23; the poll's at 23 and 43, not 8 and 28.
        {"split",
         [](FaultSwitches& f) { f.split = true, f.splitGap = 20; },
         {{0, move}, {5, Poll()}},
         3,
         43},
        {"split with noise",
         [](FaultSwitches& f) { f.split = true, f.splitGap = 10, f.noiseBytes = 4; },
         {{0, Poll()}, {1, Poll()}},
         3,
         23},
        // The poll would be due at 13 but waits behind the held reply.
        {"held request",
         [](FaultSwitches& f) { f.requestDelay = 200; },
         {{0, move}, {10, Poll()}, {300, Poll()}},
         203,
         303},
        {"poll alone", [](FaultSwitches& f) { f.requestDelay = 200; }, {{0, Poll()}}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plain copies only the noise count, so both lines carry the same bytes. Faulty may differ
        // only in when those bytes leave, which the final comparison relies on.
        Line faulty, plain;
        c.configure(faulty.endpoint.faults());
        plain.endpoint.faults().noiseBytes = faulty.endpoint.faults().noiseBytes;
        for (const auto& [at, body] : c.requests) {
            faulty.Send(0, body, at);
            plain.Send(0, body, at);
        }
        const auto out = Collect(faulty, 1000);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front().first, c.first);
        EXPECT_EQ(out.back().first, c.last);
        Bytes all;
        // The pieces are joined in the order they left, so any reordering would break the equality
        // with the plain output.
        for (const auto& [at, bytes] : out) all = Cat(all, bytes);
        EXPECT_EQ(all, plain.Out(1000)) << "the same bytes in the same order";
    }
}

TEST(SimEndpoint, SilentForDropsRepliesToRequestsInItsWindow) {
    Line line;
    // The move at 100 and the poll at 499 both fall before 500 and go unanswered. The poll at 1000
    // is answered at 1003 and shows the earlier move took effect.
    line.endpoint.faults().silentUntil = 500;
    line.Send(0, Cat({'3'}, Angles(10, 0)), 100);  // acts, though unanswered
    line.Send(0, Poll(), 499);
    EXPECT_TRUE(line.Out(1000).empty());
    line.Send(0, Poll(), 1000);
    const Parsed p = Parse(line.Out(1003), 0);
    ASSERT_EQ(p.status, proto::RxStatus::Verified);
    EXPECT_GT(PanOf(p.body), 5);
    // Replies swallowed in the window are not counted, so only the last reply counts.
    EXPECT_EQ(line.endpoint.counters().replies, 1);
}

TEST(SimEndpoint, DelayHoldsTheReply) {
    Line line;
    // The extra delay adds to the 3 ms latency, so the reply is due at 303.
    line.endpoint.faults().extraDelay = 300;
    line.Send(0, {'5'}, 0);
    EXPECT_TRUE(line.Out(302).empty());
    EXPECT_FALSE(line.Out(303).empty());
}

}  // namespace
// Splits a stream of back-to-back replies and parses each.
std::vector<Parsed> Replies(const Bytes& stream, std::uint8_t consoleAddress) {
    std::vector<Parsed> out;
    auto start = stream.begin();
    // The stream is cut after each ETX byte; any bytes after the last ETX are left out.
    for (auto it = stream.begin(); it != stream.end(); ++it) {
        if (*it != proto::ETX) continue;
        out.push_back(Parse(Bytes(start, it + 1), consoleAddress));
        start = it + 1;
    }
    return out;
}

TEST(SimEndpoint, FloodFillsTheLineWithChangingStatusAndStillAnswers) {
    Line line;
    line.unit.setup().id = 4;
    line.Send(4, Poll(), 0);
    // Flood is switched on only after the first poll has been sent.
    line.endpoint.faults().flood = true;
    line.Send(4, {'5'}, 500);
    const auto out = Collect(line, 1000);
    Bytes all;
    for (const auto& [at, bytes] : out) all = Cat(all, bytes);
    const std::vector<Parsed> replies = Replies(all, 4);
    // 57 600 bit/s and replies of 20 to 22 bytes: 260 to 290 a second.
    EXPECT_GT(replies.size(), 230u);
    EXPECT_LT(replies.size(), 300u);
    int moves = 0;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        ASSERT_EQ(replies[i].status, proto::RxStatus::Verified) << i;
        // Exactly one reply answers the move at 500. Every other reply is a status reply with code
        // '1', and two status replies in a row must report different pans.
        if (replies[i].body[0] == '5') {
            ++moves;
            continue;
        }
        ASSERT_EQ(replies[i].body[0], '1');
        if (i > 0 && replies[i - 1].body[0] == '1') {
            EXPECT_NE(PanOf(replies[i].body), PanOf(replies[i - 1].body)) << i;
        }
    }
    EXPECT_EQ(moves, 1) << "a request is still answered in the flood";

    line.endpoint.faults().flood = false;
    // Once flood is off, one take drains what was pending, and nothing further is due.
    line.Out(1001);
    EXPECT_FALSE(line.endpoint.NextOutputDue().has_value());
}

}  // namespace ptc::sim
