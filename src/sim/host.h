// The simulated unit on an event loop: bytes in from the line, bytes out at
// the moment the unit sends them. Transports (in-process port, pseudo-terminal,
// TCP) only move bytes; all timing and faults of the unit live here.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace ptc::sim {

class Unit;
class Endpoint;

class SimHost : public QObject {
    Q_OBJECT
  public:
    explicit SimHost(QObject* parent = nullptr);
    ~SimHost() override;

    Unit& unit();
    Endpoint& endpoint();

    // Bytes from the console side, as they arrive on the line.
    void receive(const QByteArray& bytes);

    // One line of the text control (for example "fault silent on");
    // returns a short answer, or text starting with "error:".
    QString control(const QString& line);

    // The control lines, one per line, for --help.
    static QString controlHelp();

  signals:
    // Bytes the unit puts on the line, emitted when they leave the unit.
    void transmit(const QByteArray& bytes);

  private:
    qint64 now() const;
    void flushOutput();
    void scheduleOutput();

    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace ptc::sim
