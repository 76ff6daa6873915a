// Frames on the wire: request and reply encoding with byte stuffing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "protocol/frame.h"

namespace ptc::proto {

// The two senders show stuffed body bytes differently in the analyzer: the
// one-shot sender shows the escaped byte by its value (1B 02), the poll
// sender as it went on the wire (1B 82). Both show a stuffed address by value.
enum class SenderStyle { OneShot, Poll };

struct EncodedFrame {
    std::vector<std::uint8_t> wire;
    std::string analyzerText;  // "02 01 85 84 03", no trailing space
};

// Appends b to out, as 1B (b|0x80) when it is one of the reserved bytes.
// Returns true when it was stuffed.
bool AppendStuffed(std::vector<std::uint8_t>& out, std::uint8_t b);

// Frames a request: STX, address, body (command code, payload and the
// checksum already computed by the caller), ETX.
EncodedFrame EncodeRequest(std::uint8_t address, std::span<const std::uint8_t> bodyWithChecksum,
                           SenderStyle style);

// Convenience for tools and tests: computes the checksum seeded with the
// address and frames code + payload.
EncodedFrame BuildRequest(std::uint8_t address, std::span<const std::uint8_t> codeAndPayload,
                          SenderStyle style = SenderStyle::OneShot);

// A reply frame: ACK, identity, code + payload, checksum (seeded with seed), ETX.
std::vector<std::uint8_t> BuildReply(std::uint8_t identity, std::uint8_t seed,
                                     std::span<const std::uint8_t> codeAndPayload);

}  // namespace ptc::proto
