#include "console/console_core.h"

#include <QCoreApplication>
#include <algorithm>

#include "protocol/bits.h"
#include "protocol/encoder.h"
#include "protocol/parser.h"

namespace ptc::console {

using proto::ClearBit;
using proto::SetBit;

namespace {
// Jobs that fail this often, each time the unit came back, are given up.
constexpr int kMaxJobFailures = 5;
// Silent answers in a row after which a round of rereads stops.
constexpr int kSilentRepliesToStop = 2;
}  // namespace

// A wait for one reply, registered while it lasts so the receiver can end it.
struct ConsoleCore::ReplyWait {
    ReplyKey key;
    bool answered = false;
};

ConsoleCore::ConsoleCore(link::SerialPort& port, QObject* parent) : QObject(parent), port_(port) {
    clock_.start();
    timer1_.setInterval(kConnectTimeoutMs);
    timer2_.setInterval(kPacingMs);
    timer2_.setTimerType(Qt::PreciseTimer);
    timer4_.setInterval(kReplyTimeoutMs);
    connect(&timer1_, &QTimer::timeout, this, [this] { s_.ConnectTimedOut = true; });
    connect(&timer2_, &QTimer::timeout, this, &ConsoleCore::onPacingTick);
    connect(&timer4_, &QTimer::timeout, this, &ConsoleCore::onReplyTimeout);
    connect(&port_, &link::SerialPort::bytesArrived, this, &ConsoleCore::ReceiveFrame);
    connect(&port_, &link::SerialPort::failed, this, &ConsoleCore::onPortFailed);
}

ConsoleCore::~ConsoleCore() = default;

void ConsoleCore::StartPacing() {
    if (!timer2_.isActive()) timer2_.start();
}

void ConsoleCore::StopPacing() {
    timer2_.stop();
    pacingStoppedAt_ = now();
}

void ConsoleCore::onPacingTick() {
    ++ticks_;
    expireReads();
    if (closing_) {
        SendPoll();  // Exit: the stop bit goes out whatever holds the line
    } else if (s_.PollHold || sendersWaiting_ > 0) {
        // A sender whose PollHold another handler cleared still gets the line.
        s_.SlotGranted = true;
        grantOpen_ = true;
    } else {
        SendPoll();
    }
}

void ConsoleCore::onReplyTimeout() {
    s_.LinkDown = true;
    timer4_.stop();
    setLink(false);
    expireReads();
}

void ConsoleCore::onPortFailed() {
    s_.LinkDown = true;
    timer4_.stop();
    setLink(false);
}

void ConsoleCore::setLink(bool good) {
    if (good == linkGood_) return;
    linkGood_ = good;
    emit linkIndicatorChanged(good);
}

void ConsoleCore::writeFrame(std::uint8_t address, const std::vector<std::uint8_t>& body,
                             bool poll) {
    const auto frame = proto::EncodeRequest(
        address, body, poll ? proto::SenderStyle::Poll : proto::SenderStyle::OneShot);
    for (std::uint8_t b : frame.wire) port_.writeByte(b);
    port_.flushWrites();
    emit txFrameText(QString::fromLatin1(frame.analyzerText.data(),
                                         static_cast<qsizetype>(frame.analyzerText.size())));
    if (!timer4_.isActive()) timer4_.start();
    s_.ControlByte = ClearBit(ClearBit(s_.ControlByte, kStopBit), kFaultResetBit);
}

bool ConsoleCore::SendFrame(int n) {
    s_.SlotGranted = false;
    if (n < 1 || n > static_cast<int>(proto::kLastIndex)) return false;  // caller's fault
    if (closing_) return false;
    std::uint8_t address = s_.UnitAddress;
    if (s_.AddressOverride != proto::kNoOverride) {
        address = s_.AddressOverride;
        s_.AddressOverride = proto::kNoOverride;
    }
    s_.TxBuf[static_cast<std::size_t>(n)] = proto::Calc_LRC(s_.TxBuf, n, address);
    // A handler that runs during the wait may reuse TxBuf: keep what this caller put there.
    const std::vector<std::uint8_t> body(s_.TxBuf.begin(), s_.TxBuf.begin() + n + 1);

    const quint64 calledAt = ticks_;
    ++sendersWaiting_;
    const WaitEnd end =
        wait([this, calledAt] { return grantOpen_ && ticks_ > calledAt; }, {Bound::Pacing});
    --sendersWaiting_;
    if (end != WaitEnd::Done) return false;
    grantOpen_ = false;  // one grant, one frame
    writeFrame(address, body, false);
    if (address != s_.UnitAddress) broadcastReplyDue_ = now() + timer4_.interval();
    return true;
}

void ConsoleCore::SendPoll() {
    auto& cb = s_.ControlByte;
    const PollFields& p = s_.poll;
    cb = p.panLowSpeed ? SetBit(cb, kPanLowSpeedBit) : ClearBit(cb, kPanLowSpeedBit);
    cb = p.tiltLowSpeed ? SetBit(cb, kTiltLowSpeedBit) : ClearBit(cb, kTiltLowSpeedBit);
    cb = p.jogPanDir ? SetBit(cb, kPanDirBit) : ClearBit(cb, kPanDirBit);
    cb = p.jogTiltDir ? SetBit(cb, kTiltDirBit) : ClearBit(cb, kTiltDirBit);

    auto& tx = s_.TxBuf;
    tx[0] = kPollCode;
    tx[1] = cb;
    tx[2] = p.jogPanSpeed;
    tx[3] = p.jogTiltSpeed;
    std::copy(p.lensDrive.begin(), p.lensDrive.end(), tx.begin() + 4);
    tx[8] = proto::Calc_LRC(tx, 8, s_.UnitAddress);
    writeFrame(s_.UnitAddress, std::vector<std::uint8_t>(tx.begin(), tx.begin() + 9), true);
}

bool ConsoleCore::SendRequest(std::initializer_list<std::uint8_t> codeAndPayload) {
    return SendRequest(std::vector<std::uint8_t>(codeAndPayload));
}

bool ConsoleCore::SendRequest(const std::vector<std::uint8_t>& codeAndPayload) {
    // The checksum needs the slot after the last byte.
    if (codeAndPayload.empty() || codeAndPayload.size() > proto::kLastIndex) return false;
    const int n = static_cast<int>(codeAndPayload.size());
    const bool held = s_.PollHold;
    s_.PollHold = true;
    std::copy_n(codeAndPayload.begin(), n, s_.TxBuf.begin());
    const bool sent = SendFrame(n);
    s_.PollHold = held;
    return sent;
}

bool ConsoleCore::SendRead(const std::vector<std::uint8_t>& request, const ReplyKey& key) {
    if (!SendRequest(request)) {
        if (!closing_) DeferRead(request, key);
        return false;
    }
    reads_.Sent(request, key, now() + timer4_.interval());
    return true;
}

bool ConsoleCore::SendRead(const std::vector<std::uint8_t>& request) {
    return !request.empty() && SendRead(request, ReplyKey::Code(request[0]));
}

void ConsoleCore::DeferRead(const std::vector<std::uint8_t>& request, const ReplyKey& key) {
    reads_.Defer(request, key);
    emit readStale(key);
}

void ConsoleCore::ForgetReads() {
    reads_.Clear();
    jobs_.clear();
}

void ConsoleCore::expireReads() {
    for (const ReplyKey& key : reads_.Expire(now())) emit readStale(key);
}

void ConsoleCore::ReceiveFrame() {
    s_.ReplySeen = true;
    proto::RxResult r = proto::ParseReply(port_, s_.RxBuf, s_.UnitAddress);
    if (r.status == proto::RxStatus::BadChecksum && answersBroadcast(r)) {
        r.status = proto::RxStatus::Verified;
        broadcastReplyDue_ = -1;  // one reply per broadcast frame
    }
    if (r.bytesWereWaiting) timer4_.stop();
    if (r.identity && *r.identity < 100) {
        // Every reply carries it: the text is made again only when it changes.
        if (captionIdentity_ != *r.identity) {
            captionIdentity_ = *r.identity;
            identityText_ = QStringLiteral("Currently Receiving ID Of %1").arg(*r.identity);
        }
        emit identityCaption(identityText_);
    }
    if (r.analyzerText) {
        emit rxFrameText(QString::fromLatin1(r.analyzerText->data(),
                                             static_cast<qsizetype>(r.analyzerText->size())));
    }
    if (r.status == proto::RxStatus::BadChecksum) s_.LinkDown = true;
    if (!r.verified()) {
        setLink(false);
        return;
    }
    s_.LinkDown = false;
    setLink(true);
    s_.LastResponse = s_.RxBuf[0];
    s_.RxLength = r.length;
    noteReply();
    if (const Decoder& decode = decoders_[s_.RxBuf[0]]) decode();
    for (const auto& step : postFrameSteps_) step();
    scheduleRefresh();
}

// A reply that fails against UnitAddress may be the answer to a broadcast
// frame, whatever ID the console addresses.
bool ConsoleCore::answersBroadcast(const proto::RxResult& r) const {
    return broadcastReplyDue_ >= 0 && now() <= broadcastReplyDue_ &&
           proto::Check_LRC(s_.RxBuf, r.length - 2, 0);
}

// Ends the waits this reply answers and settles the read it answers.
void ConsoleCore::noteReply() {
    for (ReplyWait* w : replyWaits_) {
        if (w->key.Matches(s_.RxBuf)) w->answered = true;
    }
    if (const auto key = reads_.Answered(s_.RxBuf)) emit readCurrent(*key);
}

bool ConsoleCore::boundRunOut(const WaitLimit& limit, qint64 start) const {
    const qint64 span = timer4_.interval();
    // A running reply time-out is let fire first, so the link shows bad before
    // the wait ends; Exit does not wait for it (it may be a homing's 20 s).
    if (limit.deadline >= 0 && now() > limit.deadline &&
        (limit.duringExit || !timer4_.isActive() || now() > limit.deadline + span)) {
        return true;
    }
    switch (limit.bound) {
        case Bound::None:
            return false;
        case Bound::Pacing:
            return !timer2_.isActive() && now() - std::max(start, pacingStoppedAt_) > span;
    }
    return false;
}

WaitEnd ConsoleCore::wait(const std::function<bool()>& done, const WaitLimit& limit) {
    const qint64 start = now();
    // Wakes the loop so the bound is checked even when nothing else happens.
    QTimer watchdog;
    watchdog.start(20);
    while (!done()) {
        if (closing_ && !limit.duringExit) return WaitEnd::Aborted;
        if (boundRunOut(limit, start)) return WaitEnd::Silent;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return WaitEnd::Done;
}

WaitEnd ConsoleCore::WaitUntil(const std::function<bool()>& done, Bound bound) {
    return wait(done, {bound});
}

WaitEnd ConsoleCore::waitForReply(const ReplyKey& key, qint64 deadline, bool duringExit) {
    ReplyWait w{key};
    replyWaits_.push_back(&w);
    const WaitEnd end = wait([&w] { return w.answered; }, {Bound::None, deadline, duringExit});
    std::erase(replyWaits_, &w);
    if (end == WaitEnd::Silent) {
        reads_.Missed(key);
        if (reads_.IsStale(key)) emit readStale(key);
    }
    return end;
}

WaitEnd ConsoleCore::WaitForReply(const ReplyKey& key) {
    return waitForReply(key, now() + timer4_.interval(), false);
}

WaitEnd ConsoleCore::WaitForTick() {
    const quint64 calledAt = ticks_;
    return wait([this, calledAt] { return ticks_ > calledAt; }, {Bound::Pacing});
}

ConsoleCore::Procedure::Procedure(ConsoleCore& core) : core_(core) {
    ++core_.procedures_;
}

ConsoleCore::Procedure::~Procedure() {
    --core_.procedures_;
    core_.scheduleRefresh();
}

void ConsoleCore::AddRefreshJob(const QString& name, std::function<bool()> job) {
    std::erase_if(jobs_, [&name](const RefreshJob& j) { return j.name == name; });
    jobs_.push_back({name, std::move(job)});
}

bool ConsoleCore::hasRefreshJob(const QString& name) const {
    return std::any_of(jobs_.begin(), jobs_.end(),
                       [&name](const RefreshJob& j) { return j.name == name; });
}

// Once the unit answers and nothing else holds the line, what it left
// unanswered is asked again, from the event loop.
void ConsoleCore::scheduleRefresh() {
    if (closing_ || refreshQueued_ || busy() || !linkGood_) return;
    if (!reads_.hasRetryable() && jobs_.empty()) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, &ConsoleCore::runRefresh);
}

void ConsoleCore::runRefresh() {
    refreshQueued_ = false;
    if (closing_ || busy() || !port_.isOpen() || !timer2_.isActive()) return;
    Procedure procedure(*this);
    emit refreshStarted();
    if (retryStaleReads()) runJobs();
    emit refreshFinished();
}

// Returns false when the unit fell silent again (or Exit came). A round only
// starts after the unit answered, so a read that goes unanswered in it counts
// against that read: one the unit never answers is not asked for ever.
bool ConsoleCore::retryStaleReads() {
    const bool held = s_.PollHold;
    s_.PollHold = true;
    std::vector<ReplyKey> missed;
    int silentInARow = 0;
    for (const TrackedRead& r : reads_.Retryable()) {
        if (silentInARow >= kSilentRepliesToStop || !SendRead(r.request, r.key)) break;
        const WaitEnd end = WaitForReply(r.key);
        if (end == WaitEnd::Aborted) break;
        if (end == WaitEnd::Done) {
            silentInARow = 0;
        } else {
            missed.push_back(r.key);
            ++silentInARow;
        }
    }
    reads_.CountMisses(missed);
    s_.PollHold = held;
    return !closing_ && silentInARow < kSilentRepliesToStop;
}

void ConsoleCore::runJobs() {
    while (!jobs_.empty() && !closing_) {
        RefreshJob job = jobs_.front();
        jobs_.erase(jobs_.begin());
        if (job.run()) continue;
        // A failed job may have put itself back; either way it keeps its count,
        // and one that keeps failing each time the unit comes back is given up.
        const int failures = job.failures + 1;
        const auto again = std::find_if(jobs_.begin(), jobs_.end(),
                                        [&job](const RefreshJob& j) { return j.name == job.name; });
        if (again != jobs_.end()) {
            if (failures >= kMaxJobFailures) {
                jobs_.erase(again);
            } else {
                again->failures = failures;
            }
        } else if (failures < kMaxJobFailures) {
            job.failures = failures;
            jobs_.insert(jobs_.begin(), std::move(job));
        }
        break;
    }
}

void ConsoleCore::SetDecoder(std::uint8_t code, Decoder decoder) {
    decoders_[code] = std::move(decoder);
}

void ConsoleCore::AddPostFrameStep(std::function<void()> step) {
    postFrameSteps_.push_back(std::move(step));
}

void ConsoleCore::Exit() {
    if (closing_) return;
    closing_ = true;  // waits below this one end; ticks now poll whatever holds the line
    if (port_.isOpen()) {
        s_.ControlByte = SetBit(s_.ControlByte, kStopBit);
        if (!s_.LinkDown && timer2_.isActive()) {
            // Bounded by one reply time-out, however long the procedures' own time-out is.
            const qint64 deadline = now() + kPacingMs + kReplyTimeoutMs;
            const bool carried = wait([this] { return !proto::BitIsSet(s_.ControlByte, kStopBit); },
                                      {Bound::Pacing, deadline, true}) == WaitEnd::Done;
            // The reply that ends the wait answers the poll that carried the stop bit.
            if (carried) waitForReply(ReplyKey::Code(kPollCode), now() + kReplyTimeoutMs, true);
        }
        port_.close();
    }
    timer1_.stop();
    timer2_.stop();
    timer4_.stop();
}

}  // namespace ptc::console
