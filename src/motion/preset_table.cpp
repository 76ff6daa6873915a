#include "motion/preset_table.h"

#include <QCoreApplication>
#include <cstdio>

#include "console/console_core.h"
#include "console/format.h"
#include "protocol/bits.h"

namespace ptc::motion {
using console::FitRight;
using console::Fixed2;

std::string PresetLine(int number, const PresetRecord& r) {
    return FitRight(std::to_string(number), 4) + ' ' + FitRight(Fixed2(r.PresetPan / 100.0), 8) +
           ' ' + FitRight(Fixed2(r.PresetTilt / 100.0), 8) + ' ' +
           FitRight(std::to_string(r.PresetZoom1), 5) + ' ' +
           FitRight(std::to_string(r.PresetFocus1), 5) + ' ' +
           FitRight(std::to_string(r.PresetZoom2), 5) + ' ' +
           FitRight(std::to_string(r.PresetFocus2), 5);
}

void PresetTable::Select(int line) {
    selected_ = (line >= 0 && line < static_cast<int>(lines_.size())) ? line : -1;
    emit selectionChanged(selected_);
}

void PresetTable::ClearList() {
    lines_.clear();
    selected_ = -1;
    emit listChanged();
}

bool PresetTable::DecodePreset(const proto::FrameBuffer& rx) {
    const int n = rx[1];
    if (n >= kTableSize) return false;
    PresetRecord& r = entries_[static_cast<std::size_t>(n)];
    r.PresetPan = proto::Build24(rx[4], rx[3], rx[2]);
    r.PresetTilt = proto::Build24(rx[7], rx[6], rx[5]);
    r.PresetZoom1 = rx[8];
    r.PresetFocus1 = rx[9];
    r.PresetZoom2 = rx[10];
    r.PresetFocus2 = rx[11];

    while (static_cast<int>(lines_.size()) < n) {
        const int pad = static_cast<int>(lines_.size());
        lines_.push_back(PresetLine(pad, entries_[static_cast<std::size_t>(pad)]));
    }
    const std::string line = PresetLine(n, r);
    if (n < static_cast<int>(lines_.size())) {
        lines_[static_cast<std::size_t>(n)] = line;
    } else {
        lines_.push_back(line);
    }
    emit listChanged();
    Select(n);
    return true;
}

bool ReadPresetTable(console::ConsoleCore& core, PresetTable& table) {
    QCoreApplication::processEvents();
    table.ClearList();
    auto& s = core.state();
    s.PollHold = true;
    int silentInARow = 0;
    bool complete = true;
    for (int n = 0; n < kPresetCount && complete; ++n) {
        core.SendRequest({64, static_cast<std::uint8_t>(n)});
        // One lost reply costs one line; a unit that stays silent ends the reload.
        silentInARow = core.WaitForReply() == console::WaitEnd::Done ? 0 : silentInARow + 1;
        complete = silentInARow < 2;
    }
    s.SlotGranted = false;
    core.WaitUntil([&s] { return s.SlotGranted; }, console::ConsoleCore::Bound::Pacing);
    s.PollHold = false;
    if (!table.lines().empty()) table.Select(0);
    return complete;
}

}  // namespace ptc::motion
