// The console core against a scripted port: pacing, senders, the receive
// glue, the bounded waits and Exit.
#include <QSignalSpy>
#include <QtTest>

#include "console/console_core.h"
#include "fake_port.h"
#include "protocol/bits.h"
#include "protocol/encoder.h"

using namespace ptc;
using testing::Bytes;
using testing::FakeUnitPort;

namespace {

// Answers every frame with a minimal verified reply under the request's code.
std::optional<Bytes> EchoCode(const FakeUnitPort::Frame& f) {
    return proto::BuildReply(0, 0, Bytes{f.body[0]});
}

struct Rig {
    FakeUnitPort port;
    console::ConsoleCore core{port};
    int ticks = 0;

    Rig() {
        port.tickCounter = &ticks;
        port.answer = EchoCode;
        // Connected after the core's own handler: counts ticks already handled.
        QObject::connect(&core.pacingTimer(), &QTimer::timeout, [this] { ++ticks; });
        port.open();
    }
    void waitTicks(int n) {
        const int target = ticks + n;
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= target, 5000);
    }
    std::vector<std::uint8_t> codes() const {
        std::vector<std::uint8_t> out;
        for (const auto& f : port.frames) out.push_back(f.body[0]);
        return out;
    }
};

}  // namespace

class CoreTest : public QObject {
    Q_OBJECT
  private slots:
    void requestsUnderOneHoldLeaveOnSuccessiveTicks();
    void staleGrantIsNeverUsed();
    void oneShotBitsAndOverrideReachOneFrame();
    void replyTimeoutThenLateReply();
    void receiveGlue();
    void boundedWaits();
    void exitSendsStopThenCloses();
    void exitOfflineTouchesNothing();
    void requestSizeBoundedByTxBuf();
    void oneGrantOneFrame();
    void waitEndsOnTheAwaitedReply_data();
    void waitEndsOnTheAwaitedReply();
    void exitEndsEveryWait();
    void unansweredReadIsAskedAgain();
};

void CoreTest::requestsUnderOneHoldLeaveOnSuccessiveTicks() {
    Rig rig;
    rig.core.StartPacing();
    rig.waitTicks(2);
    auto& s = rig.core.state();
    s.PollHold = true;
    const std::size_t before = rig.port.frames.size();
    const std::uint8_t codes[] = {0x85, 0x81, 0x40};
    for (std::uint8_t code : codes) {
        s.TxBuf[0] = code;
        QVERIFY(rig.core.SendFrame(1));
    }
    s.PollHold = false;
    rig.waitTicks(2);

    const auto& frames = rig.port.frames;
    QVERIFY(frames.size() >= before + 4);
    for (int i = 0; i < 3; ++i) {
        const auto& f = frames[before + static_cast<std::size_t>(i)];
        QCOMPARE(f.body[0], codes[i]);
        if (i > 0) QCOMPARE(f.tick, frames[before + static_cast<std::size_t>(i) - 1].tick + 1);
    }
    QCOMPARE(frames[before + 3].body[0], console::kPollCode);  // polls resume
}

void CoreTest::staleGrantIsNeverUsed() {
    Rig rig;
    rig.core.StartPacing();
    rig.waitTicks(1);
    auto& s = rig.core.state();
    s.PollHold = true;
    s.SlotGranted = true;  // left over from an earlier tick
    const int calledAt = rig.ticks;
    s.TxBuf[0] = 0x85;
    QVERIFY(rig.core.SendFrame(1));
    s.PollHold = false;
    QCOMPARE(rig.port.frames.back().body[0], std::uint8_t{0x85});
    QVERIFY(rig.port.frames.back().tick >= calledAt);
    QVERIFY(rig.ticks > calledAt);  // it waited for a tick of its own
}

void CoreTest::oneShotBitsAndOverrideReachOneFrame() {
    Rig rig;
    auto& s = rig.core.state();
    QSignalSpy tx(&rig.core, &console::ConsoleCore::txFrameText);
    s.UnitAddress = 5;
    s.ControlByte = proto::SetBit(s.ControlByte, console::kFaultResetBit);
    s.ControlByte = proto::SetBit(s.ControlByte, console::kFaultResetBit);  // pressed twice
    rig.core.SendPoll();
    rig.core.SendPoll();
    QCOMPARE(rig.port.frames[0].body[1], std::uint8_t{0x01});
    QCOMPARE(rig.port.frames[1].body[1], std::uint8_t{0x00});
    QCOMPARE(tx.last().first().toString(), QStringLiteral("02 05 31 00 00 00 00 00 00 00 34 03"));

    rig.core.StartPacing();
    s.AddressOverride = 0;  // broadcast, one frame only
    QVERIFY(rig.core.SendRequest({0x9F, 0x80}));
    QVERIFY(rig.core.SendRequest({0x9F, 0x80}));
    const auto n = rig.port.frames.size();
    QCOMPARE(rig.port.frames[n - 2].address, std::uint8_t{0});
    QCOMPARE(rig.port.frames[n - 1].address, std::uint8_t{5});
    QCOMPARE(s.AddressOverride, proto::kNoOverride);
}

void CoreTest::replyTimeoutThenLateReply() {
    Rig rig;
    rig.core.SendPoll();
    QTRY_VERIFY_WITH_TIMEOUT(rig.core.linkGood(), 1000);
    rig.port.replyDelayMs = 300;  // later than the 250 ms time-out
    QSignalSpy link(&rig.core, &console::ConsoleCore::linkIndicatorChanged);
    std::vector<bool> linkDownAtChange;
    connect(&rig.core, &console::ConsoleCore::linkIndicatorChanged, this,
            [&] { linkDownAtChange.push_back(rig.core.state().LinkDown); });
    rig.core.SendPoll();
    QTRY_COMPARE_WITH_TIMEOUT(link.count(), 2, 2000);
    QCOMPARE(link[0].first().toBool(), false);  // time-out: bad
    QCOMPARE(link[1].first().toBool(), true);   // the late reply: good again
    QCOMPARE(linkDownAtChange, (std::vector<bool>{true, false}));
}

void CoreTest::receiveGlue() {
    Rig rig;
    auto& s = rig.core.state();
    s.UnitAddress = 3;
    int decoded = 0, postSteps = 0;
    rig.core.SetDecoder(0x85, [&] { ++decoded; });
    rig.core.AddPostFrameStep([&] { ++postSteps; });
    QSignalSpy identity(&rig.core, &console::ConsoleCore::identityCaption);
    QSignalSpy rx(&rig.core, &console::ConsoleCore::rxFrameText);

    rig.port.inject(proto::BuildReply(3, 3, Bytes{0x85, 0x01}));
    QCOMPARE(decoded, 1);
    QCOMPARE(postSteps, 1);
    QCOMPARE(s.LastResponse, std::uint8_t{0x85});
    QCOMPARE(identity.last().first().toString(), QStringLiteral("Currently Receiving ID Of 3"));
    QCOMPARE(rx.last().first().toString(), QStringLiteral("06 03 85 01 87 03 "));

    rig.port.inject(proto::BuildReply(120, 3, Bytes{0x77}));  // no decoder, identity >= 100
    QCOMPARE(postSteps, 2);
    QCOMPARE(identity.count(), 1);
    QVERIFY(rig.core.linkGood());

    Bytes bad = proto::BuildReply(3, 3, Bytes{0x85, 0x01});
    bad[bad.size() - 2] ^= 0x10;
    rig.port.inject(bad);
    QCOMPARE(decoded, 1);
    QCOMPARE(postSteps, 2);
    QVERIFY(s.LinkDown);
    QVERIFY(!rig.core.linkGood());

    s.ReplySeen = false;
    rig.core.ReceiveFrame();  // an event with nothing waiting
    QVERIFY(s.ReplySeen);
    QVERIFY(!rig.core.linkGood());

    // A port that fails while open never leaves the link shown good.
    rig.port.inject(proto::BuildReply(3, 3, Bytes{0x85, 0x01}));
    QVERIFY(rig.core.linkGood());
    emit rig.port.failed(QStringLiteral("unplugged"));
    QVERIFY(!rig.core.linkGood());
    QVERIFY(s.LinkDown);
}

void CoreTest::boundedWaits() {
    Rig rig;
    rig.port.answer = nullptr;  // a silent unit
    rig.core.StartPacing();
    QElapsedTimer t;
    t.start();
    rig.core.SendPoll();
    QCOMPARE(rig.core.WaitForReply(console::ReplyKey::Code(0x31)), console::WaitEnd::Silent);
    QVERIFY(t.elapsed() >= console::ConsoleCore::kReplyTimeoutMs);
    QVERIFY(rig.core.state().LinkDown);

    // A silent unit still gets its requests: the line is granted by pacing.
    QVERIFY(rig.core.SendRequest({0x85}));
    rig.core.StopPacing();
    QVERIFY(!rig.core.SendRequest({0x85}));  // nothing can grant the line
}

void CoreTest::exitSendsStopThenCloses() {
    Rig rig;
    rig.core.StartPacing();
    rig.waitTicks(2);
    QVERIFY(rig.core.linkGood());
    rig.core.Exit();
    QVERIFY(!rig.port.isOpen());
    bool stopSent = false;
    for (const auto& f : rig.port.frames) stopSent |= f.body[0] == 0x31 && (f.body[1] & 0x02);
    QVERIFY(stopSent);
}

void CoreTest::exitOfflineTouchesNothing() {
    Rig rig;
    rig.port.close();
    rig.core.Exit();
    QVERIFY(rig.port.frames.empty());
    QCOMPARE(rig.core.state().ControlByte, std::uint8_t{0});
}

void CoreTest::requestSizeBoundedByTxBuf() {
    Rig rig;
    rig.core.StartPacing();
    std::vector<std::uint8_t> request(1000, 0x41);
    QVERIFY(rig.core.SendRequest(request));  // the checksum lands in TxBuf[1000]
    QCOMPARE(rig.port.frames.back().body.size(), std::size_t{1000});
    request.push_back(0x41);
    const auto sent = rig.port.frames.size();
    QVERIFY(!rig.core.SendRequest(request));
    QVERIFY(!rig.core.SendFrame(1001));
    QCOMPARE(rig.port.frames.size(), sent);
}

// Clicks inside the waits of earlier clicks: each frame gets a tick of its own
// and carries its own bytes, though all of them filled TxBuf in turn.
void CoreTest::oneGrantOneFrame() {
    Rig rig;
    rig.core.StartPacing();
    rig.waitTicks(1);
    QTimer::singleShot(10, [&rig] {
        QTimer::singleShot(10, [&rig] { rig.core.SendRequest({0x36, 2}); });
        rig.core.SendRequest({0x36, 1});
    });
    const std::size_t before = rig.port.frames.size();
    QVERIFY(rig.core.SendRequest({0x35}));

    std::vector<Bytes> bodies;
    std::vector<int> ticks;
    for (std::size_t i = before; i < rig.port.frames.size(); ++i) {
        const auto& f = rig.port.frames[i];
        if (f.body[0] == console::kPollCode) continue;
        bodies.push_back(f.body);
        ticks.push_back(f.tick);
    }
    // The innermost wait runs first: a nested wait cannot end below a waiting one.
    QCOMPARE(bodies, (std::vector<Bytes>{{0x36, 2}, {0x36, 1}, {0x35}}));
    QVERIFY(ticks[0] < ticks[1] && ticks[1] < ticks[2]);
}

void CoreTest::waitEndsOnTheAwaitedReply_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<console::WaitEnd>("end");
    QTest::newRow("answered") << QString() << console::WaitEnd::Done;
    QTest::newRow("reply lost") << QStringLiteral("drop") << console::WaitEnd::Silent;
    QTest::newRow("bad checksum") << QStringLiteral("corrupt") << console::WaitEnd::Silent;
}

// Poll replies keep coming while the tour count is awaited: only a verified
// 'V' reply ends the wait.
void CoreTest::waitEndsOnTheAwaitedReply() {
    QFETCH(QString, fault);
    QFETCH(console::WaitEnd, end);
    Rig rig;
    rig.port.answer = [&fault](const FakeUnitPort::Frame& f) -> std::optional<Bytes> {
        Bytes reply = proto::BuildReply(0, 0, Bytes{f.body[0], 0, 3});
        if (f.body[0] != 'V' || fault.isEmpty()) return reply;
        if (fault == QLatin1String("drop")) return std::nullopt;
        reply[reply.size() - 2] ^= 0x40;
        return reply;
    };
    int verified = 0;
    rig.core.AddPostFrameStep([&verified] { ++verified; });
    rig.core.StartPacing();
    rig.waitTicks(1);
    QVERIFY(rig.core.SendRequest({'V', 0}));
    const int before = verified;
    QCOMPARE(rig.core.WaitForReply(console::ReplyKey::Code('V').Byte1(0)), end);
    if (end == console::WaitEnd::Silent) QVERIFY(verified > before);  // polls were answered
}

// Exit while a procedure holds the line and waits: the stop bit still goes
// out, the port closes, and the wait below returns at once.
void CoreTest::exitEndsEveryWait() {
    Rig rig;
    rig.core.StartPacing();
    rig.waitTicks(2);
    auto& s = rig.core.state();
    s.PollHold = true;
    qint64 exitTook = -1;
    QTimer::singleShot(30, [&] {
        QElapsedTimer t;
        t.start();
        rig.core.Exit();
        exitTook = t.elapsed();
    });
    // A wait that nothing else would end while pacing runs.
    QCOMPARE(rig.core.WaitUntil([] { return false; }, console::ConsoleCore::Bound::Pacing),
             console::WaitEnd::Aborted);
    QVERIFY(exitTook >= 0 && exitTook < 1000);
    QVERIFY(!rig.port.isOpen());
    const auto& last = rig.port.frames.back();
    QCOMPARE(last.body[0], console::kPollCode);
    QVERIFY(last.body[1] & 0x02);
    QVERIFY(!rig.core.SendRequest({0x85}));  // nothing more goes out
}

// A read whose reply is lost is stale, asked again once the unit answers,
// and current when that reply comes; one the unit never answers is asked a
// bounded number of times.
void CoreTest::unansweredReadIsAskedAgain() {
    Rig rig;
    int lost90 = 1;
    rig.port.answer = [&lost90](const FakeUnitPort::Frame& f) -> std::optional<Bytes> {
        if (f.body[0] == 0x91 || (f.body[0] == 0x90 && lost90-- > 0)) return std::nullopt;
        return EchoCode(f);
    };
    QSignalSpy stale(&rig.core, &console::ConsoleCore::readStale);
    QSignalSpy current(&rig.core, &console::ConsoleCore::readCurrent);
    rig.core.StartPacing();
    rig.waitTicks(1);
    QVERIFY(rig.core.SendRead({0x90}));
    QVERIFY(rig.core.SendRead({0x91}));
    QTRY_VERIFY_WITH_TIMEOUT(rig.core.reads().IsCurrent(console::ReplyKey::Code(0x90)), 3000);
    QVERIFY(stale.count() >= 1);
    QCOMPARE(current.count(), 1);

    const auto count = [&rig](std::uint8_t code) {
        return std::count_if(rig.port.frames.begin(), rig.port.frames.end(),
                             [code](const auto& f) { return f.body[0] == code; });
    };
    QTest::qWait(3000);
    QCOMPARE(count(0x90), 2);
    QCOMPARE(count(0x91), 1 + console::ReadTracker::kMaxMisses);
    QVERIFY(rig.core.reads().IsStale(console::ReplyKey::Code(0x91)));
}

QTEST_MAIN(CoreTest)
#include "core_test.moc"
