// The console's copy of the unit's 32 presets and the list that shows them.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/frame.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::motion {

struct PresetRecord {
    std::int32_t PresetPan = 0;  // hundredths of a degree
    std::int32_t PresetTilt = 0;
    std::uint8_t PresetZoom1 = 0, PresetFocus1 = 0, PresetZoom2 = 0, PresetFocus2 = 0;
};

inline constexpr int kPresetCount = 32;  // the unit's presets 0..31; 31 is home
inline constexpr int kTableSize = 33;    // entries 0..32 are kept

// "   5   -12.50     3.00     0     0     0     0"
std::string PresetLine(int number, const PresetRecord& r);

class PresetTable : public QObject {
    Q_OBJECT
  public:
    const PresetRecord& entry(int n) const { return entries_[static_cast<std::size_t>(n)]; }
    const std::vector<std::string>& lines() const { return lines_; }
    int selected() const { return selected_; }

    // Selecting a line loads the editor (PanPreLED/TiltPreLED); -1 clears.
    void Select(int line);
    void ClearList();

    // Preset reply (codes 64..67). A number above 32 is ignored; a number
    // past the end of the list pads it, so line position = preset number.
    bool DecodePreset(const proto::FrameBuffer& rx);

  signals:
    void listChanged();
    void selectionChanged(int line);

  private:
    std::array<PresetRecord, kTableSize> entries_{};
    std::vector<std::string> lines_;
    int selected_ = -1;
};

// Reads presets 0..31 one by one, each reply awaited, under one PollHold.
// Returns false when the unit stopped answering (the reload was abandoned).
bool ReadPresetTable(console::ConsoleCore& core, PresetTable& table);

}  // namespace ptc::motion
