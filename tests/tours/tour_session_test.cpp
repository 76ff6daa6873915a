// Tour loads, edits and runs as frames on the line to the simulated unit.
#include <QSignalSpy>
#include <QtTest>

#include "../session/session_rig.h"
#include "sim/unit.h"
#include "tours/tour_actions.h"

using namespace ptc;
using testing::Rig;

namespace {

// Requests ("tx 53") and verified replies ("rx 53") in the order they cross the line, polls left
// out.
struct LineLog {
    // Holds "tx XX" and "rx XX" entries in the order the frames crossed the line.
    QStringList entries;
    // Requests are read from their unescaped text, taking the command code at index 2 and leaving
    // out code "31". Replies come from LastResponse after each frame; poll replies ('1') are left
    // out. Codes are written as two upper-case hex digits, so a request and its reply name the
    // same code.
    explicit LineLog(Rig& rig) {
        auto& core = rig.session.core();
        QObject::connect(&core, &console::ConsoleCore::txFrameText, [this](const QString& t) {
            const QString code = testing::FrameBytes(t).value(2);
            if (code != QLatin1String("31")) entries << QStringLiteral("tx ") + code;
        });
        core.AddPostFrameStep([this, &core] {
            const auto code = core.state().LastResponse;
            // A reply still due when the log started belongs to no request of the test.
            if (code != '1' && !entries.isEmpty())
                entries << QStringLiteral("rx ") +
                               QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
        });
    }
    // Joined, so a failed comparison shows the whole exchange.
    QString take() { return std::exchange(entries, {}).join(QLatin1Char(' ')); }
};

// For example, Repeat("tx 51 rx 51", 2) gives "tx 51 tx 51 rx 51 rx 51" joined in pairs, that is
// "tx 51 rx 51 tx 51 rx 51".
QString Repeat(const QString& pair, int times) {
    QStringList out;
    for (int i = 0; i < times; ++i) out << pair;
    return out.join(QLatin1Char(' '));
}

// Entry i holds preset i + 1 with dwell byte 2, so position 2 shows preset 3.
void Populate(sim::Unit& unit, int tour, int entries) {
    unit.tours().Clear(tour);
    for (int i = 0; i < entries; ++i) {
        unit.tours().Append(tour, {static_cast<std::uint8_t>(i + 1), 2});
    }
}

// True only when StartConnection reports Online.
bool Online(Rig& rig) {
    return rig.session.StartConnection({1, 57600}) == console::ConnectResult::Online;
}

// Polls sent from now on whose control byte carries the stop request.
struct StopWatch {
    int stops = 0;
    // Counts polls (code "31") whose byte 3 has bit 0x02 set.
    explicit StopWatch(Rig& rig) {
        QObject::connect(
            &rig.session.core(), &console::ConsoleCore::txFrameText, [this](const QString& t) {
                const QStringList b = testing::FrameBytes(t);
                if (b.value(2) == QLatin1String("31") && (b.value(3).toInt(nullptr, 16) & 0x02))
                    ++stops;
            });
    }
};

}  // namespace

// Each slot builds its own Rig and goes online before it acts.
class TourSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void loadOfAnEmptyTourSendsNoEntryRead();
    void corruptTourAsksEveryPositionAndKeepsWhatExists();
    void insertAndDeleteWaitThenReload();
    void appendReplaceAndClearFollowTheirReply();
    void silenceDuringAnInsertEndsTheWaitAndRereadsLater();
    void faultEndsARunningTourWithoutAFrame();
    void stopEndsTheTourAndSelectsLineZero();
    void emptyTourIsReportedAndStaysIdle();
};

// An empty tour is loaded with one count request and its reply. No entry read (51) follows.
void TourSessionTest::loadOfAnEmptyTourSendsNoEntryRead() {
    Rig rig;
    Populate(rig.unit.unit(), 1, 0);
    QVERIFY(Online(rig));
    LineLog log(rig);
    auto& tours = rig.session.tours();
    QVERIFY(tours::LoadTour(rig.session.core(), tours, 1));
    QCOMPARE(log.take(), QStringLiteral("tx 56 rx 56"));
    QVERIFY(tours.lines().empty());
    QCOMPARE(tours.countCaption(), QStringLiteral("0"));
    QCOMPARE(tours.execCaption(), QStringLiteral("Execute Tour 2"));
}

// A count of 255 makes the load read all 255 positions. Only the three entries that exist become
// lines; the last holds preset 3 with dwell 2.
void TourSessionTest::corruptTourAsksEveryPositionAndKeepsWhatExists() {
    Rig rig;
    Populate(rig.unit.unit(), 2, 3);
    rig.unit.unit().tours().MarkCorrupt(2, true);
    QVERIFY(Online(rig));
    LineLog log(rig);
    auto& tours = rig.session.tours();
    QVERIFY(tours::LoadTour(rig.session.core(), tours, 2));
    QCOMPARE(tours.countCaption(), QStringLiteral("255"));
    QCOMPARE(log.take().count(QStringLiteral("tx 51")), 255);
    // The entries that exist are shown; the others came back as position 255.
    QCOMPARE(tours.lines().size(), std::size_t{3});
    QCOMPARE(tours.lines()[2], tours::TourEntryLine(2, 3, 2));
}

void TourSessionTest::insertAndDeleteWaitThenReload() {
    Rig rig;
    Populate(rig.unit.unit(), 0, 3);
    QVERIFY(Online(rig));
    LineLog log(rig);
    auto& tours = rig.session.tours();
    auto& core = rig.session.core();

    tours.Select(1);
    QCOMPARE(tours::AddEntry(core, tours, tours::EditMode::Insert, {9, 2, 7}),
             tours::EditResult::Sent);
    QCOMPARE(log.take(), QStringLiteral("tx 53 rx 53 tx 56 rx 56 ") + Repeat("tx 51 rx 51", 4));
    QCOMPARE(tours.lines().size(), std::size_t{4});
    QCOMPARE(tours.lines()[1], tours::TourEntryLine(1, 0x80 | 9, 7));
    QCOMPARE(tours.lines()[2], tours::TourEntryLine(2, 2, 2));  // the old entry moved down
    QVERIFY(tours.isCurrent());

    tours.Select(0);
    QVERIFY(tours::DeleteEntry(core, tours));
    QCOMPARE(log.take(), QStringLiteral("tx 54 rx 54 tx 56 rx 56 ") + Repeat("tx 51 rx 51", 3));
    QCOMPARE(tours.lines()[0], tours::TourEntryLine(0, 0x80 | 9, 7));
    QCOMPARE(rig.unit.unit().tours().Entries(0).size(), std::size_t{3});

    // Nothing selected: nothing is sent.
    tours.Select(-1);
    QVERIFY(!tours::DeleteEntry(core, tours));
    QCOMPARE(tours::AddEntry(core, tours, tours::EditMode::Insert, {1, 0, 1}),
             tours::EditResult::NeedsPosition);
    QCOMPARE(tours::AddEntry(core, tours, tours::EditMode::Replace, {1, 0, 1}),
             tours::EditResult::NeedsPosition);
    // Waits 300 ms so that any stray request would be caught in the log.
    QTest::qWait(300);
    QCOMPARE(log.take(), QString());
}

void TourSessionTest::appendReplaceAndClearFollowTheirReply() {
    Rig rig;
    Populate(rig.unit.unit(), 0, 3);
    QVERIFY(Online(rig));
    LineLog log(rig);
    auto& tours = rig.session.tours();
    auto& core = rig.session.core();

    // With TourBlank set, {5, 2, 10} becomes 5 + 2 × 64 = 133 and 10 + 128 = 138, and the new line
    // is selected.
    tours.TourBlank = 255;
    QCOMPARE(tours::AddEntry(core, tours, tours::EditMode::Append, {5, 2, 10}),
             tours::EditResult::Sent);
    QTRY_COMPARE(tours.lines().size(), std::size_t{4});
    QCOMPARE(tours.lines()[3], tours::TourEntryLine(3, 133, 138));
    QCOMPARE(tours.selected(), 3);

    tours.TourBlank = 0;
    tours.Select(2);
    QCOMPARE(tours::AddEntry(core, tours, tours::EditMode::Replace, {6, 1, 0}),
             tours::EditResult::Sent);
    // The replace uses camera 1 and no blank, giving 0x40 | 6 with dwell 0.
    QTRY_COMPARE(tours.lines()[2], tours::TourEntryLine(2, 0x40 | 6, 0));
    QCOMPARE(tours.lines().size(), std::size_t{4});
    // The append and the replace each send only their own request, with no reload after them.
    QCOMPARE(log.take(), QStringLiteral("tx 52 rx 52 tx 55 rx 55"));

    QVERIFY(tours::ClearTour(core, tours));
    QTRY_VERIFY(tours.lines().empty());
    QVERIFY(rig.unit.unit().tours().Entries(0).empty());
}

void TourSessionTest::silenceDuringAnInsertEndsTheWaitAndRereadsLater() {
    Rig rig;
    Populate(rig.unit.unit(), 0, 3);
    QVERIFY(Online(rig));
    auto& tours = rig.session.tours();
    // When the insert request for tour 0 goes out, the simulated unit is told to stay silent for
    // 1500 ms.
    rig.onRequest('S', 0, [&] { rig.unit.control(QStringLiteral("fault silent-for 1500")); });
    tours.Select(0);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(tours::AddEntry(rig.session.core(), tours, tours::EditMode::Insert, {7, 0, 4}),
             tours::EditResult::Sent);
    QVERIFY(clock.elapsed() < 1500);  // bounded: no wait for the unit to come back
    // The tour is not marked current until it has been read again.
    QVERIFY(!tours.isCurrent());
    // Once the unit answers again the tour is read whole, as the unit holds it.
    QTRY_VERIFY_WITH_TIMEOUT(tours.isCurrent(), 10000);
    QCOMPARE(tours.lines().size(), rig.unit.unit().tours().Entries(0).size());
    QCOMPARE(tours.lines()[0], tours::TourEntryLine(0, 7, 4));
}

void TourSessionTest::faultEndsARunningTourWithoutAFrame() {
    Rig rig;
    Populate(rig.unit.unit(), 0, 3);
    QVERIFY(Online(rig));
    auto& tours = rig.session.tours();
    tours.Select(2);
    QVERIFY(tours::ExecuteTour(rig.session.core(), tours));
    QTRY_VERIFY(tours.TourRunning);
    QCOMPARE(tours.execCaption(), QStringLiteral("Executing Tour 1"));

    // The log and the stop counter start only after the tour is running, so they see only what the
    // fault causes.
    LineLog log(rig);
    StopWatch stops(rig);
    // A tilt time-out ends the tour on the console. Nothing but polls is sent, and none of them
    // carries the stop bit.
    rig.unit.unit().platform().faults(sim::kTilt).timeout = true;
    QTRY_VERIFY(!tours.TourRunning);
    QCOMPARE(rig.session.indicators().colour[console::kTTOLed], console::kRed);
    QCOMPARE(tours.execCaption(), QStringLiteral("Execute Tour 1"));
    QCOMPARE(tours.selected(), 2);  // the selection is left alone
    QTest::qWait(300);
    QCOMPARE(log.take(), QString());
    QCOMPARE(stops.stops, 0);
}

void TourSessionTest::stopEndsTheTourAndSelectsLineZero() {
    Rig rig;
    Populate(rig.unit.unit(), 0, 3);
    QVERIFY(Online(rig));
    auto& tours = rig.session.tours();
    QVERIFY(tours::ExecuteTour(rig.session.core(), tours));
    QTRY_VERIFY(rig.unit.unit().tourRunning() && tours.TourRunning);

    StopWatch stops(rig);
    // Stop ends the tour on the console at once. The stop request goes out in one poll, after
    // which the unit's own tour ends.
    rig.session.Stop();
    QVERIFY(!tours.TourRunning);
    QCOMPARE(tours.selected(), 0);
    QTRY_COMPARE(stops.stops, 1);
    QTRY_VERIFY(!rig.unit.unit().tourRunning());

    // Idle: the stop request and line 0, nothing else.
    LineLog log(rig);
    tours.Select(2);
    rig.session.Stop();
    QCOMPARE(tours.selected(), 0);
    QTRY_COMPARE(stops.stops, 2);
    QCOMPARE(log.take(), QString());
}

void TourSessionTest::emptyTourIsReportedAndStaysIdle() {
    Rig rig;
    Populate(rig.unit.unit(), 0, 0);
    QVERIFY(Online(rig));
    auto& tours = rig.session.tours();
    // An empty tour raises tourEmpty once and stays idle with the caption unchanged.
    QSignalSpy empty(&tours, &tours::TourList::tourEmpty);
    QVERIFY(tours::ExecuteTour(rig.session.core(), tours));
    QTRY_COMPARE(empty.count(), 1);
    QVERIFY(!tours.TourRunning);
    QCOMPARE(tours.execCaption(), QStringLiteral("Execute Tour 1"));
}

QTEST_MAIN(TourSessionTest)
#include "tour_session_test.moc"
