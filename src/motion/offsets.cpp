/*
 * Decodes offset replies, builds re-alignment requests, and runs a re-alignment as one procedure
 * on the console core: send, await, then reread what depends on the zero.
 */
#include "motion/offsets.h"

#include "console/console_core.h"
#include "console/status.h"
#include "motion/preset_table.h"
#include "motion/requests.h"
#include "protocol/bits.h"

namespace ptc::motion {

Offsets DecodeOffsets(const proto::FrameBuffer& rx) {
    // rx[1..3] hold pan and rx[4..6] tilt in hundredths; 1250 becomes 12.50 degrees.
    return {proto::Build24(rx[3], rx[2], rx[1]) / 100.0,
            proto::Build24(rx[6], rx[5], rx[4]) / 100.0};
}

bool IsOffsetCode(std::uint8_t code) {
    return code == 128 || (code >= 130 && code <= 133);
}

Request RealignRequest(Realignment kind, const Offsets& entered) {
    Request r{static_cast<std::uint8_t>(kind)};
    // AlignCenter and ZeroOffsets are the command byte alone.
    if (kind == Realignment::SetOffsets || kind == Realignment::AlignCoordinates) {
        AppendAngle(r, AxisTarget(entered.pan));
        AppendAngle(r, AxisTarget(entered.tilt));
    }
    return r;
}

bool Realign(console::ConsoleCore& core, const Request& request, PresetTable& presets,
             console::PositionState& position, const ShowBusy& showBusy) {
    // The Procedure guard spans the whole sequence, preset reread included.
    console::ConsoleCore::Procedure procedure(core);
    showBusy(true);
    const bool sent = core.SendRequest(request);
    // A failed send skips the wait, so answered stays false.
    const bool answered = sent && core.WaitForReply(console::ReplyKey::Code(request.front())) ==
                                      console::WaitEnd::Done;
    bool complete = answered;
    // Nothing is reread when the request never went out or the core is closing.
    if (sent && !core.closing()) {
        // The zero may have moved even when its reply was lost: everything
        // measured from it is read again, now or once the unit answers.
        if (!answered) RequestOffsets(core);
        for (std::uint8_t n = 0; n < 4; ++n) RequestSoftLimit(core, n);
        // The preset reread runs even after a lost reply, and its result joins the overall
        // outcome.
        complete = ReadPresetTable(core, presets) && complete;
        position.DestPending = true;
    }
    showBusy(false);
    return complete;
}

}  // namespace ptc::motion
