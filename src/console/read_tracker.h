// Which reads of the unit's state have been answered. A read whose reply does
// not come in time is stale: what the window shows for it is not what the
// unit holds, and it is asked again once the unit answers.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/frame.h"

namespace ptc::console {

// What a reply must carry to answer a request: its code and, where several
// requests share a code, the bytes that tell their replies apart.
struct ReplyKey {
    static constexpr int kAnyCode = -1;

    int code = kAnyCode;
    std::uint8_t byte1 = 0, byte1Mask = 0;
    std::uint8_t byte2 = 0, byte2Mask = 0;

    static ReplyKey Code(std::uint8_t code) { return {code}; }
    static ReplyKey Any() { return {}; }
    ReplyKey& Byte1(std::uint8_t value, std::uint8_t mask = 0xFF) {
        byte1 = value & mask;
        byte1Mask = mask;
        return *this;
    }
    ReplyKey& Byte2(std::uint8_t value, std::uint8_t mask = 0xFF) {
        byte2 = value & mask;
        byte2Mask = mask;
        return *this;
    }

    bool Matches(const proto::FrameBuffer& rx) const {
        return (code == kAnyCode || rx[0] == code) && (rx[1] & byte1Mask) == byte1 &&
               (rx[2] & byte2Mask) == byte2;
    }
    friend bool operator==(const ReplyKey&, const ReplyKey&) = default;
};

struct TrackedRead {
    std::vector<std::uint8_t> request;  // code and payload, as sent
    ReplyKey key;
    long long deadlineMs = 0;  // outstanding reads only
    int misses = 0;            // times it was asked again and still went unanswered
};

class ReadTracker {
  public:
    // A read was sent and its reply is due by deadlineMs.
    void Sent(const std::vector<std::uint8_t>& request, const ReplyKey& key, long long deadlineMs);
    // A read that could not be sent: stale at once.
    void Defer(const std::vector<std::uint8_t>& request, const ReplyKey& key);
    // A verified reply: the key of the read it answers (outstanding first), if any.
    std::optional<ReplyKey> Answered(const proto::FrameBuffer& rx);
    // Outstanding reads past their deadline become stale; their keys.
    std::vector<ReplyKey> Expire(long long nowMs);
    // A read that was waited for and did not come: stale now, not at its deadline.
    void Missed(const ReplyKey& key);

    // The stale reads worth asking again, oldest first; they stay stale until answered.
    std::vector<TrackedRead> Retryable() const;
    // Reads asked again that still went unanswered.
    void CountMisses(const std::vector<ReplyKey>& keys);

    bool IsStale(const ReplyKey& key) const;
    bool IsCurrent(const ReplyKey& key) const;
    int staleCount() const { return static_cast<int>(stale_.size()); }
    bool hasRetryable() const;
    void Clear();

    // A read the unit ignored this often is left stale and not asked again.
    static constexpr int kMaxMisses = 3;

  private:
    static void Remove(std::vector<TrackedRead>& list, const ReplyKey& key);

    std::vector<TrackedRead> outstanding_;
    std::vector<TrackedRead> stale_;
};

}  // namespace ptc::console
