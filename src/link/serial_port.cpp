/*
 * Holds the receive buffer that every port kind shares: subclasses push bytes in with
 * appendIncoming(), and readers see only the bytes from readPos_ up to visibleEnd_. Bytes are
 * exposed one reply at a time, through the next proto::ETX, with one bytesArrived per reply. A
 * tail with no ETX is exposed when the quiet timer runs out or when it grows past
 * kMaxPendingBytes.
 */
#include "link/serial_port.h"

#include <algorithm>

#include "protocol/frame.h"

namespace ptc::link {

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    quietTimer_.setSingleShot(true);
    connect(&quietTimer_, &QTimer::timeout, this, &SerialPort::flushStray);
}

SerialPort::~SerialPort() = default;

int SerialPort::BytesWaiting() {
    return static_cast<int>(visibleEnd_ - readPos_);
}

std::uint8_t SerialPort::ReadByte() {
    // Returns 0 when nothing is visible, so a zero byte and no byte can be told apart only by
    // BytesWaiting().
    if (readPos_ >= visibleEnd_) return 0;
    const std::uint8_t b = rx_[readPos_++];
    if (readPos_ == rx_.size()) clearIncoming();
    return b;
}

void SerialPort::DiscardInput() {
    readPos_ = visibleEnd_;
    if (readPos_ == rx_.size()) clearIncoming();
}

void SerialPort::clearIncoming() {
    rx_.clear();
    readPos_ = 0;
    visibleEnd_ = 0;
}

// Makes the bytes up to the next end byte visible; false when none has arrived.
bool SerialPort::exposeNextReply() {
    const auto from = rx_.begin() + static_cast<std::ptrdiff_t>(readPos_);
    const auto end = std::find(from, rx_.end(), proto::ETX);
    if (end == rx_.end()) return false;
    // visibleEnd_ lands just past the end byte: with "AB", ETX, "CD" buffered from position 0, it
    // becomes 3.
    visibleEnd_ = static_cast<std::size_t>(end - rx_.begin()) + 1;
    return true;
}

void SerialPort::openAsync() {
    const bool ok = open() > 0;
    QMetaObject::invokeMethod(
        this, [this, ok] { emit opened(ok); }, Qt::QueuedConnection);
}

void SerialPort::appendIncoming(const char* data, qsizetype size) {
    if (size <= 0) return;
    // Everything buffered is thrown away when the new bytes would take it past kMaxUnreadBytes.
    if (bufferedBytes() + static_cast<std::size_t>(size) > kMaxUnreadBytes) clearIncoming();
    if (readPos_ > 4096) {  // keep the buffer from creeping forward forever
        const auto shift = static_cast<std::ptrdiff_t>(readPos_);
        rx_.erase(rx_.begin(), rx_.begin() + shift);
        readPos_ = 0;
        visibleEnd_ -= static_cast<std::size_t>(shift);
    }
    rx_.insert(rx_.end(), reinterpret_cast<const std::uint8_t*>(data),
               reinterpret_cast<const std::uint8_t*>(data) + size);
    raise();
}

void SerialPort::raise() {
    // One event per complete reply; several replies in one chunk give several events.
    while (readPos_ >= visibleEnd_ && exposeNextReply()) {
        quietTimer_.stop();
        emit bytesArrived();
        if (BytesWaiting() > 0) return;  // nobody reads (yet): don't spin
    }
    // A tail without an end byte that outgrows kMaxPendingBytes is exposed at once; a shorter one
    // waits for kStrayFlushMs of quiet.
    if (rx_.size() - visibleEnd_ > kMaxPendingBytes) {
        quietTimer_.stop();
        flushStray();
    } else if (rx_.size() > visibleEnd_) {
        quietTimer_.start(kStrayFlushMs);
    } else {
        quietTimer_.stop();
    }
}

void SerialPort::flushStray() {
    // Does nothing while the reader still has visible bytes; otherwise it exposes the whole tail,
    // partial reply included.
    if (readPos_ < visibleEnd_) return;
    visibleEnd_ = rx_.size();
    if (BytesWaiting() > 0) emit bytesArrived();
}

void SerialPort::failOnce(const QString& reason) {
    if (failureReported_) return;
    failureReported_ = true;
    setLastError(reason);
    // The port is closed before failed is emitted, so listeners already see it shut with
    // lastError() set.
    close();
    emit failed(reason);
}

}  // namespace ptc::link
