/*
 * A raw pseudo-terminal pair carries the simulated unit. Bytes read from the master go to
 * host.receive, and every host transmit is written back to the master without blocking. The slave
 * end stays open for the server's whole life, and start must succeed before anything is read or
 * written.
 */
#include "pty_server.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "sim/host.h"

namespace ptc::simserve {

PtyServer::PtyServer(sim::SimHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(&host_, &sim::SimHost::transmit, this, &PtyServer::onTransmit);
}

PtyServer::~PtyServer() {
    closeMaster();
    if (slave_ >= 0) ::close(slave_);
}

bool PtyServer::start(QString* error) {
    termios raw{};
    // Raw mode turns off echo and line editing, so binary frames pass through unchanged.
    cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, nullptr, &raw, nullptr) != 0) {
        if (error) *error = QStringLiteral("openpty failed: %1").arg(std::strerror(errno));
        return false;
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    path_ = QString::fromLocal8Bit(::ptsname(master_));
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PtyServer::onReadable);
    return true;
}

void PtyServer::closeMaster() {
    // The notifier goes first, so it never watches a closed descriptor.
    notifier_.reset();
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

void PtyServer::onReadable() {
    char buf[512];
    const ssize_t n = ::read(master_, buf, sizeof buf);
    // A failed or empty read is ignored and the notifier stays on.
    if (n > 0) host_.receive(QByteArray(buf, static_cast<qsizetype>(n)));
}

void PtyServer::onTransmit(const QByteArray& bytes) {
    if (master_ < 0) return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0) return;  // nobody reading and the buffer is full: the line drops bytes
        done += n;
    }
}

}  // namespace ptc::simserve
