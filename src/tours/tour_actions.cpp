/*
 * Turns the Tours page's edits into unit requests. Each function takes the tour from list.CurTour
 * and, where a position is needed, the selected line, packs a new entry with PresetCameraByte and
 * DwellBlankByte, and sends it through ConsoleCore. Append, replace, clear, count and execute only
 * send, leaving their replies to TourList's decoders. Insert and delete shift the positions of
 * later entries, so they wait for the reply keyed on code and tour and then read the whole tour
 * again with LoadTour.
 */
#include "tours/tour_actions.h"

#include "console/console_core.h"
#include "tours/tour_list.h"

namespace ptc::tours {
namespace {

// Insert and delete change the positions of the entries after them, so the
// list is read again once the unit has done it (or stayed silent: the load
// then marks the tour and completes it when the unit answers).
bool EditThenReload(console::ConsoleCore& core, TourList& list,
                    std::initializer_list<std::uint8_t> request) {
    // The procedure stays in scope across both the request and the reload that follows it.
    console::ConsoleCore::Procedure procedure(core);
    const std::uint8_t code = *request.begin();
    const std::uint8_t tour = list.CurTour;
    if (!core.SendRequest(request)) return false;
    // An abort still returns true because the request already went out, but no reload follows.
    if (core.WaitForReply(console::ReplyKey::Code(code).Byte1(tour)) == console::WaitEnd::Aborted) {
        return true;
    }
    // The load's result is ignored here; a load that fails queues its own refresh job.
    LoadTour(core, list, tour);
    return true;
}

}  // namespace

EditResult AddEntry(console::ConsoleCore& core, TourList& list, EditMode mode,
                    const NewEntry& entry) {
    // Both bytes must fit before anything is sent. A preset above 63, a camSel outside 0..2 or a
    // dwell above 127 gives Invalid.
    const auto presetCamera = PresetCameraByte(entry.preset, entry.camSel);
    const auto dwellBlank = DwellBlankByte(entry.dwell, list.TourBlank);
    if (!presetCamera || !dwellBlank) return EditResult::Invalid;
    const std::uint8_t tour = list.CurTour;
    if (mode == EditMode::Append) {
        return core.SendRequest({'R', tour, *presetCamera, *dwellBlank}) ? EditResult::Sent
                                                                         : EditResult::NotSent;
    }
    // Insert and replace take the selected line as their position; with no selection nothing is
    // sent.
    if (list.selected() < 0) return EditResult::NeedsPosition;
    const auto at = static_cast<std::uint8_t>(list.selected());
    if (mode == EditMode::Replace) {
        return core.SendRequest({'U', tour, at, *presetCamera, *dwellBlank}) ? EditResult::Sent
                                                                             : EditResult::NotSent;
    }
    // Insert goes through EditThenReload because every entry after the position moves down by one.
    return EditThenReload(core, list, {'S', tour, at, *presetCamera, *dwellBlank})
               ? EditResult::Sent
               : EditResult::NotSent;
}

bool DeleteEntry(console::ConsoleCore& core, TourList& list) {
    // Without a selected line, false is returned and no request is sent.
    if (list.selected() < 0) return false;
    return EditThenReload(core, list,
                          {'T', list.CurTour, static_cast<std::uint8_t>(list.selected())});
}

// Clear, count and execute are single requests whose replies update the list through its decoders.
bool ClearTour(console::ConsoleCore& core, const TourList& list) {
    return core.SendRequest({'P', list.CurTour});
}

bool RequestTourCount(console::ConsoleCore& core, const TourList& list) {
    return core.SendRequest({'V', list.CurTour});
}

bool ExecuteTour(console::ConsoleCore& core, const TourList& list) {
    return core.SendRequest({'7', list.CurTour});
}

}  // namespace ptc::tours
