// A serial device server reached over raw TCP ("tcp:HOST:PORT", ser2net and alike).
#pragma once

#include <QTcpSocket>

#include "link/serial_port.h"

namespace ptc::link {

class TcpPort final : public SerialPort {
    Q_OBJECT
  public:
    TcpPort(QString host, quint16 port, QObject* parent = nullptr);
    ~TcpPort() override;

    int open() override;
    void openAsync() override;
    void close() override;
    bool isOpen() const override;
    void writeByte(int value) override;
    void flushWrites() override;
    QString description() const override;

    // How long open() waits for the server to accept.
    static constexpr int kConnectTimeoutMs = 3000;

  private:
    void onReadyRead();
    void onDisconnected();
    void beginConnect();
    void finishAsync(bool ok);

    QString host_;
    quint16 port_;
    QTcpSocket socket_;
    bool closing_ = false;  // our own close is no failure
    QTimer asyncTimeout_;   // bounds an openAsync() the network leaves unanswered
};

}  // namespace ptc::link
