/*
 * Checks request and reply framing byte for byte: a start byte, the address, the body, an XOR
 * checksum and 0x03. Each reserved byte is sent as 0x1B followed by the byte with its top bit set,
 * so 0x03 becomes 1B 83. Requests start with 0x02 and replies with 0x06, and a request also yields
 * analyzer text.
 */
#include <gtest/gtest.h>

#include "protocol/encoder.h"

using namespace ptc::proto;
using Bytes = std::vector<std::uint8_t>;

namespace {

// wire is what goes on the line; text is the analyzer line, where the sender style decides how
// escaped body bytes appear.
struct RequestCase {
    const char* what;
    std::uint8_t address;
    Bytes codeAndPayload;
    SenderStyle style;
    Bytes wire;
    const char* text;
};

}  // namespace

// The checksum is the XOR of the address and the unstuffed body: 0x01 ^ 0x85 is 0x84, and 0x00 ^
// 0x40 ^ 0x46 is 0x06, which is then escaped.
TEST(Encoder, RequestFramesAndAnalyzerText) {
    const RequestCase cases[] = {
        {"no payload",
         1,
         {0x85},
         SenderStyle::OneShot,
         {0x02, 0x01, 0x85, 0x84, 0x03},
         "02 01 85 84 03"},
        {"stuffed address shown by value in both styles",
         3,
         {0x85},
         SenderStyle::Poll,
         {0x02, 0x1B, 0x83, 0x85, 0x86, 0x03},
         "02 1B 03 85 86 03"},
        {"payload 1B, checksum over the unstuffed byte",
         0,
         {0x40, 0x1B},
         SenderStyle::OneShot,
         {0x02, 0x00, 0x40, 0x1B, 0x9B, 0x5B, 0x03},
         "02 00 40 1B 1B 5B 03"},
        {"one-shot shows an escaped body byte by value",
         0,
         {0x40, 0x02},
         SenderStyle::OneShot,
         {0x02, 0x00, 0x40, 0x1B, 0x82, 0x42, 0x03},
         "02 00 40 1B 02 42 03"},
        {"poll shows an escaped body byte as sent",
         0,
         {0x40, 0x02},
         SenderStyle::Poll,
         {0x02, 0x00, 0x40, 0x1B, 0x82, 0x42, 0x03},
         "02 00 40 1B 82 42 03"},
        {"checksum 06 is stuffed",
         0,
         {0x40, 0x46},
         SenderStyle::OneShot,
         {0x02, 0x00, 0x40, 0x46, 0x1B, 0x86, 0x03},
         "02 00 40 46 1B 06 03"},
        {"every reserved byte",
         0x15,
         {0x03, 0x06},
         SenderStyle::OneShot,
         {0x02, 0x1B, 0x95, 0x1B, 0x83, 0x1B, 0x86, 0x10, 0x03},
         "02 1B 15 1B 03 1B 06 10 03"},
    };
    for (const auto& c : cases) {
        const auto f = BuildRequest(c.address, c.codeAndPayload, c.style);
        EXPECT_EQ(f.wire, c.wire) << c.what;
        EXPECT_EQ(f.analyzerText, c.text) << c.what;
    }
}

// Zero bytes go out unescaped; the checksum 0x00 ^ 0x31 is 0x31.
TEST(Encoder, PollFrameWithZeroBytes) {
    const Bytes poll = {0x31, 0, 0, 0, 0, 0, 0, 0};
    const auto f = BuildRequest(0, poll, SenderStyle::Poll);
    EXPECT_EQ(f.wire, (Bytes{0x02, 0x00, 0x31, 0, 0, 0, 0, 0, 0, 0, 0x31, 0x03}));
}

TEST(Encoder, ReplyIsStuffedAndSeededWithRequestAddress) {
    // Identity 3, code 0x15 and a checksum of 0x02 all need escaping.
    const Bytes body = {0x15, 0x10};
    // The body XORs to 0x05, so a seed of 0x07 yields the checksum 0x02; identity 3 is escaped but
    // kept out of the sum.
    const auto seed = static_cast<std::uint8_t>(0x15 ^ 0x10 ^ 0x02);
    EXPECT_EQ(BuildReply(3, seed, body),
              (Bytes{0x06, 0x1B, 0x83, 0x1B, 0x95, 0x10, 0x1B, 0x82, 0x03}));
}
