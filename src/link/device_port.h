// A serial device (USB adapter, on-board UART, pseudo-terminal) through Qt SerialPort.
#pragma once

#include <QSerialPort>

#include "link/serial_port.h"

namespace ptc::link {

class DevicePort final : public SerialPort {
    Q_OBJECT
  public:
    explicit DevicePort(QString devicePath, QObject* parent = nullptr);
    ~DevicePort() override;

    int open() override;
    void close() override;
    bool isOpen() const override;
    void writeByte(int value) override;
    void flushWrites() override;  // bytes leave here; writeByte only queues
    QString description() const override { return path_; }
    bool present() const override;

  private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);

    QString path_;
    QSerialPort port_;
    QByteArray pending_;  // queued bytes of the frame being written
};

// Why an open failed, in words an operator can act on.
QString ExplainOpenError(QSerialPort::SerialPortError error, const QString& path,
                         const QString& systemText);

}  // namespace ptc::link
