// What the buttons and lists of the "Tours" page send.
#pragma once

#include <cstdint>

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::tours {

class TourList;

// Option1(0..2)
enum class EditMode { Append, Insert, Replace };

// The entry being added: ScriptPreList line, CamSel index, WaitScroll value.
struct NewEntry {
    int preset = 0;
    int camSel = 0;
    int dwell = 1;
};

enum class EditResult {
    Sent,
    NeedsPosition,  // insert or replace with no tour line selected: nothing sent
    Invalid,        // the bytes cannot hold the entry: nothing sent
    NotSent,        // the line could not be had (no pacing, Exit)
};

inline constexpr const char* kInsertTitle = "Could Not Insert Into Tour";
inline constexpr const char* kInsertText = "You must select a position in the tour list to insert.";
inline constexpr const char* kReplaceTitle = "Could Not Replace In The Tour";
inline constexpr const char* kReplaceText =
    "You must select a position in the tour list to replace.";
inline constexpr const char* kEmptyTitle = "Execute Tour";
inline constexpr const char* kEmptyText = "The tour is empty.";

// ScriptPreList_DblClick. Append and replace are finished by their reply;
// insert waits for its reply and reads the tour again.
EditResult AddEntry(console::ConsoleCore& core, TourList& list, EditMode mode,
                    const NewEntry& entry);
// ScriptList_DblClick: the selected entry goes, then the tour is read again.
// Nothing is sent without a selected line.
bool DeleteEntry(console::ConsoleCore& core, TourList& list);
// ClearScriptBut, Command3, ExecScriptBut: one request each, finished by its reply.
bool ClearTour(console::ConsoleCore& core, const TourList& list);
bool RequestTourCount(console::ConsoleCore& core, const TourList& list);
bool ExecuteTour(console::ConsoleCore& core, const TourList& list);

}  // namespace ptc::tours
