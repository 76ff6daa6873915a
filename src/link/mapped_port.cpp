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

int MappedPort::open() {
    close();
    const PortTarget target = map_.target(portNumber_);
    current_ = CreatePort(target, simFactory_);
    if (!current_) {
        setLastError(QStringLiteral("COM%1 (%2) has no port behind it.")
                         .arg(portNumber_)
                         .arg(target.text()));
        return 0;
    }
    current_->setLineSettings(lineSettings());
    connect(current_.get(), &SerialPort::bytesArrived, this, &SerialPort::bytesArrived);
    connect(current_.get(), &SerialPort::failed, this, &SerialPort::failed);
    const int result = current_->open();
    setLastError(current_->lastError());
    return result;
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
    return current_ ? current_->description() : map_.target(portNumber_).text();
}

int MappedPort::BytesWaiting() {
    return current_ ? current_->BytesWaiting() : 0;
}

std::uint8_t MappedPort::ReadByte() {
    return current_ ? current_->ReadByte() : 0;
}

void MappedPort::DiscardInput() {
    if (current_) current_->DiscardInput();
}

}  // namespace ptc::link
