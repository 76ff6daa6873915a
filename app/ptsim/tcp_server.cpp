/*
 * A loopback server with one client at a time: the newest connection becomes the client, its
 * incoming bytes go to host.receive, and host output is written to it. Because client_ is a
 * QPointer, it becomes null once a disconnected socket is deleted, and output is then dropped.
 */
#include "tcp_server.h"

#include "sim/host.h"

namespace ptc::simserve {

TcpServer::TcpServer(sim::SimHost& host, QObject* parent) : QObject(parent), host_(host) {
    connect(&server_, &QTcpServer::newConnection, this, &TcpServer::onNewConnection);
    connect(&host_, &sim::SimHost::transmit, this, [this](const QByteArray& bytes) {
        if (client_) client_->write(bytes);
    });
}

bool TcpServer::listen(quint16 port, QString* error) {
    if (server_.listen(QHostAddress::LocalHost, port)) return true;
    if (error) *error = server_.errorString();
    return false;
}

void TcpServer::onNewConnection() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Abort closes the old client at once and discards its unsent bytes.
        if (client_) client_->abort();
        client_ = socket;
        // Low delay turns off Nagle batching, so short frames go out at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket] { host_.receive(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace ptc::simserve
