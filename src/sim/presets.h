// The unit's 32 stored positions; preset 31 is home.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ptc::sim {

inline constexpr int kPresetCount = 32;
inline constexpr int kHomePreset = 31;

struct Preset {
    double pan = 0.0;  // physical degrees
    double tilt = 0.0;
    std::array<std::uint8_t, 4> lens{};  // zoom 1, focus 1, zoom 2, focus 2
    bool hasLens = false;                // only then does going there move the lenses
};

class PresetTable {
  public:
    // Presets that do not exist give nullptr.
    Preset* Find(int number);
    const Preset* Find(int number) const;
    void ClearAll() { presets_.fill(Preset{}); }

  private:
    std::array<Preset, kPresetCount> presets_{};
};

}  // namespace ptc::sim
