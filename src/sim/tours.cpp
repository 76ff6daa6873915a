/*
 * Keeps each tour as an ordered list of entries with a corrupt mark, capped at kTourCapacity
 * entries. Edits return the index they touched, or nothing when refused. Tour numbers index the
 * arrays directly, so a caller must pass an existing tour.
 */
#include "sim/tours.h"

namespace ptc::sim {
namespace {

std::size_t Index(int tour) {
    return static_cast<std::size_t>(tour);
}

}  // namespace

const std::vector<TourEntry>& TourStore::Entries(int tour) const {
    return tours_[Index(tour)];
}

// Clearing also drops the corrupt mark.
void TourStore::Clear(int tour) {
    tours_[Index(tour)].clear();
    corrupt_[Index(tour)] = false;
}

std::optional<std::size_t> TourStore::Append(int tour, TourEntry e) {
    auto& entries = tours_[Index(tour)];
    if (entries.size() >= kTourCapacity) return std::nullopt;
    entries.push_back(e);
    return entries.size() - 1;
}

std::optional<std::size_t> TourStore::Insert(int tour, std::size_t at, TourEntry e) {
    auto& entries = tours_[Index(tour)];
    // Only an existing index is accepted: with 3 entries, at = 3 is refused, and Append adds at
    // the end. Entries from at onward move up by one.
    if (at >= entries.size() || entries.size() >= kTourCapacity) return std::nullopt;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), e);
    return at;
}

// The removed entry is returned, and later entries move down by one.
std::optional<TourEntry> TourStore::Delete(int tour, std::size_t at) {
    auto& entries = tours_[Index(tour)];
    if (at >= entries.size()) return std::nullopt;
    const TourEntry gone = entries[at];
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    return gone;
}

std::optional<std::size_t> TourStore::Replace(int tour, std::size_t at, TourEntry e) {
    auto& entries = tours_[Index(tour)];
    if (at >= entries.size()) return std::nullopt;
    entries[at] = e;
    return at;
}

void TourStore::MarkCorrupt(int tour, bool corrupt) {
    corrupt_[Index(tour)] = corrupt;
}

bool TourStore::Corrupt(int tour) const {
    return corrupt_[Index(tour)];
}

}  // namespace ptc::sim
