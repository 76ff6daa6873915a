// Which read a reply answers when several share a code, and what stays stale.
#include "console/read_tracker.h"

#include <gtest/gtest.h>

using ptc::console::ReadTracker;
using ptc::console::ReplyKey;

namespace {

ptc::proto::FrameBuffer Reply(std::uint8_t code, std::uint8_t b1 = 0, std::uint8_t b2 = 0) {
    ptc::proto::FrameBuffer rx{};
    rx[0] = code;
    rx[1] = b1;
    rx[2] = b2;
    return rx;
}

ReplyKey Limit(std::uint8_t n) {
    return ReplyKey::Code(129).Byte1(n);
}

}  // namespace

// The four soft-limit reads share a code: the lost one is the one left stale.
TEST(ReadTracker, ReplyAnswersTheReadItCarries) {
    ReadTracker t;
    for (std::uint8_t n = 0; n < 4; ++n)
        t.Sent({129, static_cast<std::uint8_t>(n | 0x80)}, Limit(n), 100);
    for (std::uint8_t n : {0, 2, 3}) EXPECT_EQ(t.Answered(Reply(129, n)), Limit(n));
    EXPECT_EQ(t.Answered(Reply(129, 9)), std::nullopt);
    EXPECT_TRUE(t.Expire(99).empty());
    EXPECT_EQ(t.Expire(100), std::vector<ReplyKey>{Limit(1)});
    ASSERT_EQ(t.Retryable().size(), 1u);
    EXPECT_EQ(t.Retryable()[0].request, (std::vector<std::uint8_t>{129, 0x81}));

    // A late reply still makes it current.
    EXPECT_EQ(t.Answered(Reply(129, 1)), Limit(1));
    EXPECT_EQ(t.staleCount(), 0);
}

TEST(ReadTracker, MaskedFlagByteTellsCurrentFromPowerUpValues) {
    ReadTracker t;
    const ReplyKey current = ReplyKey::Code(156).Byte1(0, 0x40);
    const ReplyKey powerUp = ReplyKey::Code(156).Byte1(0x40, 0x40);
    t.Sent({156, 128, 0, 0}, current, 100);
    t.Sent({156, 192, 0, 0}, powerUp, 100);
    EXPECT_EQ(t.Answered(Reply(156, 0xC0)), powerUp);
    EXPECT_TRUE(t.IsCurrent(powerUp));
    EXPECT_FALSE(t.IsCurrent(current));
    EXPECT_EQ(t.Answered(Reply(156, 0x80)), current);
}

// A resent read stays stale until answered; one that keeps going unanswered is given up.
TEST(ReadTracker, StaleUntilAnsweredAndGivenUpAfterMisses) {
    ReadTracker t;
    const ReplyKey key = ReplyKey::Code(144);
    t.Defer({144}, key);
    for (int round = 0; round < ReadTracker::kMaxMisses; ++round) {
        ASSERT_EQ(t.Retryable().size(), 1u);
        t.Sent({144}, key, 10);
        EXPECT_TRUE(t.IsStale(key));
        EXPECT_TRUE(t.Retryable().empty());  // asked already, not twice at once
        t.Missed(key);
        t.CountMisses({key});
    }
    EXPECT_TRUE(t.Retryable().empty());
    EXPECT_TRUE(t.IsStale(key));
}
