#include "protocol/parser.h"

#include <algorithm>

#include "protocol/bits.h"
#include "protocol/hex.h"

namespace ptc::proto {
namespace {

// Reads one possibly escaped byte. raw is what came off the line first, so an
// escaped 0x83 (an 0x03 in the body) never looks like the end byte.
std::uint8_t ReadUnstuffed(ByteSource& port, int waiting, std::uint8_t& raw) {
    raw = port.ReadByte();
    if (raw == ESC && waiting > 1) {
        return static_cast<std::uint8_t>(port.ReadByte() & ~kEscapeFlag);
    }
    return raw;
}

bool FindStart(ByteSource& port, int waiting) {
    int count = 0;
    while (count < waiting) {
        ++count;
        if (port.ReadByte() == ACK) break;
    }
    // The ACK must not be the last byte read: an identity byte has to follow.
    return count < waiting;
}

}  // namespace

RxResult ParseReply(ByteSource& port, FrameBuffer& rxBuf, std::uint8_t unitAddress) {
    RxResult r;
    int waiting = port.BytesWaiting();
    if (waiting <= 0) return r;
    r.bytesWereWaiting = true;

    if (!FindStart(port, waiting)) {
        r.status = RxStatus::NoStart;
        port.DiscardInput();
        return r;
    }
    std::string text;
    std::uint8_t raw = 0;
    int i = 0;
    bool overflow = false;
    // Stuffing keeps a raw ACK out of every frame, so one met after the start
    // begins the reply again: noise holding an ACK costs the noise, not the reply.
    bool restart = true;
    while (restart) {
        restart = false;
        waiting = port.BytesWaiting();
        if (waiting < 1) {
            r.status = RxStatus::NoIdentity;
            port.DiscardInput();
            return r;
        }
        text.reserve(3 * static_cast<std::size_t>(waiting) + 3);
        text = "06 ";
        const std::uint8_t identity = ReadUnstuffed(port, waiting, raw);
        if (raw == ACK) {
            restart = true;
            continue;
        }
        r.identity = identity;
        AppendHexByte(text, identity);

        i = 0;
        overflow = false;
        while (raw != ETX && waiting != 0) {
            waiting = port.BytesWaiting();
            if (waiting == 0) break;
            const std::uint8_t v = ReadUnstuffed(port, waiting, raw);
            if (raw == ACK) {
                restart = true;
                break;
            }
            AppendHexByte(text, v);
            if (static_cast<std::size_t>(i) < kBufferSize) {
                rxBuf[static_cast<std::size_t>(i++)] = v;
            } else {
                overflow = true;
            }
        }
    }
    r.analyzerText = std::move(text);
    r.length = i;

    if (overflow) {
        r.status = RxStatus::Overlong;
    } else if (raw != ETX) {
        r.status = RxStatus::Unterminated;
    } else if (i < 3) {
        // A frame without a code and a checksum would "verify" against stale bytes.
        r.status = RxStatus::TooShort;
    } else {
        r.status =
            Check_LRC(rxBuf, i - 2, unitAddress) ? RxStatus::Verified : RxStatus::BadChecksum;
    }
    return r;
}

std::optional<RequestFrame> RequestAssembler::Feed(std::uint8_t b) {
    if (b == STX) {
        inFrame_ = true;
        escaped_ = false;
        overflow_ = false;
        bytes_.clear();
        return std::nullopt;
    }
    if (!inFrame_) return std::nullopt;
    if (b == ETX) {
        inFrame_ = false;
        if (overflow_ || bytes_.size() < 3) return std::nullopt;
        RequestFrame f;
        f.address = bytes_.front();
        std::uint8_t x = 0;
        for (std::uint8_t v : bytes_) x ^= v;
        f.checksumOk = x == 0;
        f.body.assign(bytes_.begin() + 1, bytes_.end() - 1);
        return f;
    }
    if (b == ESC && !escaped_) {
        escaped_ = true;
        return std::nullopt;
    }
    const std::uint8_t v = escaped_ ? static_cast<std::uint8_t>(b & ~kEscapeFlag) : b;
    escaped_ = false;
    if (bytes_.size() >= kBufferSize + 1) {
        overflow_ = true;
    } else {
        bytes_.push_back(v);
    }
    return std::nullopt;
}

}  // namespace ptc::proto
