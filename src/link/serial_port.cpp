#include "link/serial_port.h"

#include <algorithm>

#include "protocol/frame.h"

namespace ptc::link {

SerialPort::SerialPort(QObject* parent) : QObject(parent) {
    quietTimer_.setSingleShot(true);
    connect(&quietTimer_, &QTimer::timeout, this, [this] {
        if (BytesWaiting() > 0) emit bytesArrived();
    });
}

SerialPort::~SerialPort() = default;

int SerialPort::quietGapMs() const {
    // Several byte times, never less than a USB adapter's latency.
    const int byteTimesMs = 40000 / std::max(settings_.baudRate, 1);
    return std::max(20, byteTimesMs);
}

int SerialPort::BytesWaiting() {
    return static_cast<int>(rx_.size() - readPos_);
}

std::uint8_t SerialPort::ReadByte() {
    if (readPos_ >= rx_.size()) return 0;
    const std::uint8_t b = rx_[readPos_++];
    if (readPos_ == rx_.size()) clearIncoming();
    return b;
}

void SerialPort::DiscardInput() {
    clearIncoming();
}

void SerialPort::clearIncoming() {
    rx_.clear();
    readPos_ = 0;
}

bool SerialPort::hasEndByte() const {
    return std::find(rx_.begin() + static_cast<std::ptrdiff_t>(readPos_), rx_.end(), proto::ETX) !=
           rx_.end();
}

void SerialPort::appendIncoming(const char* data, qsizetype size) {
    if (size <= 0) return;
    if (readPos_ > 4096) {  // keep the buffer from creeping forward forever
        rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(readPos_));
        readPos_ = 0;
    }
    rx_.insert(rx_.end(), reinterpret_cast<const std::uint8_t*>(data),
               reinterpret_cast<const std::uint8_t*>(data) + size);
    raise();
}

void SerialPort::raise() {
    // One event per complete reply; several replies in one chunk give several events.
    while (hasEndByte()) {
        const int before = BytesWaiting();
        quietTimer_.stop();
        emit bytesArrived();
        if (BytesWaiting() >= before) break;  // nobody reads: don't spin
    }
    if (BytesWaiting() > 0) {
        quietTimer_.start(quietGapMs());
    } else {
        quietTimer_.stop();
    }
}

void SerialPort::failOnce(const QString& reason) {
    if (failureReported_) return;
    failureReported_ = true;
    setLastError(reason);
    close();
    emit failed(reason);
}

}  // namespace ptc::link
