/*
 * Holds at most one open port and one port being opened asynchronously. Each is built by
 * CreatePort from the PortMap's target for the chosen COM number and is given this object's line
 * settings. An adopted port's bytesArrived and failed signals are re-emitted as this object's own,
 * and reads, writes and flushes are passed to it. Replaced ports are closed, disconnected and
 * deleted later rather than at once.
 */
#include "link/mapped_port.h"

namespace ptc::link {

MappedPort::MappedPort(const PortMap& map, SimPortFactory simFactory, QObject* parent)
    : SerialPort(parent), map_(map), simFactory_(std::move(simFactory)) {}

MappedPort::~MappedPort() = default;

void MappedPort::setSpeed(int baudRate) {
    LineSettings s = lineSettings();
    s.baudRate = baudRate;
    setLineSettings(s);
}

// A failed open leaves the line that was open as it was; only the same
// target is let go first, since a device cannot be opened twice.
int MappedPort::open() {
    // Any asynchronous open still under way is abandoned first, so only one attempt holds the
    // target.
    dropPending();
    const PortTarget target = map_.target(portNumber_);
    if (current_ && target.text() == currentTarget_) close();
    std::unique_ptr<SerialPort> candidate = CreatePort(target, simFactory_);
    if (!candidate) {
        setLastError(QStringLiteral("COM%1 (%2) has no port behind it.")
                         .arg(portNumber_)
                         .arg(target.text()));
        return 0;
    }
    candidate->setLineSettings(lineSettings());
    // The candidate's error text is copied whether or not the open succeeds, so lastError()
    // describes this attempt. On failure the candidate is destroyed on return and the old port
    // stays in use.
    const int result = candidate->open();
    setLastError(candidate->lastError());
    if (result <= 0) return result;
    adopt(std::move(candidate), target.text());
    return result;
}

void MappedPort::adopt(std::unique_ptr<SerialPort> port, const QString& target) {
    // Closes whatever port was open before, so a successful open of a different target replaces
    // it.
    close();
    current_ = std::move(port);
    currentTarget_ = target;
    connect(current_.get(), &SerialPort::bytesArrived, this, &SerialPort::bytesArrived);
    connect(current_.get(), &SerialPort::failed, this, &SerialPort::failed);
}

void MappedPort::openAsync() {
    dropPending();
    const PortTarget target = map_.target(portNumber_);
    if (current_ && target.text() == currentTarget_) close();
    pending_ = CreatePort(target, simFactory_);
    if (!pending_) {
        setLastError(QStringLiteral("COM%1 (%2) has no port behind it.")
                         .arg(portNumber_)
                         .arg(target.text()));
        // Queued, so opened(false) is emitted only after openAsync() has returned.
        QMetaObject::invokeMethod(
            this, [this] { emit opened(false); }, Qt::QueuedConnection);
        return;
    }
    pending_->setLineSettings(lineSettings());
    connect(pending_.get(), &SerialPort::opened, this, [this, text = target.text()](bool ok) {
        // Ownership leaves pending_ before anything else runs, so a later dropPending() finds
        // nothing to cancel.
        std::unique_ptr<SerialPort> port = std::move(pending_);
        setLastError(port->lastError());
        port->disconnect(this);
        if (ok) {
            adopt(std::move(port), text);
        } else {
            port.release()->deleteLater();  // we are inside its signal
        }
        emit opened(ok);
    });
    pending_->openAsync();
}

void MappedPort::dropPending() {
    if (!pending_) return;
    pending_->disconnect(this);
    pending_->close();
    pending_.release()->deleteLater();
}

bool MappedPort::present() const {
    return TargetPresent(map_.target(portNumber_));
}

void MappedPort::close() {
    if (!current_) return;
    current_->close();
    current_->disconnect(this);
    // Deleted later: close() may run inside one of the port's own signals.
    current_.release()->deleteLater();
}

bool MappedPort::isOpen() const {
    return current_ && current_->isOpen();
}

void MappedPort::writeByte(int value) {
    if (current_) current_->writeByte(value);
}

void MappedPort::flushWrites() {
    if (current_) current_->flushWrites();
}

QString MappedPort::description() const {
    // Until an open succeeds, this is the text of the target the COM number maps to now.
    return current_ ? current_->description() : map_.target(portNumber_).text();
}

int MappedPort::BytesWaiting() {
    // Reads use the adopted port's own buffer; with no port nothing is waiting, and ReadByte()
    // returns 0.
    return current_ ? current_->BytesWaiting() : 0;
}

std::uint8_t MappedPort::ReadByte() {
    return current_ ? current_->ReadByte() : 0;
}

void MappedPort::DiscardInput() {
    if (current_) current_->DiscardInput();
}

}  // namespace ptc::link
