/*
 * Keeps two lists of reads by reply key: outstanding reads waiting for a reply before a deadline,
 * and stale reads whose reply did not come. Sent adds a read to the outstanding list. Expire,
 * Missed and Defer move a read to stale, keeping only one stale entry per key. Answered drops a
 * key from both lists when a matching reply arrives. Retryable offers stale reads that are not
 * outstanding again and have fewer than kMaxMisses misses, and CountMisses raises the count for
 * reads asked again without an answer.
 */
#include "console/read_tracker.h"

#include <algorithm>

namespace ptc::console {

void ReadTracker::Remove(std::vector<TrackedRead>& list, const ReplyKey& key) {
    // Removes every entry with an equal key, so any duplicates go together.
    std::erase_if(list, [&key](const TrackedRead& r) { return r.key == key; });
}

void ReadTracker::Sent(const std::vector<std::uint8_t>& request, const ReplyKey& key,
                       long long deadlineMs) {
    // A stale read that is asked again stays stale until its reply comes.
    Remove(outstanding_, key);
    // Each key now has at most one outstanding entry; a stale entry for the same key is left alone
    // and keeps its miss count.
    outstanding_.push_back({request, key, deadlineMs, 0});
}

void ReadTracker::Defer(const std::vector<std::uint8_t>& request, const ReplyKey& key) {
    Remove(outstanding_, key);
    // A stale entry that already exists for this key is kept with its misses instead of being
    // duplicated; the deadline is unused for stale entries.
    if (!IsStale(key)) stale_.push_back({request, key, 0, 0});
}

std::optional<ReplyKey> ReadTracker::Answered(const proto::FrameBuffer& rx) {
    // The outstanding list is searched first, so a reply that matches reads in both lists credits
    // the outstanding one.
    for (auto* list : {&outstanding_, &stale_}) {
        const auto it = std::find_if(list->begin(), list->end(),
                                     [&rx](const TrackedRead& r) { return r.key.Matches(rx); });
        if (it == list->end()) continue;
        const ReplyKey key = it->key;
        // An answered read is dropped from both lists, so it is neither waited for nor stale any
        // more.
        Remove(outstanding_, key);
        Remove(stale_, key);
        return key;
    }
    return std::nullopt;
}

std::vector<ReplyKey> ReadTracker::Expire(long long nowMs) {
    std::vector<ReplyKey> expired;
    for (auto it = outstanding_.begin(); it != outstanding_.end();) {
        // A deadline equal to nowMs counts as expired: deadline 1000 at now 1000 is moved.
        if (it->deadlineMs > nowMs) {
            ++it;
            continue;
        }
        expired.push_back(it->key);
        // The expired key is reported either way, but only the first stale copy of a key is kept.
        if (!IsStale(it->key)) stale_.push_back(*it);
        it = outstanding_.erase(it);
    }
    return expired;
}

void ReadTracker::Missed(const ReplyKey& key) {
    for (auto it = outstanding_.begin(); it != outstanding_.end(); ++it) {
        if (!(it->key == key)) continue;
        if (!IsStale(key)) stale_.push_back(*it);
        // Returning right after erase keeps the loop away from the iterator that erase
        // invalidated; Sent leaves at most one entry per key anyway.
        outstanding_.erase(it);
        return;
    }
}

std::vector<TrackedRead> ReadTracker::Retryable() const {
    std::vector<TrackedRead> out;
    for (const TrackedRead& r : stale_) {
        const bool waiting = std::any_of(outstanding_.begin(), outstanding_.end(),
                                         [&r](const TrackedRead& o) { return o.key == r.key; });
        // A read asked again and still waiting is left out so it is not sent twice; at kMaxMisses
        // misses it stays stale but is never offered again.
        if (r.misses < kMaxMisses && !waiting) out.push_back(r);
    }
    return out;
}

void ReadTracker::CountMisses(const std::vector<ReplyKey>& keys) {
    for (TrackedRead& r : stale_) {
        // Only stale entries are counted; a key in keys with no stale entry is ignored.
        if (std::find(keys.begin(), keys.end(), r.key) != keys.end()) ++r.misses;
    }
}

bool ReadTracker::IsStale(const ReplyKey& key) const {
    return std::any_of(stale_.begin(), stale_.end(),
                       [&key](const TrackedRead& r) { return r.key == key; });
}

bool ReadTracker::IsCurrent(const ReplyKey& key) const {
    const auto same = [&key](const TrackedRead& r) { return r.key == key; };
    // Current means the key is in neither list, either because it was never tracked or because it
    // was answered.
    return std::none_of(stale_.begin(), stale_.end(), same) &&
           std::none_of(outstanding_.begin(), outstanding_.end(), same);
}

bool ReadTracker::hasRetryable() const {
    // Builds the whole retry list only to test whether it is empty.
    return !Retryable().empty();
}

void ReadTracker::Clear() {
    outstanding_.clear();
    stale_.clear();
}

}  // namespace ptc::console
