// The console's copy of the unit's 32 presets and the list that shows them.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/read_tracker.h"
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
    // False for a line whose preset has not been read from the unit since the
    // list was cleared: it shows an older value.
    bool isCurrent(int line) const;
    bool allCurrent() const;

    // Selecting a line loads the editor (PanPreLED/TiltPreLED); -1 clears.
    void Select(int line);
    void ClearList();
    // The read of preset n went unanswered: its line (padded in) is not current.
    void MarkStale(int n);
    // While held, replies update their lines but leave the selection (and the
    // editor the operator may be typing in) alone: rereads after a silence.
    void HoldSelection(bool held) { selectionHeld_ = held; }

    // Preset reply (codes 64..67). A number above 32 is ignored; a number
    // past the end of the list pads it, so line position = preset number.
    bool DecodePreset(const proto::FrameBuffer& rx);

  signals:
    void listChanged();
    void selectionChanged(int line);

  private:
    void padTo(int count);

    std::array<PresetRecord, kTableSize> entries_{};
    std::array<bool, kTableSize> current_{};
    std::vector<std::string> lines_;
    int selected_ = -1;
    bool selectionHeld_ = false;
};

// The reply to the read of preset n carries n in byte 1.
console::ReplyKey PresetKey(int n);

// Reads presets 0..31 one by one, each reply awaited, under one PollHold.
// After two silent replies in a row the rest are left to be read when the
// unit answers again. Returns whether every preset was read.
bool ReadPresetTable(console::ConsoleCore& core, PresetTable& table);

}  // namespace ptc::motion
