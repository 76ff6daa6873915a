// Serves the simulated unit as a raw TCP serial device server on loopback.
#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace ptc::sim {
class SimHost;
}

namespace ptc::simserve {

class TcpServer : public QObject {
    Q_OBJECT
  public:
    explicit TcpServer(sim::SimHost& host, QObject* parent = nullptr);

    // Port 0 picks a free port.
    bool listen(quint16 port, QString* error);
    quint16 port() const { return server_.serverPort(); }

  private:
    void onNewConnection();

    sim::SimHost& host_;
    QTcpServer server_;
    QPointer<QTcpSocket> client_;  // one line, one client: a newcomer replaces the old one
};

}  // namespace ptc::simserve
