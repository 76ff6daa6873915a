// The homing cycle and the initial encoder alignment: the unit searches its
// index marks and stops answering meanwhile, so the request is sent with a
// long reply time-out after the operator has confirmed a checklist.
#pragma once

#include <functional>

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::setup {

class SetupState;

struct Checklist {
    const char* title;
    const char* text;
};
inline constexpr Checklist kHomingChecklist{
    "Critical Homing Cycle Checklist",
    "To Prevent Potential Damage To The Unit Confirm Normal/Reverse And Con Rotation Are Correct "
    "And That Hard Limits Are Properly Set Before Performing This Alignment! If You Are Not Sure "
    "Cancel This Procedure! Host Will Lose Communications During This Alignment!"};
inline constexpr Checklist kAlignmentChecklist{
    "Critical Initial Alignment Checklist",
    "To Prevent Potential Damage To The Unit Confirm Pan & Tilt Is At 0/0 Position, "
    "Normal/Reverse And Con Rotation Are Correct, And Hard Limits Are Properly Set Before "
    "Performing This Alignment! If You Are Not Sure Cancel This Procedure Now! Host Will Lose "
    "Communications During This Alignment!"};

// The reply time-out while the unit is busy, and what it is set to afterwards.
inline constexpr int kBusyReplyTimeoutMs = 20000;
inline constexpr int kAfterHomingMs = 250;
inline constexpr int kAfterAlignmentMs = 1000;

enum class ProcedureEnd {
    Cancelled,  // the checklist was answered Cancel: nothing sent
    Answered,   // the unit's reply came
    Silent,     // no reply within the long time-out
    NotSent,    // the line could not be had (not connected)
    Aborted,    // Exit
    Busy,       // the other procedure is under way: nothing asked, nothing sent
};

// Answers the checklist: true for OK.
using Confirm = std::function<bool(const Checklist&)>;

// EncHomeBut: checklist, "Looking..." under the button, 158 with the long
// time-out, then the wait for its reply (bounded by that time-out). The
// reply time-out is 250 ms afterwards, however the wait ended.
ProcedureEnd HomingCycle(console::ConsoleCore& core, SetupState& s, const Confirm& confirm,
                         int busyTimeoutMs = kBusyReplyTimeoutMs);
// InitEncBut: the same with 157, and 1000 ms afterwards.
ProcedureEnd InitialAlignment(console::ConsoleCore& core, SetupState& s, const Confirm& confirm,
                              int busyTimeoutMs = kBusyReplyTimeoutMs);

}  // namespace ptc::setup
