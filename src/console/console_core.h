// The console core: one line to the unit, paced at one frame per 100 ms tick,
// replies parsed and dispatched by response code, and the bounded waits that
// every procedure uses.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "console/link_state.h"
#include "link/serial_port.h"

namespace ptc::console {

enum class WaitEnd {
    Done,    // the flag changed
    Silent,  // the bound ran out: the unit stayed silent, or no pacing runs
};

class ConsoleCore : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPacingMs = 100;
    static constexpr int kConnectTimeoutMs = 2500;
    static constexpr int kReplyTimeoutMs = 250;

    explicit ConsoleCore(link::SerialPort& port, QObject* parent = nullptr);

    LinkState& state() { return s_; }
    const LinkState& state() const { return s_; }
    link::SerialPort& port() { return port_; }

    // Senders. SendFrame waits (bounded) for a pacing grant; it returns false
    // when it sent nothing (n out of range, or no pacing to grant the line).
    bool SendFrame(int n);
    void SendPoll();
    // PollHold around one request: code and payload into TxBuf, then SendFrame.
    bool SendRequest(std::initializer_list<std::uint8_t> codeAndPayload);
    bool SendRequest(const std::vector<std::uint8_t>& codeAndPayload);

    // The handler of the port's bytes-arrived event.
    void ReceiveFrame();

    // What ends a wait early. Waits for a reply end when nothing has been
    // received for a reply time-out; waits for the line end only when no
    // pacing runs that could grant it (a silent unit still gets requests);
    // None is for waits with a bound of their own (the connection time-out).
    enum class Bound { Silence, Pacing, None };
    // Waits, processing events, until done() holds or the bound runs out.
    WaitEnd WaitUntil(const std::function<bool()>& done, Bound bound = Bound::Silence);
    // ReplySeen = false, then the bounded wait for it.
    WaitEnd WaitForReply();

    // Dispatch table: the decoder runs for a verified frame with that code.
    using Decoder = std::function<void()>;
    void SetDecoder(std::uint8_t code, Decoder decoder);
    // Steps run after every verified frame, in the order added.
    void AddPostFrameStep(std::function<void()> step);

    // Timers.
    QTimer& pacingTimer() { return timer2_; }
    QTimer& connectTimer() { return timer1_; }
    QTimer& replyTimer() { return timer4_; }
    void StartPacing();
    void StopPacing();
    void SetReplyTimeout(int ms) { timer4_.setInterval(ms); }

    bool linkGood() const { return linkGood_; }
    // Marks the link picture bad (a connection attempt starts with it).
    void ShowLinkBad() { setLink(false); }

    // Exit: the stop bit reaches the unit, then the port is closed.
    void Exit();

  signals:
    void linkIndicatorChanged(bool good);
    void identityCaption(const QString& caption);  // Label25
    void txFrameText(const QString& text);         // TXData
    void rxFrameText(const QString& text);         // RXData

  private:
    void onPacingTick();
    void onReplyTimeout();
    void writeFrame(std::uint8_t address, int n, bool poll);
    void setLink(bool good);
    bool boundRunOut(Bound bound, qint64 start) const;
    qint64 now() const { return clock_.elapsed(); }

    link::SerialPort& port_;
    LinkState s_;
    QTimer timer1_;
    QTimer timer2_;
    QTimer timer4_;
    QElapsedTimer clock_;
    qint64 lastReceiveAt_ = -1;
    qint64 pacingStoppedAt_ = 0;
    bool linkGood_ = false;
    std::array<Decoder, 256> decoders_{};
    std::vector<std::function<void()>> postFrameSteps_;
};

}  // namespace ptc::console
