// What reaches the displays from replies: at most one update per display
// interval, always the latest reply; a hidden analyzer catches up when opened.
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "ui/analyzer_window.h"
#include "ui/status_coalescer.h"

using ptc::console::GaugeModel;
using ptc::console::IndicatorState;
using ptc::console::StatusDisplay;
using ptc::ui::StatusCoalescer;

namespace {

// Every coalescer gets this interval, which is about 30 updates a second, and the timing checks
// compare against it.
constexpr std::chrono::milliseconds kInterval{33};

// Records every emission of one coalescer. Status updates are stored with the ms since
// construction, gauge updates keep only the pan needle, and indicator updates are only counted.
struct Shown {
    std::vector<StatusDisplay> status;
    std::vector<int> needles;  // current pan needle of each gauge update
    int lamps = 0;
    QElapsedTimer clock;
    std::vector<qint64> at;  // ms of each status update

    explicit Shown(StatusCoalescer& c) {
        clock.start();
        QObject::connect(&c, &StatusCoalescer::showStatus, [this](const StatusDisplay& d) {
            status.push_back(d);
            at.push_back(clock.elapsed());
        });
        QObject::connect(&c, &StatusCoalescer::showGauge,
                         [this](const GaugeModel& g) { needles.push_back(g.pan.currentNeedle); });
        QObject::connect(&c, &StatusCoalescer::showIndicators,
                         [this](const IndicatorState&) { ++lamps; });
    }
};

// One status reply as the session hands it on: readouts, gauge, lamps.
void Frame(StatusCoalescer& c, int pan, bool destination = false) {
    // Feeds one reply as status, then gauge, then indicators. The pan also goes into the first
    // lens label, so a test can tell which reply's labels were shown. With destination set, the
    // pan fills panDes and panPos stays empty.
    StatusDisplay d;
    d.lensLabels = {static_cast<std::uint8_t>(pan), 0, 0, 0};
    (destination ? d.panDes : d.panPos) = pan;
    c.addStatus(d);
    GaugeModel g;
    g.pan.currentNeedle = pan;
    c.addGauge(g);
    c.addIndicators({});
}

class DisplayUpdatesTest : public QObject {
    Q_OBJECT

  private slots:
    void repliesTenTimesASecondShowAtOnce();
    void aBurstShowsItsLatestReplyOnce();
    void aFloodIsShownAtTheDisplayRate();
    void hiddenAnalyzerShowsTheLatestFramesWhenOpened();
};

void DisplayUpdatesTest::repliesTenTimesASecondShowAtOnce() {
    StatusCoalescer c(kInterval);
    Shown shown(c);
    // Replies 100 ms apart are well beyond the 33 ms interval, so each is expected to be emitted
    // synchronously from inside the add calls.
    for (int i = 1; i <= 3; ++i) {
        Frame(c, i);
        QCOMPARE(shown.status.size(), static_cast<std::size_t>(i));  // no event loop needed
        QCOMPARE(shown.needles.back(), i);
        QCOMPARE(shown.lamps, i);
        QTest::qWait(100);
    }
}

void DisplayUpdatesTest::aBurstShowsItsLatestReplyOnce() {
    StatusCoalescer c(kInterval);
    Shown shown(c);
    // The first reply of a burst is shown at once. The nine that follow arrive within the interval
    // and are expected to collapse into one later update.
    Frame(c, 1);
    Frame(c, 50, true);  // a destination report inside the burst is not lost
    for (int pan = 2; pan <= 9; ++pan) Frame(c, pan);
    QCOMPARE(shown.status.size(), 1u);
    // QTRY_COMPARE spins the event loop until the held-back update arrives.
    QTRY_COMPARE(shown.status.size(), 2u);
    const StatusDisplay& last = shown.status.back();
    // panPos comes from the last frame (9), but panDes still holds 50 from the destination frame.
    // So a burst is expected to merge fields, not just keep the final display.
    QCOMPARE(last.panPos, std::optional<double>(9));
    QCOMPARE(last.panDes, std::optional<double>(50));
    QCOMPARE(last.lensLabels[0], 9);
    QCOMPARE(shown.needles, (std::vector<int>{1, 9}));
    QCOMPARE(shown.lamps, 2);
    // The delayed update must come about one interval after the first, with 5 ms allowed for timer
    // coarseness.
    QVERIFY(shown.at[1] - shown.at[0] >= kInterval.count() - 5);
    // A further wait proves that nothing more is emitted once the burst has been flushed.
    QTest::qWait(100);
    QCOMPARE(shown.status.size(), 2u);
}

void DisplayUpdatesTest::aFloodIsShownAtTheDisplayRate() {
    StatusCoalescer c(kInterval);
    Shown shown(c);
    int pan = 0;
    QTimer flood;
    // A precise 1 ms timer sends replies far faster than the 33 ms display interval.
    flood.setTimerType(Qt::PreciseTimer);
    QObject::connect(&flood, &QTimer::timeout, [&] { Frame(c, ++pan); });
    QElapsedTimer ran;
    ran.start();
    flood.start(1);
    QTest::qWait(400);
    flood.stop();
    const qint64 ms = ran.elapsed();
    // After the flood stops, the last pending update must still arrive and carry the final pan.
    QTRY_COMPARE(shown.needles.back(), pan);
    // One update per interval, with room for a late timer on a busy machine.
    QVERIFY(static_cast<qint64>(shown.status.size()) <= ms / kInterval.count() + 3);
    // More than twice as many replies as status updates shows that replies were coalesced, not
    // just delivered late.
    QVERIFY2(pan > 2 * static_cast<int>(shown.status.size()), "replies came faster than shown");
    QCOMPARE(shown.status.back().panPos, std::optional<double>(pan));
}

// findChild returns null for an unknown name, so each name passed here must match an object name
// in the window.
QString Text(const QWidget& w, const char* name) {
    return w.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

void DisplayUpdatesTest::hiddenAnalyzerShowsTheLatestFramesWhenOpened() {
    ptc::ui::AnalyzerWindow analyzer;
    const QString poll = QStringLiteral("02 00 31 00 00 00 00 00 00 00 31 03 ");
    const QString pollReply = QStringLiteral("06 00 31 10 00 00 21 03 ");
    const QString move = QStringLiteral("02 00 33 10 00 00 00 00 00 23 03 ");
    // Three frames arrive while the window is hidden: a poll, its reply, then a move.
    analyzer.setTxText(poll);
    analyzer.setRxText(pollReply);
    analyzer.setTxText(move);
    QCOMPARE(Text(analyzer, "TXData"), QStringLiteral("TX Data"));  // hidden: nothing drawn

    // Showing the window must bring the latest TX and RX text into view at once.
    analyzer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&analyzer));
    QCOMPARE(Text(analyzer, "TXData"), move);
    QCOMPARE(Text(analyzer, "RXData"), pollReply);
    QCOMPARE(Text(analyzer, "CapTXData"), poll);  // captured while hidden
    QCOMPARE(Text(analyzer, "CapRXData"), pollReply);

    const QString moveReply = QStringLiteral("06 00 33 10 00 00 23 03 ");
    // A new reply updates the live RX field immediately, while the captured RX keeps the reply
    // taken earlier.
    analyzer.setRxText(moveReply);
    QCOMPARE(Text(analyzer, "RXData"), moveReply);
    QCOMPARE(Text(analyzer, "CapRXData"), pollReply);
}

}  // namespace

QTEST_MAIN(DisplayUpdatesTest)
#include "display_updates_test.moc"
