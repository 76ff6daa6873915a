// The console online while the line turns hostile: whatever arrives, it does
// not crash, hang, hoard memory or spin, and it polls again within half a
// second of the line turning sane.

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "../support/cpu_time.h"
#include "session_rig.h"

using namespace ptc;

namespace {

// Pauses of the machine itself (a shared virtual machine stops now and then
// for a tenth of a second or more), as a thread that only sleeps sees them.
class MachinePauses {
  public:
    MachinePauses() {
        clock_.start();
        thread_ = std::thread([this] {
            qint64 last = clock_.elapsed();
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const qint64 now = clock_.elapsed();
                longest_ = std::max(longest_.load(), now - last);
                last = now;
            }
        });
    }
    ~MachinePauses() {
        stop_ = true;
        thread_.join();
    }
    qint64 longest() const { return longest_; }

  private:
    QElapsedTimer clock_;
    std::atomic<bool> stop_{false};
    std::atomic<qint64> longest_{0};
    std::thread thread_;
};

}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT
  private slots:
    void survivesAndRecovers_data();
    void survivesAndRecovers();
};

void HostileInputTest::survivesAndRecovers_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("linkStaysGood");  // every reply still gets through whole
    QTest::newRow("random bytes at line rate") << QStringLiteral("fault garbage 450") << false;
    QTest::newRow("bodies over 1000 bytes") << QStringLiteral("fault oversize on") << false;
    QTest::newRow("a stream with no end byte") << QStringLiteral("fault unended 500") << false;
    QTest::newRow("bad checksums") << QStringLiteral("fault corrupt on") << false;
    QTest::newRow("replies split byte by byte") << QStringLiteral("fault trickle on") << true;
    QTest::newRow("two replies in one read") << QStringLiteral("fault double whole") << true;
    QTest::newRow("a reply plus half the next") << QStringLiteral("fault double half") << true;
    QTest::newRow("another unit's identity") << QStringLiteral("fault identity 42") << true;
    QTest::newRow("camera counts 255, short bodies")
        << QStringLiteral("fault camera-count 255 short") << true;
    QTest::newRow("camera counts 255, long bodies")
        << QStringLiteral("fault camera-count 255 long") << false;  // ~90 ms of line per reply
    QTest::newRow("unsolicited replies at full line rate")
        << QStringLiteral("fault flood on") << false;
    QTest::newRow("late replies") << QStringLiteral("fault delay 300") << false;
    // Junk holding start bytes right before each reply costs the junk only.
    QTest::newRow("noise with start bytes") << QStringLiteral("fault garbage 3") << false;
}

void HostileInputTest::survivesAndRecovers() {
    QFETCH(QString, fault);
    QFETCH(bool, linkStaysGood);
    testing::Rig rig;
    auto& s = rig.session;
    QCOMPARE(s.StartConnection({1, 57600}), console::ConnectResult::Online);
    const auto presets = s.presets().lines();
    int polls = 0;
    s.core().AddPostFrameStep([&] { polls += s.link().LastResponse == '1' ? 1 : 0; });
    int linkDrops = 0;
    connect(&s.core(), &console::ConsoleCore::linkIndicatorChanged, this,
            [&](bool good) { linkDrops += good ? 0 : 1; });

    // The event loop's pulse and the receive buffer, sampled as the fault runs.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longestGap = 0;
    std::size_t mostBuffered = 0;
    QTimer pulse;
    connect(&pulse, &QTimer::timeout, this, [&] {
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
        if (auto* p = rig.port.current()) mostBuffered = std::max(mostBuffered, p->bufferedBytes());
    });
    pulse.start(10);
    const MachinePauses machine;

    QVERIFY(!rig.unit.control(fault).startsWith(QLatin1String("error")));
    const double cpu0 = testing::CpuSeconds(RUSAGE_THREAD);
    const qint64 start = clock.elapsed();
    QTest::qWait(1500);
    const double cpu =
        (testing::CpuSeconds(RUSAGE_THREAD) - cpu0) / ((clock.elapsed() - start) / 1000.0);
    qInfo(
        "%s: %.0f %% of a core (console and unit), %zu bytes buffered at most, "
        "longest pause %lld ms (the machine's own %lld ms)",
        qPrintable(fault), 100 * cpu, mostBuffered, static_cast<long long>(longestGap),
        static_cast<long long>(machine.longest()));
    // Never held up a quarter of a second beyond what the machine itself paused.
    QVERIFY2(longestGap < 250 + machine.longest(),
             qPrintable(QStringLiteral("%1 (machine %2)").arg(longestGap).arg(machine.longest())));
    QVERIFY2(mostBuffered <= link::SerialPort::kMaxUnreadBytes,
             qPrintable(QString::number(mostBuffered)));
    QVERIFY2(cpu < 0.6, qPrintable(QString::number(cpu)));
    if (linkStaysGood) {
        QCOMPARE(linkDrops, 0);
        QVERIFY(polls >= 10);
    }

    QVERIFY(!rig.unit.control(QStringLiteral("fault clear")).startsWith(QLatin1String("error")));
    const int before = polls;
    QElapsedTimer recovery;
    recovery.start();
    QTRY_VERIFY_WITH_TIMEOUT(polls > before && s.core().linkGood(), 500);
    qInfo("polling again %lld ms after the fault ended",
          static_cast<long long>(recovery.elapsed()));
    QTRY_VERIFY_WITH_TIMEOUT(polls >= before + 3, 1000);
    QCOMPARE(s.presets().lines(), presets);  // junk never reached a table
}

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
