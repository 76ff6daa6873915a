/*
 * Drives ParseReply over a VectorByteSource through the ways a reply can arrive, checking status,
 * identity, analyzer text, the bytes stored in the FrameBuffer and what is left unread. Further
 * tests cut a reply in two, overflow the buffer, and round-trip BuildReply output for identities
 * that need escaping. The last test feeds request wire bytes one at a time to RequestAssembler.
 */
#include <gtest/gtest.h>

#include <optional>

#include "protocol/encoder.h"
#include "protocol/parser.h"

using namespace ptc::proto;
using Bytes = std::vector<std::uint8_t>;

namespace {

// unitAddress seeds the checksum; stored is what lands in the buffer after the identity, with the
// checksum and end byte included.
struct ReplyCase {
    const char* what;
    Bytes input;
    std::uint8_t unitAddress;
    RxStatus status;
    std::optional<std::uint8_t> identity;
    std::optional<std::string> text;
    Bytes stored;  // RxBuf[0 .. length-1]
    int leftOver;  // bytes still waiting afterwards
};

}  // namespace

TEST(Parser, ReceiveAlgorithmCases) {
    // Seed 0 ^ 0x85 ^ 0x85 is 0, so the plain frame verifies, while 0x84 leaves 1 and gives
    // BadChecksum; identity 5 does not enter the sum. A 0x06 as the last byte counts as no start.
    // In 06 06 07 the second 0x06 starts the frame, with identity 7.
    const ReplyCase cases[] = {
        {"plain verified frame",
         {0x06, 0x00, 0x85, 0x85, 0x03},
         0,
         RxStatus::Verified,
         0,
         "06 00 85 85 03 ",
         {0x85, 0x85, 0x03},
         0},
        {"noise and a lone 15 before the start",
         {0x41, 0x15, 0x03, 0x06, 0x00, 0x85, 0x85, 0x03},
         0,
         RxStatus::Verified,
         0,
         "06 00 85 85 03 ",
         {0x85, 0x85, 0x03},
         0},
        {"stuffed identity 1B 83 reads as 3",
         {0x06, 0x1B, 0x83, 0x85, 0x86, 0x03},
         3,
         RxStatus::Verified,
         3,
         "06 03 85 86 03 ",
         {0x85, 0x86, 0x03},
         0},
        {"escaped 83 in the body does not end the frame",
         {0x06, 0x00, 0x40, 0x1B, 0x83, 0x43, 0x03},
         0,
         RxStatus::Verified,
         0,
         "06 00 40 03 43 03 ",
         {0x40, 0x03, 0x43, 0x03},
         0},
        {"1B 86 stored as 06",
         {0x06, 0x00, 0x40, 0x1B, 0x86, 0x46, 0x03},
         0,
         RxStatus::Verified,
         0,
         "06 00 40 06 46 03 ",
         {0x40, 0x06, 0x46, 0x03},
         0},
        {"seed is the console's address, not the identity",
         {0x06, 0x05, 0x85, 0x85, 0x03},
         0,
         RxStatus::Verified,
         5,
         "06 05 85 85 03 ",
         {0x85, 0x85, 0x03},
         0},
        {"wrong checksum",
         {0x06, 0x00, 0x85, 0x84, 0x03},
         0,
         RxStatus::BadChecksum,
         0,
         "06 00 85 84 03 ",
         {0x85, 0x84, 0x03},
         0},
        {"empty input", {}, 0, RxStatus::Empty, std::nullopt, std::nullopt, {}, 0},
        {"no start byte: input discarded",
         {0x15, 0x41, 0x03},
         0,
         RxStatus::NoStart,
         std::nullopt,
         std::nullopt,
         {},
         0},
        {"start byte last counts as no start",
         {0x41, 0x06},
         0,
         RxStatus::NoStart,
         std::nullopt,
         std::nullopt,
         {},
         0},
        {"cut off before the end byte",
         {0x06, 0x00, 0x85, 0x85},
         0,
         RxStatus::Unterminated,
         0,
         "06 00 85 85 ",
         {0x85, 0x85},
         0},
        {"frame without code and checksum never verifies",
         {0x06, 0x00, 0x00, 0x03},
         0,
         RxStatus::TooShort,
         0,
         "06 00 00 03 ",
         {0x00, 0x03},
         0},
        {"noise holding an ACK ahead of a reply costs only the noise",
         {0x06, 0x41, 0x1B, 0x42, 0x06, 0x00, 0x85, 0x85, 0x03},
         0,
         RxStatus::Verified,
         0,
         "06 00 85 85 03 ",
         {0x85, 0x85, 0x03},
         0},
        {"an ACK where the identity belongs starts the frame there",
         {0x06, 0x06, 0x07, 0x85, 0x85, 0x03},
         0,
         RxStatus::Verified,
         7,
         "06 07 85 85 03 ",
         {0x85, 0x85, 0x03},
         0},
        {"second frame stays for the next event",
         {0x06, 0x00, 0x85, 0x85, 0x03, 0x06, 0x00, 0x85, 0x85, 0x03},
         0,
         RxStatus::Verified,
         0,
         "06 00 85 85 03 ",
         {0x85, 0x85, 0x03},
         5},
    };
    // A fresh source and a zeroed buffer for each case; bytesWereWaiting must follow whether any
    // input was given, even when nothing parses.
    for (const auto& c : cases) {
        VectorByteSource src(c.input);
        FrameBuffer rx{};
        const RxResult r = ParseReply(src, rx, c.unitAddress);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.bytesWereWaiting, !c.input.empty()) << c.what;
        EXPECT_EQ(r.identity, c.identity) << c.what;
        EXPECT_EQ(r.analyzerText, c.text) << c.what;
        EXPECT_EQ(Bytes(rx.begin(), rx.begin() + r.length), c.stored) << c.what;
        // Only the first of two frames is consumed, leaving the 5 bytes of the second.
        EXPECT_EQ(src.BytesWaiting(), c.leftOver) << c.what;
    }
}

TEST(Parser, ReplyInTwoPiecesIsNotJoined) {
    const Bytes frame = BuildReply(0, 0, Bytes{0x31, 1, 2, 3});
    // The frame is 06 00 31 01 1B 82 1B 83 31 03, since 0x02 and 0x03 in the body are escaped and
    // the checksum 0x31 ^ 1 ^ 2 ^ 3 is 0x31; the cut falls after 06 00 31 01.
    const Bytes first(frame.begin(), frame.begin() + 4);
    const Bytes second(frame.begin() + 4, frame.end());
    VectorByteSource src(first);
    FrameBuffer rx{};
    EXPECT_EQ(ParseReply(src, rx, 0).status, RxStatus::Unterminated);
    src.Append(second);  // the tail holds no ACK: thrown away
    EXPECT_EQ(ParseReply(src, rx, 0).status, RxStatus::NoStart);
    EXPECT_EQ(src.BytesWaiting(), 0);
}

// A 1500-byte body overflows the buffer: the parser reports Overlong with length kBufferSize and
// reads on to the 0x03, so the frame after it is still found.
TEST(Parser, OverlongBodyIsDroppedWithoutOverrun) {
    Bytes input = {0x06, 0x00};
    input.insert(input.end(), 1500, 0x41);
    input.push_back(0x03);
    input.insert(input.end(), {0x06, 0x00, 0x85, 0x85, 0x03});
    VectorByteSource src(input);
    FrameBuffer rx{};
    const RxResult r = ParseReply(src, rx, 0);
    EXPECT_EQ(r.status, RxStatus::Overlong);
    EXPECT_EQ(r.length, static_cast<int>(kBufferSize));
    // The whole long frame was consumed; the next one parses cleanly.
    EXPECT_TRUE(ParseReply(src, rx, 0).verified());
}

TEST(Parser, RoundTripWithEveryReservedByte) {
    const Bytes body = {0x31, 0x02, 0x03, 0x06, 0x15, 0x1B, 0x83, 0x00, 0xFF};
    // Units 3, 6, 21 and 27 are the values 0x03, 0x06, 0x15 and 0x1B, so the identity itself is
    // escaped; each unit seeds its own reply and parses with the same address.
    for (std::uint8_t unit : {0, 3, 6, 21, 27, 99}) {
        VectorByteSource src(BuildReply(unit, unit, body));
        FrameBuffer rx{};
        const RxResult r = ParseReply(src, rx, unit);
        ASSERT_TRUE(r.verified()) << int(unit);
        EXPECT_EQ(r.identity, unit);
        // Only body.size() bytes are compared, since the stored bytes go on with the checksum and
        // end byte.
        EXPECT_EQ(Bytes(rx.begin(), rx.begin() + static_cast<long>(body.size())), body);
    }
}

TEST(RequestAssembler, TakesStuffedFramesAndRejectsBadOnes) {
    RequestAssembler a;
    // Feeds one byte at a time and keeps the last completed frame, or nothing if none completed.
    auto feed = [&a](const Bytes& bytes) {
        std::optional<RequestFrame> out;
        for (auto b : bytes) {
            if (auto f = a.Feed(b)) out = f;
        }
        return out;
    };
    const Bytes payload = {0x40, 0x1B, 0x02, 0x03};
    auto f = feed(BuildRequest(3, payload).wire);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->address, 3);
    EXPECT_EQ(f->body, payload);
    EXPECT_TRUE(f->checksumOk);

    Bytes corrupt = BuildRequest(0, Bytes{0x85}).wire;
    // Byte 3 of 02 00 85 84 03 is the checksum; flipping its low bit still gives a whole frame,
    // but one marked as failing its checksum.
    corrupt[3] ^= 0x01;
    EXPECT_FALSE(feed(corrupt)->checksumOk);

    // A new STX abandons a half frame.
    Bytes restarted = {0x02, 0x00, 0x40};
    // The 02 00 40 prefix is dropped when the next 0x02 arrives, so only the complete frame's body
    // 0x85 comes out.
    const auto good = BuildRequest(0, Bytes{0x85}).wire;
    restarted.insert(restarted.end(), good.begin(), good.end());
    EXPECT_EQ(feed(restarted)->body, Bytes{0x85});
}
