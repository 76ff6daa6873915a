/*
 * Encodes frames for the wire: console requests together with their analyzer text, and replies as
 * the simulated unit sends them. BuildRequest adds a checksum seeded with the address, then
 * EncodeRequest stuffs the address and body between STX and ETX. BuildReply stuffs the identity,
 * body and a checksum seeded with its own seed between ACK and ETX.
 */
#include "protocol/encoder.h"

#include "protocol/hex.h"

namespace ptc::proto {
namespace {

std::uint8_t XorAll(std::uint8_t seed, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) seed ^= b;
    return seed;
}

}  // namespace

bool AppendStuffed(std::vector<std::uint8_t>& out, std::uint8_t b) {
    if (!NeedsStuffing(b)) {
        out.push_back(b);
        return false;
    }
    out.push_back(ESC);
    // 0x03 goes out as 1B 83, so a receiver never meets a raw end byte inside a frame.
    out.push_back(static_cast<std::uint8_t>(b | kEscapeFlag));
    return true;
}

EncodedFrame EncodeRequest(std::uint8_t address, std::span<const std::uint8_t> bodyWithChecksum,
                           SenderStyle style) {
    EncodedFrame f;
    // In the worst case the address and every body byte are stuffed: two bytes each, plus STX and
    // ETX.
    f.wire.reserve(2 * bodyWithChecksum.size() + 4);
    f.analyzerText.reserve(3 * (2 * bodyWithChecksum.size() + 4));

    f.wire.push_back(STX);
    AppendHexByte(f.analyzerText, STX);
    if (AppendStuffed(f.wire, address)) AppendHexByte(f.analyzerText, ESC);
    AppendHexByte(f.analyzerText, address);

    for (std::uint8_t b : bodyWithChecksum) {
        const bool stuffed = AppendStuffed(f.wire, b);
        if (stuffed) AppendHexByte(f.analyzerText, ESC);
        const bool showAsSent = stuffed && style == SenderStyle::Poll;
        AppendHexByte(f.analyzerText, showAsSent ? f.wire.back() : b);
    }

    f.wire.push_back(ETX);
    // Hex2 rather than AppendHexByte, so the text ends without a trailing space.
    f.analyzerText += Hex2(ETX);
    return f;
}

EncodedFrame BuildRequest(std::uint8_t address, std::span<const std::uint8_t> codeAndPayload,
                          SenderStyle style) {
    std::vector<std::uint8_t> body(codeAndPayload.begin(), codeAndPayload.end());
    body.push_back(XorAll(address, codeAndPayload));
    return EncodeRequest(address, body, style);
}

std::vector<std::uint8_t> BuildReply(std::uint8_t identity, std::uint8_t seed,
                                     std::span<const std::uint8_t> codeAndPayload) {
    std::vector<std::uint8_t> out;
    out.reserve(2 * codeAndPayload.size() + 6);
    out.push_back(ACK);
    AppendStuffed(out, identity);
    for (std::uint8_t b : codeAndPayload) AppendStuffed(out, b);
    AppendStuffed(out, XorAll(seed, codeAndPayload));
    out.push_back(ETX);
    return out;
}

}  // namespace ptc::proto
