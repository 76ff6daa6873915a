#include "setup/procedures.h"

#include "console/console_core.h"
#include "setup/decoders.h"
#include "setup/setup_state.h"

namespace ptc::setup {
namespace {

// Holds the polls and the long time-out for the procedure's life; both go
// back however it ends (reply, silence, Exit).
class BusyUnit {
  public:
    BusyUnit(console::ConsoleCore& core, SetupState& s, int busyMs, int afterMs)
        : core_(core), s_(s), afterMs_(afterMs), held_(core.state().PollHold) {
        s_.SetProcedureRunning(true);
        core_.SetReplyTimeout(busyMs);
        core_.state().PollHold = true;  // no polls while the unit cannot answer
    }
    ~BusyUnit() {
        core_.state().PollHold = held_;
        core_.SetReplyTimeout(afterMs_);
        s_.SetProcedureRunning(false);
    }
    BusyUnit(const BusyUnit&) = delete;
    BusyUnit& operator=(const BusyUnit&) = delete;

  private:
    console::ConsoleCore& core_;
    SetupState& s_;
    int afterMs_;
    bool held_;
};

ProcedureEnd SendAndWait(console::ConsoleCore& core, SetupState& s, std::uint8_t code, int busyMs,
                         int afterMs) {
    console::ConsoleCore::Procedure procedure(core);
    BusyUnit busy(core, s, busyMs, afterMs);
    if (!core.SendRequest({code})) return ProcedureEnd::NotSent;
    // Ends on the verified reply, or one reply time-out (busyMs) after the
    // request left, or at Exit.
    switch (core.WaitForReply(console::ReplyKey::Code(code))) {
        case console::WaitEnd::Done:
            return ProcedureEnd::Answered;
        case console::WaitEnd::Silent:
            return ProcedureEnd::Silent;
        case console::WaitEnd::Aborted:
            break;
    }
    return ProcedureEnd::Aborted;
}

}  // namespace

ProcedureEnd HomingCycle(console::ConsoleCore& core, SetupState& s, const Confirm& confirm,
                         int busyTimeoutMs) {
    if (s.procedureRunning()) return ProcedureEnd::Busy;
    if (!confirm(kHomingChecklist)) return ProcedureEnd::Cancelled;
    s.SetText(Text::PanIndex, QString::fromLatin1(kLooking));
    s.SetText(Text::TiltIndex, QString::fromLatin1(kLooking));
    return SendAndWait(core, s, 158, busyTimeoutMs, kAfterHomingMs);
}

ProcedureEnd InitialAlignment(console::ConsoleCore& core, SetupState& s, const Confirm& confirm,
                              int busyTimeoutMs) {
    if (s.procedureRunning()) return ProcedureEnd::Busy;
    if (!confirm(kAlignmentChecklist)) return ProcedureEnd::Cancelled;
    return SendAndWait(core, s, 157, busyTimeoutMs, kAfterAlignmentMs);
}

}  // namespace ptc::setup
