// The serial operations the console uses, and the receive buffering shared by
// every kind of port.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "protocol/parser.h"

namespace ptc::link {

struct LineSettings {
    int baudRate = 9600;
    // 8 data bits, no parity, one stop bit, no flow control: the only format
    // the unit speaks, so it is not configurable.
};

class SerialPort : public QObject, public proto::ByteSource {
    Q_OBJECT
  public:
    explicit SerialPort(QObject* parent = nullptr);
    ~SerialPort() override;

    void setLineSettings(const LineSettings& settings) { settings_ = settings; }
    // COM1..COM8; only a port that maps numbers to devices uses it.
    virtual void setPortNumber(int /*number*/) {}
    const LineSettings& lineSettings() const { return settings_; }

    // Greater than 0 when the port is open; otherwise lastError() says why.
    virtual int open() = 0;
    // Opens without holding up the window; opened() follows from the event
    // loop. Ports that open at once just open.
    virtual void openAsync();
    // Whether what this port reaches is there to be opened: a device path
    // exists. A network peer can only be tried.
    virtual bool present() const { return true; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Queues one byte; a closed port drops it silently, as the console expects.
    virtual void writeByte(int value) = 0;
    // The frame is complete: the queued bytes go to the line now. Writers call
    // it after each frame; a port may hold bytes until then.
    virtual void flushWrites() {}

    // Human-readable name of what this port talks to ("/dev/ttyUSB0", "tcp:host:4001").
    virtual QString description() const = 0;
    QString lastError() const { return lastError_; }

    // The receive operations see one reply at a time: the bytes up to and
    // including the next end byte. Bytes after it wait for the next event, so
    // a stray tail that ends in an end byte cannot take a partial reply with it.
    int BytesWaiting() override;
    std::uint8_t ReadByte() override;
    void DiscardInput() override;

    // Bytes without an end byte are raised anyway after this much quiet: far
    // longer than the gaps between the chunks of one reply on USB adapters
    // and device servers, so only junk that never ends is flushed this way.
    static constexpr int kStrayFlushMs = 500;
    // Bytes without an end byte beyond the longest reply (every body byte
    // stuffed) are junk: raised at once, so a stream that never ends costs
    // bounded memory. Unread bytes beyond the cap are dropped, as a full
    // receive buffer drops them.
    static constexpr std::size_t kMaxPendingBytes = 4096;
    static constexpr std::size_t kMaxUnreadBytes = 65536;
    std::size_t bufferedBytes() const { return rx_.size() - readPos_; }

  signals:
    // A reply's end byte is waiting, or bytes without one have lain still for kStrayFlushMs.
    void bytesArrived();
    // The port failed while open (device gone, connection lost); it is closed now.
    void failed(const QString& reason);
    // The outcome of openAsync().
    void opened(bool ok);

  protected:
    void appendIncoming(const char* data, qsizetype size);
    void setLastError(const QString& text) { lastError_ = text; }
    void clearIncoming();
    // Closes through close() and reports once.
    void failOnce(const QString& reason);
    bool failureReported() const { return failureReported_; }
    void resetFailure() { failureReported_ = false; }

  private:
    void raise();
    bool exposeNextReply();
    void flushStray();

    LineSettings settings_;
    QString lastError_;
    std::vector<std::uint8_t> rx_;
    std::size_t readPos_ = 0;
    std::size_t visibleEnd_ = 0;  // end of what the receive operations see
    QTimer quietTimer_;
    bool failureReported_ = false;
};

}  // namespace ptc::link
