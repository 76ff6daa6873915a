#include "link/device_port.h"

#include <unistd.h>

#include <QFileInfo>

#include <utility>

namespace ptc::link {

DevicePort::DevicePort(QString devicePath, QObject* parent)
    : SerialPort(parent), path_(std::move(devicePath)) {
    connect(&port_, &QSerialPort::readyRead, this, &DevicePort::onReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &DevicePort::onError);
}

DevicePort::~DevicePort() {
    port_.close();
}

int DevicePort::open() {
    if (port_.isOpen()) port_.close();
    resetFailure();
    clearIncoming();
    port_.setPortName(path_);
    port_.setBaudRate(lineSettings().baudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!port_.open(QIODevice::ReadWrite)) {
        setLastError(ExplainOpenError(port_.error(), path_, port_.errorString()));
        return 0;
    }
    setLastError({});
    return 1;
}

void DevicePort::close() {
    pending_.clear();
    if (port_.isOpen()) port_.close();
}

// The path as given, so a /dev/serial/by-id link finds the adapter wherever
// it comes back.
bool DevicePort::present() const {
    return QFileInfo::exists(path_);
}

bool DevicePort::isOpen() const {
    return port_.isOpen();
}

void DevicePort::writeByte(int value) {
    if (!port_.isOpen()) return;
    pending_.append(static_cast<char>(value & 0xFF));
}

void DevicePort::flushWrites() {
    if (pending_.isEmpty()) return;
    const QByteArray bytes = std::exchange(pending_, {});
    if (!port_.isOpen()) return;
    // Straight to the descriptor when Qt holds nothing queued: a frame fits the
    // driver's buffer, and the event loop is spared a write-ready turn.
    qsizetype done = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t n = ::write(static_cast<int>(port_.handle()), bytes.constData(),
                                  static_cast<size_t>(bytes.size()));
        done = n > 0 ? n : 0;
    }
    if (done < bytes.size()) port_.write(bytes.constData() + done, bytes.size() - done);
}

void DevicePort::onReadyRead() {
    const QByteArray data = port_.readAll();
    appendIncoming(data.constData(), data.size());
}

void DevicePort::onError(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::NoError:
        case QSerialPort::TimeoutError:
        case QSerialPort::OpenError:
        case QSerialPort::DeviceNotFoundError:
        case QSerialPort::PermissionError:
            // Open failures are reported by open(); the rest are harmless.
            return;
        default:
            break;
    }
    // A vanished device makes Qt report read or resource errors in a tight
    // loop until the port is closed: close at once and say so once.
    if (!port_.isOpen()) return;
    failOnce(QStringLiteral("%1: %2").arg(path_, port_.errorString()));
}

QString ExplainOpenError(QSerialPort::SerialPortError error, const QString& path,
                         const QString& systemText) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return QStringLiteral("%1 does not exist (%2).").arg(path, systemText);
        case QSerialPort::PermissionError:
            return QStringLiteral(
                       "%1 cannot be opened: %2. It may be in use by another program, or the "
                       "user may not be in the 'dialout' group.")
                .arg(path, systemText);
        default:
            return QStringLiteral("%1 cannot be opened: %2.").arg(path, systemText);
    }
}

}  // namespace ptc::link
