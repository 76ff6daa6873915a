/*
 * Carries the console's byte stream over a raw TCP connection to a serial device server. open()
 * connects and blocks for up to kConnectTimeoutMs, while openAsync() starts the same connection
 * and returns. In the async case, the socket's connected or errorOccurred signal, or
 * asyncTimeout_, ends the attempt through finishAsync(), which emits opened(). Incoming data goes
 * whole to appendIncoming(), which splits it into replies. closing_ is true around each abort the
 * port makes itself, so a disconnected signal raised then is not reported as a failure.
 */
#include "link/tcp_port.h"

namespace ptc::link {

TcpPort::TcpPort(QString host, quint16 port, QObject* parent)
    : SerialPort(parent), host_(std::move(host)), port_(port) {
    connect(&socket_, &QTcpSocket::readyRead, this, &TcpPort::onReadyRead);
    connect(&socket_, &QTcpSocket::disconnected, this, &TcpPort::onDisconnected);
    asyncTimeout_.setSingleShot(true);
    asyncTimeout_.setInterval(kConnectTimeoutMs);
    // Fires only when neither connected nor errorOccurred ended the attempt first, since
    // finishAsync() stops this timer.
    connect(&asyncTimeout_, &QTimer::timeout, this, [this] {
        setLastError(QStringLiteral("%1 did not answer.").arg(description()));
        finishAsync(false);
    });
    // The isActive() checks confine these handlers to an openAsync() still waiting; a blocking
    // open() never starts the timer and relies on waitForConnected().
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        if (asyncTimeout_.isActive()) finishAsync(true);
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this] {
        if (!asyncTimeout_.isActive()) return;
        setLastError(
            QStringLiteral("%1 cannot be reached: %2.").arg(description(), socket_.errorString()));
        finishAsync(false);
    });
}

TcpPort::~TcpPort() {
    // Set before the abort so a disconnected signal emitted during destruction does not reach
    // failOnce().
    closing_ = true;
    socket_.abort();
}

QString TcpPort::description() const {
    return QStringLiteral("tcp:%1:%2").arg(host_).arg(port_);
}

void TcpPort::beginConnect() {
    // Drops any earlier connection, re-arms the one-shot failure report and empties the receive
    // buffer, so nothing from an old session reaches the parser.
    close();
    resetFailure();
    clearIncoming();
    socket_.connectToHost(host_, port_);
}

int TcpPort::open() {
    beginConnect();
    // The line speed is the device server's business; we only need the socket.
    if (!socket_.waitForConnected(kConnectTimeoutMs)) {
        setLastError(
            QStringLiteral("%1 cannot be reached: %2.").arg(description(), socket_.errorString()));
        // Aborts the half-open attempt so isOpen() stays false and the next open starts from
        // UnconnectedState.
        close();
        return 0;
    }
    // LowDelayOption disables Nagle's algorithm, so short frames are not held back to be
    // coalesced.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    setLastError({});
    return 1;
}

void TcpPort::openAsync() {
    beginConnect();
    asyncTimeout_.start();
}

void TcpPort::finishAsync(bool ok) {
    asyncTimeout_.stop();
    if (ok) {
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        setLastError({});
    } else {
        close();
    }
    emit opened(ok);
}

void TcpPort::close() {
    // Stopping the timer first means a close during openAsync() is followed by no opened() from
    // the timeout.
    asyncTimeout_.stop();
    closing_ = true;
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
    closing_ = false;
}

bool TcpPort::isOpen() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

void TcpPort::writeByte(int value) {
    if (!isOpen()) return;
    // Only the low 8 bits are sent: 0x1FF goes out as 0xFF.
    const char c = static_cast<char>(value & 0xFF);
    socket_.write(&c, 1);
}

void TcpPort::flushWrites() {
    if (isOpen()) socket_.flush();
}

void TcpPort::onReadyRead() {
    const QByteArray data = socket_.readAll();
    appendIncoming(data.constData(), data.size());
}

void TcpPort::onDisconnected() {
    // Disconnects during close() or destruction are the port's own; only a disconnect caused by
    // the server is reported.
    if (closing_) return;
    failOnce(QStringLiteral("%1: the device server closed the connection.").arg(description()));
}

}  // namespace ptc::link
