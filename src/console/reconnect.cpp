#include "console/reconnect.h"

#include <algorithm>

#include "console/console_core.h"

namespace ptc::console {

Reconnect::Reconnect(ConsoleCore& core, QObject* parent) : QObject(parent), core_(core) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Reconnect::tryNow);
    connect(&core_.port(), &link::SerialPort::failed, this, &Reconnect::onPortFailed);
    connect(&core_.port(), &link::SerialPort::opened, this, &Reconnect::onOpened);
    connect(&core_, &ConsoleCore::linkIndicatorChanged, this, &Reconnect::onLink);
}

void Reconnect::Stop() {
    const bool was = watching();
    armed_ = false;
    opening_ = false;
    awaitingAnswer_ = false;
    timer_.stop();
    if (was) emit statusText({});
}

// Polls to a line that is gone would only time out: the pacing rests until
// the line is back, so an absent device costs no wake-ups.
void Reconnect::onPortFailed() {
    if (!armed_ || core_.closing()) return;
    core_.StopPacing();
    opening_ = false;
    awaitingAnswer_ = false;
    device_ = core_.port().description();
    emit statusText(QStringLiteral("Reconnecting to %1\u2026").arg(device_));
    scheduleTry(core_.port().present() ? backoffMs_ : kPresenceCheckMs);
}

void Reconnect::scheduleTry(int ms) {
    timer_.start(ms);
}

void Reconnect::tryNow() {
    if (!armed_ || core_.closing()) return;
    if (core_.port().isOpen()) {  // Start got there first
        Stop();
        return;
    }
    // An absent device is waited for at a steady pace; its return starts the backoff afresh.
    if (!core_.port().present()) {
        backoffMs_ = kFirstBackoffMs;
        scheduleTry(kPresenceCheckMs);
        return;
    }
    opening_ = true;
    core_.port().openAsync();
}

void Reconnect::onOpened(bool ok) {
    if (!opening_) return;
    opening_ = false;
    if (!armed_ || core_.closing()) {
        if (ok) core_.port().close();
        return;
    }
    if (!ok) {
        backoffMs_ = std::min(backoffMs_ * 2, kMaxBackoffMs);
        scheduleTry(backoffMs_);
        return;
    }
    // Polling resumes at once; the unit's first verified answer completes the return.
    awaitingAnswer_ = true;
    core_.SendPoll();
    core_.StartPacing();
}

void Reconnect::onLink(bool good) {
    if (!good || !awaitingAnswer_) return;
    awaitingAnswer_ = false;
    // A server that accepts and then drops the line does not reset the backoff:
    // only a unit that answers does.
    backoffMs_ = kFirstBackoffMs;
    emit statusText({});
    emit reconnected();
    // Not from inside the receive handler: the reread waits for replies itself.
    if (reread_)
        QTimer::singleShot(0, this, [this] {
            if (!core_.closing() && core_.port().isOpen()) reread_();
        });
}

}  // namespace ptc::console
