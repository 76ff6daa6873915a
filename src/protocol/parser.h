// Reply parsing (console side) and request assembly (unit side).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/frame.h"

namespace ptc::proto {

// The serial operations the receive parser uses.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual int BytesWaiting() = 0;
    virtual std::uint8_t ReadByte() = 0;
    virtual void DiscardInput() = 0;
};

// A byte source over a vector, for tools, tests and benchmarks.
class VectorByteSource final : public ByteSource {
  public:
    explicit VectorByteSource(std::vector<std::uint8_t> bytes = {}) : bytes_(std::move(bytes)) {}
    void Append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    int BytesWaiting() override { return static_cast<int>(bytes_.size() - pos_); }
    std::uint8_t ReadByte() override { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
    void DiscardInput() override { pos_ = bytes_.size(); }
    void Reset(std::vector<std::uint8_t> bytes) {
        bytes_ = std::move(bytes);
        pos_ = 0;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

enum class RxStatus {
    Empty,         // nothing waiting
    NoStart,       // no ACK among the waiting bytes (input discarded)
    NoIdentity,    // ACK was the last waiting byte (input discarded)
    Unterminated,  // ran out of bytes before the end byte
    Overlong,      // body did not fit RxBuf; dropped like an unterminated frame
    TooShort,      // ended before a code and a checksum
    BadChecksum,
    Verified,
};

struct RxResult {
    RxStatus status = RxStatus::Empty;
    bool bytesWereWaiting = false;            // the reply time-out is to be stopped
    std::optional<std::uint8_t> identity;     // identity byte, once read
    std::optional<std::string> analyzerText;  // set once the body loop has run
    int length = 0;                           // bytes stored in RxBuf (code .. ETX)

    bool verified() const { return status == RxStatus::Verified; }
};

// One receive event: finds the ACK, un-stuffs identity and body into rxBuf,
// and checks the checksum seeded with unitAddress. Never writes outside rxBuf.
RxResult ParseReply(ByteSource& port, FrameBuffer& rxBuf, std::uint8_t unitAddress);

// Unit side: turns a request byte stream into frames.
struct RequestFrame {
    std::uint8_t address = 0;
    std::vector<std::uint8_t> body;  // command code, payload (checksum removed)
    bool checksumOk = false;
};

class RequestAssembler {
  public:
    // Returns a frame when b completes one. A raw STX always starts a new
    // frame; an overlong body is dropped.
    std::optional<RequestFrame> Feed(std::uint8_t b);

  private:
    bool inFrame_ = false;
    bool escaped_ = false;
    bool overflow_ = false;
    std::vector<std::uint8_t> bytes_;  // address, body, checksum (un-stuffed)
};

}  // namespace ptc::proto
