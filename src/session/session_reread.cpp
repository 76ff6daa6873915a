// Reading the unit again after its line came back.
#include "motion/preset_actions.h"
#include "motion/preset_table.h"
#include "session/session.h"
#include "tours/tour_list.h"

namespace ptc::session {

namespace {

// Presets 0..31 into the lines they already fill: unlike the connection's
// read, the list is not cleared and the operator's selection stays.
void RereadPresets(console::ConsoleCore& core, motion::PresetTable& presets) {
    presets.HoldSelection(true);
    int silentInARow = 0;
    for (int n = 0; n < motion::kPresetCount && !core.closing(); ++n) {
        const std::vector<std::uint8_t> request{motion::kReadPreset, static_cast<std::uint8_t>(n)};
        if (silentInARow >= 2) {  // gone again: the rest is read once it answers
            core.DeferRead(request, motion::PresetKey(n));
            continue;
        }
        core.SendRead(request, motion::PresetKey(n));
        const bool answered = core.WaitForReply(motion::PresetKey(n)) == console::WaitEnd::Done;
        silentInARow = answered ? 0 : silentInARow + 1;
    }
    presets.HoldSelection(false);
}

// The tour the operator has selected, with its selected line kept.
void ReloadTour(console::ConsoleCore& core, tours::TourList& tours) {
    const int line = tours.selected();
    tours::LoadTour(core, tours, tours.CurTour);
    if (line >= 0 && line < static_cast<int>(tours.lines().size())) tours.Select(line);
}

}  // namespace

void Session::RereadTables() {
    console::ConsoleCore::Procedure procedure(core_);
    const console::ConnectionPhases p = phases();
    for (const auto& phase : {p.readOffsets, p.readSoftLimits}) {
        if (phase && !core_.closing()) phase();
    }
    if (!core_.closing()) RereadPresets(core_, presets_);
    if (!core_.closing()) ReloadTour(core_, tours_);
    for (const auto& phase : {p.readSetup, p.readCameraSettings, p.readCameraLines}) {
        if (phase && !core_.closing()) phase();
    }
}

}  // namespace ptc::session
