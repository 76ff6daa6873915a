/*
 * Sends one change at a time: a Send that arrives while core.SendRequest is still running only
 * raises a flag, and the running call then rebuilds and sends once more.
 */
#include "video/change_sender.h"

#include "console/console_core.h"

namespace ptc::video {

bool ChangeSender::Send(console::ConsoleCore& core, const Build& build) {
    if (busy_) {
        again_ = true;
        return true;
    }
    busy_ = true;
    bool sent = false;
    do {
        again_ = false;
        sent = core.SendRequest(build());
    } while (sent && again_);
    busy_ = false;
    return sent;
}

}  // namespace ptc::video
