// The console core: one line to the unit, paced at one frame per 100 ms tick,
// replies parsed and dispatched by response code, the bounded waits that
// every procedure uses, and the reads of the unit's state that are asked
// again when the unit answers after a silence.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <initializer_list>
#include <vector>

#include "console/control_gate.h"
#include "console/link_state.h"
#include "console/read_tracker.h"
#include "link/serial_port.h"

namespace ptc::proto {
struct RxResult;
}

namespace ptc::console {

enum class WaitEnd {
    Done,     // the flag changed, or the awaited reply came
    Silent,   // the bound ran out: the unit stayed silent, or no pacing runs
    Aborted,  // Exit: the program is ending, nothing more goes out
};

class ConsoleCore : public QObject {
    Q_OBJECT
  public:
    static constexpr int kPacingMs = 100;
    static constexpr int kConnectTimeoutMs = 2500;
    static constexpr int kReplyTimeoutMs = 250;

    explicit ConsoleCore(link::SerialPort& port, QObject* parent = nullptr);
    ~ConsoleCore() override;

    LinkState& state() { return s_; }
    const LinkState& state() const { return s_; }
    ControlGate& gate() { return gate_; }
    link::SerialPort& port() { return port_; }

    // Senders. SendFrame waits (bounded) for a pacing grant of its own; it
    // returns false when it sent nothing (n out of range, no pacing to grant
    // the line, or Exit under way).
    bool SendFrame(int n);
    void SendPoll();
    // PollHold around one request: code and payload into TxBuf, then SendFrame.
    bool SendRequest(std::initializer_list<std::uint8_t> codeAndPayload);
    bool SendRequest(const std::vector<std::uint8_t>& codeAndPayload);

    // A read of the unit's state: sent like any request, then tracked until a
    // reply matching key comes. A read that goes unanswered is stale and is
    // asked again once the unit answers; one that cannot be sent is stale at once.
    bool SendRead(const std::vector<std::uint8_t>& request, const ReplyKey& key);
    // A read answered under its own code by a reply of which there is one kind.
    bool SendRead(const std::vector<std::uint8_t>& request);
    void DeferRead(const std::vector<std::uint8_t>& request, const ReplyKey& key);
    const ReadTracker& reads() const { return reads_; }
    // A new connection starts with nothing owed.
    void ForgetReads();

    // The handler of the port's bytes-arrived event.
    void ReceiveFrame();

    // What ends a wait early. Pacing: no pacing runs that could grant the
    // line; None: a bound of the caller's own (the connection time-out).
    // Every wait ends at Exit.
    enum class Bound { Pacing, None };
    WaitEnd WaitUntil(const std::function<bool()>& done, Bound bound);
    // The verified reply matching key, within one reply time-out from now.
    WaitEnd WaitForReply(const ReplyKey& key);
    // The next pacing tick.
    WaitEnd WaitForTick();

    // A procedure of several requests. While one runs (or a sender waits for
    // the line), stale reads are not asked again: they would interleave.
    class Procedure {
      public:
        explicit Procedure(ConsoleCore& core);
        ~Procedure();
        Procedure(const Procedure&) = delete;
        Procedure& operator=(const Procedure&) = delete;

      private:
        ConsoleCore& core_;
    };
    // Work to redo once the unit answers again (a tour that could not be read
    // whole, for example). A job returns true when done; one with the same
    // name is replaced.
    void AddRefreshJob(const QString& name, std::function<bool()> job);
    bool hasRefreshJob(const QString& name) const;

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

    // Exit: the stop bit reaches the unit if the line can carry it, then the
    // port is closed. Every wait below it on the stack ends; nothing more is sent.
    void Exit();
    bool closing() const { return closing_; }

  signals:
    void linkIndicatorChanged(bool good);
    void identityCaption(const QString& caption);  // Label25
    void txFrameText(const QString& text);         // TXData
    void rxFrameText(const QString& text);         // RXData
    // A read went unanswered (stale) or was answered (current).
    void readStale(const ptc::console::ReplyKey& key);
    void readCurrent(const ptc::console::ReplyKey& key);
    // Stale reads and jobs are being redone, as a procedure of its own.
    void refreshStarted();
    void refreshFinished();

  private:
    struct WaitLimit {
        Bound bound = Bound::None;
        qint64 deadline = -1;  // on the core's clock; -1: none
        bool duringExit = false;
    };
    struct ReplyWait;
    struct RefreshJob {
        QString name;
        std::function<bool()> run;
        int failures = 0;
    };

    WaitEnd wait(const std::function<bool()>& done, const WaitLimit& limit);
    WaitEnd waitForReply(const ReplyKey& key, qint64 deadline, bool duringExit);
    bool boundRunOut(const WaitLimit& limit, qint64 start) const;
    void onPacingTick();
    void onReplyTimeout();
    void onPortFailed();
    void writeFrame(std::uint8_t address, const std::vector<std::uint8_t>& body, bool poll);
    void setLink(bool good);
    void noteReply();
    bool answersBroadcast(const proto::RxResult& r) const;
    void expireReads();
    void scheduleRefresh();
    void runRefresh();
    bool retryStaleReads();
    void runJobs();
    bool busy() const { return procedures_ > 0 || sendersWaiting_ > 0; }
    qint64 now() const { return clock_.elapsed(); }

    link::SerialPort& port_;
    LinkState s_;
    ControlGate gate_;
    QTimer timer1_;
    QTimer timer2_;
    QTimer timer4_;
    QElapsedTimer clock_;
    qint64 pacingStoppedAt_ = 0;
    bool linkGood_ = false;
    std::array<Decoder, 256> decoders_{};
    std::vector<std::function<void()>> postFrameSteps_;

    // Grants: each tick that finds a sender waiting opens one, and one frame uses it.
    quint64 ticks_ = 0;
    bool grantOpen_ = false;
    int sendersWaiting_ = 0;

    std::vector<ReplyWait*> replyWaits_;
    ReadTracker reads_;
    std::vector<RefreshJob> jobs_;
    int procedures_ = 0;
    bool refreshQueued_ = false;

    bool closing_ = false;
    // The unit seeds a reply with the address of the request it answers, so
    // the reply to a broadcast frame is checked with seed 0 until this time.
    qint64 broadcastReplyDue_ = -1;
    int captionIdentity_ = -1;  // the identity identityText_ names
    QString identityText_;
};

}  // namespace ptc::console
