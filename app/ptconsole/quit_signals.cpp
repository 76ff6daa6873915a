/*
 * A signal handler writes one byte into one end of a socket pair, and a QSocketNotifier on the
 * other end wakes the event loop, which drains that byte and runs the callback there, outside
 * signal context. The descriptor pair is file-scope and shared by any instance. The destructor
 * puts default handlers back before closing the descriptors, so a later signal does not write to a
 * closed descriptor.
 */
#include "quit_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace {

int gSignalFds[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gSignalFds[0], &byte, 1);
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    // If the pair cannot be made, no notifier or handlers are installed and the three signals keep
    // their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalFds) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(gSignalFds[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(gSignalFds[1], &byte, 1);
        if (onSignal_) onSignal_();
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

QuitSignals::~QuitSignals() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
    notifier_.reset();
    for (int& fd : gSignalFds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}
