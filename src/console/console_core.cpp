#include "console/console_core.h"

#include <QCoreApplication>
#include <algorithm>
#include <span>

#include "protocol/bits.h"
#include "protocol/encoder.h"
#include "protocol/parser.h"

namespace ptc::console {

using proto::ClearBit;
using proto::SetBit;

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
}

void ConsoleCore::StartPacing() {
    if (!timer2_.isActive()) timer2_.start();
}

void ConsoleCore::StopPacing() {
    timer2_.stop();
    pacingStoppedAt_ = now();
}

void ConsoleCore::onPacingTick() {
    if (s_.PollHold) {
        s_.SlotGranted = true;
    } else {
        SendPoll();
    }
}

void ConsoleCore::onReplyTimeout() {
    s_.LinkDown = true;
    timer4_.stop();
    setLink(false);
}

void ConsoleCore::setLink(bool good) {
    if (good == linkGood_) return;
    linkGood_ = good;
    emit linkIndicatorChanged(good);
}

void ConsoleCore::writeFrame(std::uint8_t address, int n, bool poll) {
    const auto body =
        std::span<const std::uint8_t>(s_.TxBuf.data(), static_cast<std::size_t>(n) + 1);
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
    const std::uint8_t seed =
        s_.AddressOverride != proto::kNoOverride ? s_.AddressOverride : s_.UnitAddress;
    s_.TxBuf[static_cast<std::size_t>(n)] = proto::Calc_LRC(s_.TxBuf, n, seed);

    if (WaitUntil([this] { return s_.SlotGranted; }, Bound::Pacing) != WaitEnd::Done) return false;

    std::uint8_t address = s_.UnitAddress;
    if (s_.AddressOverride != proto::kNoOverride) {
        address = s_.AddressOverride;
        s_.AddressOverride = proto::kNoOverride;
    }
    writeFrame(address, n, false);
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
    writeFrame(s_.UnitAddress, 8, true);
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

void ConsoleCore::ReceiveFrame() {
    s_.ReplySeen = true;
    lastReceiveAt_ = now();
    const proto::RxResult r = proto::ParseReply(port_, s_.RxBuf, s_.UnitAddress);
    if (r.bytesWereWaiting) timer4_.stop();
    if (r.identity && *r.identity < 100) {
        emit identityCaption(QStringLiteral("Currently Receiving ID Of %1").arg(*r.identity));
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
    if (const Decoder& decode = decoders_[s_.RxBuf[0]]) decode();
    for (const auto& step : postFrameSteps_) step();
}

bool ConsoleCore::boundRunOut(Bound bound, qint64 start) const {
    const qint64 limit = timer4_.interval();
    if (bound == Bound::None) return false;
    if (bound == Bound::Silence) {
        // A running reply time-out fires first, so the link shows bad before the wait ends.
        return now() - std::max(start, lastReceiveAt_) > limit && !timer4_.isActive();
    }
    return !timer2_.isActive() && now() - std::max(start, pacingStoppedAt_) > limit;
}

WaitEnd ConsoleCore::WaitUntil(const std::function<bool()>& done, Bound bound) {
    const qint64 start = now();
    // Wakes the loop so the bound is checked even when nothing else happens.
    QTimer watchdog;
    watchdog.start(20);
    while (!done()) {
        if (boundRunOut(bound, start)) return WaitEnd::Silent;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return WaitEnd::Done;
}

WaitEnd ConsoleCore::WaitForReply() {
    s_.ReplySeen = false;
    return WaitUntil([this] { return s_.ReplySeen; });
}

void ConsoleCore::SetDecoder(std::uint8_t code, Decoder decoder) {
    decoders_[code] = std::move(decoder);
}

void ConsoleCore::AddPostFrameStep(std::function<void()> step) {
    postFrameSteps_.push_back(std::move(step));
}

void ConsoleCore::Exit() {
    if (!port_.isOpen()) return;
    s_.ControlByte = SetBit(s_.ControlByte, kStopBit);
    if (!s_.LinkDown) {
        // The reply that ends the wait must answer the poll that carried the
        // stop bit, not one already on its way.
        const bool carried =
            WaitUntil([this] { return !proto::BitIsSet(s_.ControlByte, kStopBit); },
                      Bound::Pacing) == WaitEnd::Done;
        if (carried) WaitForReply();
    }
    timer2_.stop();
    timer4_.stop();
    port_.close();
}

}  // namespace ptc::console
