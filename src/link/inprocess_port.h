// A port wired to a peer in the same process (the simulated unit). Both
// directions are paced at the line's real rate: 10 bit times per byte.
// Bytes sent back to back travel as one burst that arrives when its last
// byte would, like a receive FIFO: frame timing stays honest and an idle
// console is not woken for every byte.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QTimer>
#include <deque>

#include "link/serial_port.h"

namespace ptc::link {

class InProcessPort final : public SerialPort {
    Q_OBJECT
  public:
    explicit InProcessPort(QObject* parent = nullptr);

    int open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void writeByte(int value) override;
    QString description() const override { return QStringLiteral("sim"); }

    // Time one byte occupies the line at the configured speed.
    qint64 byteTimeNs() const;

  signals:
    // Bytes that have crossed the line towards the peer.
    void toPeer(const QByteArray& bytes);

  public slots:
    // Bytes the peer starts sending now.
    void fromPeer(const QByteArray& bytes);

  private:
    struct Burst {
        qint64 arrivalNs = 0;  // when its last byte has crossed the line
        QByteArray bytes;
    };
    struct Direction {
        std::deque<Burst> inFlight;
        qint64 lineFreeAtNs = 0;
    };
    void enqueue(Direction& dir, const char* data, qsizetype size);
    QByteArray takeArrived(Direction& dir, qint64 now);
    void deliver();
    void scheduleNext();

    bool open_ = false;
    QElapsedTimer clock_;
    QTimer timer_;
    Direction out_;  // console -> peer
    Direction in_;   // peer -> console
};

}  // namespace ptc::link
