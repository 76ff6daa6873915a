// The three tours stored in the unit and the editing operations on them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ptc::sim {

inline constexpr int kTourCount = 3;
inline constexpr std::size_t kTourCapacity = 64;
// Entry position or tour number meaning "none".
inline constexpr std::uint8_t kNone = 255;

struct TourEntry {
    std::uint8_t presetCamera = 0;  // bits 7..6 camera code, 5..0 preset
    std::uint8_t dwellBlank = 0;    // bit 7 blank during the move, 6..0 dwell seconds

    int preset() const { return presetCamera & 0x3F; }
    int camera() const { return presetCamera >> 6; }
    bool blank() const { return (dwellBlank & 0x80) != 0; }
    int dwellSeconds() const { return dwellBlank & 0x7F; }
};

class TourStore {
  public:
    bool Exists(int tour) const { return tour >= 0 && tour < kTourCount; }
    // Every operation below expects an existing tour.
    const std::vector<TourEntry>& Entries(int tour) const;
    void Clear(int tour);
    // Each returns the position it acted on, or nothing when it could not.
    std::optional<std::size_t> Append(int tour, TourEntry e);
    std::optional<std::size_t> Insert(int tour, std::size_t at, TourEntry e);
    std::optional<TourEntry> Delete(int tour, std::size_t at);
    std::optional<std::size_t> Replace(int tour, std::size_t at, TourEntry e);

    // A tour whose stored count no longer checks out (a test switch).
    void MarkCorrupt(int tour, bool corrupt);
    bool Corrupt(int tour) const;

  private:
    std::array<std::vector<TourEntry>, kTourCount> tours_{};
    std::array<bool, kTourCount> corrupt_{};
};

}  // namespace ptc::sim
