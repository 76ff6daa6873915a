/*
 * Holds the console's copy of the presets and the text lines that show them, with each line's
 * index equal to its preset number. DecodePreset stores a reply, marks it current, pads the list
 * up to it and updates its line; MarkStale pads the list for a read that went unanswered.
 * ReadPresetTable clears the list and requests presets 0..31 one at a time under PollHold inside a
 * Procedure. After two silences in a row it defers the rest, and it reports whether all 32 came
 * back current.
 */
#include "motion/preset_table.h"

#include <QCoreApplication>
#include <cstdio>

#include "console/console_core.h"
#include "console/format.h"
#include "motion/preset_actions.h"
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
    // Out-of-range lines, including any line on an empty list, become -1; selectionChanged is
    // emitted either way.
    selected_ = (line >= 0 && line < static_cast<int>(lines_.size())) ? line : -1;
    emit selectionChanged(selected_);
}

bool PresetTable::isCurrent(int line) const {
    // Entry 32 can be current, but allCurrent() checks only 0..31.
    return line >= 0 && line < kTableSize && current_[static_cast<std::size_t>(line)];
}

bool PresetTable::allCurrent() const {
    for (int n = 0; n < kPresetCount; ++n) {
        if (!isCurrent(n)) return false;
    }
    return true;
}

void PresetTable::ClearList() {
    lines_.clear();
    current_.fill(false);
    selected_ = -1;
    emit listChanged();
}

void PresetTable::padTo(int count) {
    while (static_cast<int>(lines_.size()) < count) {
        // Padding lines show what entries_ already holds, which ClearList() leaves untouched, so
        // they may show older values.
        const int pad = static_cast<int>(lines_.size());
        lines_.push_back(PresetLine(pad, entries_[static_cast<std::size_t>(pad)]));
    }
}

void PresetTable::MarkStale(int n) {
    if (n < 0 || n >= kTableSize) return;
    current_[static_cast<std::size_t>(n)] = false;
    padTo(n + 1);
    emit listChanged();
}

bool PresetTable::DecodePreset(const proto::FrameBuffer& rx) {
    const int n = rx[1];
    // n comes from the reply; 33 and above are rejected before indexing the 33 entries.
    if (n >= kTableSize) return false;
    PresetRecord& r = entries_[static_cast<std::size_t>(n)];
    r.PresetPan = proto::Build24(rx[4], rx[3], rx[2]);
    r.PresetTilt = proto::Build24(rx[7], rx[6], rx[5]);
    r.PresetZoom1 = rx[8];
    r.PresetFocus1 = rx[9];
    r.PresetZoom2 = rx[10];
    r.PresetFocus2 = rx[11];

    current_[static_cast<std::size_t>(n)] = true;
    padTo(n);
    const std::string line = PresetLine(n, r);
    if (n < static_cast<int>(lines_.size())) {
        lines_[static_cast<std::size_t>(n)] = line;
    } else {
        lines_.push_back(line);
    }
    emit listChanged();
    // While the selection is held, a reply updates its line without moving the selection.
    if (!selectionHeld_) Select(n);
    return true;
}

console::ReplyKey PresetKey(int n) {
    return console::ReplyKey::Code(kReadPreset).Byte1(static_cast<std::uint8_t>(n));
}

bool ReadPresetTable(console::ConsoleCore& core, PresetTable& table) {
    console::ConsoleCore::Procedure procedure(core);
    QCoreApplication::processEvents();
    table.ClearList();
    auto& s = core.state();
    // The earlier PollHold is restored afterwards rather than cleared, so a hold set by the caller
    // survives.
    const bool held = s.PollHold;
    s.PollHold = true;
    int silentInARow = 0;
    // A core that starts closing ends the loop, leaving later presets unrequested.
    for (int n = 0; n < kPresetCount && !core.closing(); ++n) {
        const std::vector<std::uint8_t> request{kReadPreset, static_cast<std::uint8_t>(n)};
        // A unit that stays silent is not made to wait for every preset.
        if (silentInARow >= 2) {
            core.DeferRead(request, PresetKey(n));
            continue;
        }
        core.SendRead(request, PresetKey(n));
        // Any answer resets the count, so only silences in a row lead to deferral.
        silentInARow =
            core.WaitForReply(PresetKey(n)) == console::WaitEnd::Done ? 0 : silentInARow + 1;
    }
    core.WaitForTick();
    s.PollHold = held;
    // The first line is selected whether or not the selection is held.
    if (!table.lines().empty()) table.Select(0);
    // A deferred or unanswered preset leaves allCurrent() false, so the result is false.
    return table.allCurrent();
}

}  // namespace ptc::motion
