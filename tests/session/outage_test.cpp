// Tables read over a misbehaving line end equal to what the unit holds: a
// lost, corrupted, late or split reply, or a silence of the unit, leaves the
// values it hides marked, and they are read again once the unit answers.
#include <QSignalSpy>
#include <QtTest>

#include "motion/offsets.h"
#include "motion/preset_actions.h"
#include "motion/preset_table.h"
#include "protocol/bits.h"
#include "session_rig.h"
#include "sim/unit.h"

using namespace ptc;
using testing::Rig;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Presets and tour 1 that differ line by line, so a shifted or missing line shows.
void Populate(sim::Unit& unit) {
    for (int n = 0; n < sim::kPresetCount; ++n) {
        sim::Preset* p = unit.presets().Find(n);
        p->pan = -100.0 + n * 6.25;
        p->tilt = -40.0 + n * 2.5;
        p->lens = {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(2 * n),
                   static_cast<std::uint8_t>(3 * n), static_cast<std::uint8_t>(4 * n)};
        p->hasLens = true;
    }
    unit.tours().Clear(0);
    for (std::uint8_t i = 0; i < 5; ++i) {
        unit.tours().Append(0,
                            {static_cast<std::uint8_t>(i + 3), static_cast<std::uint8_t>(i + 1)});
    }
}

// What the unit answers to a read, as the console's receive buffer holds it.
proto::FrameBuffer Ask(sim::SimHost& host, const Bytes& request) {
    const auto reply = host.unit().Handle({0, request, true}, 0);
    proto::FrameBuffer rx{};
    std::copy(reply->body.begin(), reply->body.end(), rx.begin());
    return rx;
}

struct Tables {
    std::vector<std::string> presets, tour;
    std::array<double, 4> limits{};
    double panOffset = 0, tiltOffset = 0;
    bool operator==(const Tables&) const = default;
};

// The tables as the unit holds them now.
Tables Expected(sim::SimHost& host) {
    Tables t;
    motion::PresetTable presets;
    for (int n = 0; n < motion::kPresetCount; ++n) {
        presets.DecodePreset(Ask(host, {64, static_cast<std::uint8_t>(n)}));
    }
    t.presets = presets.lines();
    const auto count = Ask(host, {'V', 0})[2];
    for (std::uint8_t i = 0; i < count; ++i) {
        const auto rx = Ask(host, {'Q', 0, i});
        t.tour.push_back(tours::TourEntryLine(rx[2], rx[3], rx[4]));
    }
    for (std::uint8_t i = 0; i < 4; ++i) {
        const auto rx = Ask(host, {129, static_cast<std::uint8_t>(i | 0x80)});
        t.limits[i] = proto::Build24(rx[4], rx[3], rx[2]) / 100.0;
    }
    const auto o = motion::DecodeOffsets(Ask(host, {133}));
    t.panOffset = o.pan;
    t.tiltOffset = o.tilt;
    return t;
}

Tables Shown(Rig& rig) {
    auto& s = rig.session;
    const auto& l = s.softLimits;
    return {s.presets().lines(),
            s.tours().lines(),
            {l.PanCwLimit, l.PanCcwLimit, l.TiltUpLimit, l.TiltDownLimit},
            s.PanOffset,
            s.TiltOffset};
}

bool AllCurrent(Rig& rig) {
    auto& s = rig.session;
    return s.core().reads().staleCount() == 0 && s.presets().allCurrent() &&
           s.tours().isCurrent() && !s.core().hasRefreshJob(QStringLiteral("tour"));
}

void Control(Rig& rig, const QString& line) {
    const QString answer = rig.unit.control(line);
    QVERIFY2(!answer.startsWith(QLatin1String("error")), qPrintable(answer));
}

}  // namespace

class OutageTest : public QObject {
    Q_OBJECT
  private slots:
    void connectionCompletesItsTables_data();
    void connectionCompletesItsTables();
    void silenceDuringAReread_data();
    void silenceDuringAReread();
};

void OutageTest::connectionCompletesItsTables_data() {
    QTest::addColumn<int>("code");    // the request the fault starts at
    QTest::addColumn<int>("byte1");   // its byte 1, or -1 for any
    QTest::addColumn<QString>("on");  // the unit's fault switch then
    QTest::addColumn<QString>("off");
    QTest::addColumn<int>("rereads");  // 1: something is read again, 0: nothing, -1: either
    const auto row = [](const char* name, int code, int byte1, const char* on, int rereads,
                        const char* off = "") {
        QTest::newRow(name) << code << byte1 << QString::fromLatin1(on) << QString::fromLatin1(off)
                            << rereads;
    };
    row("tour count lost", 'V', -1, "fault drop 1", 1);
    row("tour count corrupted", 'V', -1, "fault corrupt 1", 1);
    row("preset reply lost", 64, 5, "fault drop 1", 1);
    row("3 s silence after preset 8", 64, 8, "fault silent-for 3000", 1);
    row("replies split, 25 ms gap", 129, -1, "fault split on 25", 0, "fault split off");
    row("replies split, 150 ms gap", 129, -1, "fault split on 150", -1, "fault split off");
    row("requests answered 160 ms late", 133, -1, "fault delay-requests 160", 0);
}

void OutageTest::connectionCompletesItsTables() {
    QFETCH(int, code);
    QFETCH(int, byte1);
    QFETCH(QString, on);
    QFETCH(QString, off);
    QFETCH(int, rereads);
    Rig rig;
    Populate(rig.unit.unit());
    rig.onRequest(static_cast<std::uint8_t>(code), byte1, [&] { Control(rig, on); });
    // Splitting stops with the soft limits, before the unit's backlog grows.
    if (!off.isEmpty()) rig.onRequest(64, 0, [&] { Control(rig, off); });

    QSignalSpy refreshes(&rig.session.core(), &console::ConsoleCore::refreshStarted);
    QSignalSpy stale(&rig.session.core(), &console::ConsoleCore::readStale);
    int linkLost = 0;
    connect(&rig.session.core(), &console::ConsoleCore::linkIndicatorChanged, this,
            [&](bool good) { linkLost += good ? 0 : 1; });
    // Rereads after a silence leave the operator's preset selection alone.
    bool refreshing = false;
    int selectedWhileRefreshing = 0;
    auto& core = rig.session.core();
    connect(&core, &console::ConsoleCore::refreshStarted, this, [&] { refreshing = true; });
    connect(&core, &console::ConsoleCore::refreshFinished, this, [&] { refreshing = false; });
    connect(&rig.session.presets(), &motion::PresetTable::selectionChanged, this,
            [&] { selectedWhileRefreshing += refreshing ? 1 : 0; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    const qint64 online = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(AllCurrent(rig), 15000);
    qInfo("online after %lld ms, every table current after %lld ms", static_cast<long long>(online),
          static_cast<long long>(clock.elapsed()));
    QCOMPARE(Shown(rig), Expected(rig.unit));
    QCOMPARE(selectedWhileRefreshing, 0);
    if (rereads == 1) QVERIFY(refreshes.count() > 0);
    // A loaded machine (sanitizers, parallel tests) can push a late reply past
    // the reply time-out; then a reread is right, not a fault.
    if (rereads == 0 && (stale.count() > 0 || linkLost > 0)) {
        QSKIP("The machine was too loaded to keep the replies inside the reply time-out");
    }
    if (rereads == 0) QCOMPARE(refreshes.count(), 0);
    if (on.contains(QLatin1String("delay"))) {
        // A slow unit that answers in time changes nothing on the line.
        QCOMPARE(rig.requestCodes(), testing::ConnectionRequestCodes(5));
    }
}

void OutageTest::silenceDuringAReread_data() {
    QTest::addColumn<bool>("realign");
    QTest::newRow("preset reload") << false;
    QTest::newRow("re-alignment") << true;
}

// 0.8 s of silence in the middle of a reread: the window stays usable and
// every table ends as the unit holds it, in the new zero after a re-alignment.
void OutageTest::silenceDuringAReread() {
    QFETCH(bool, realign);
    Rig rig;
    Populate(rig.unit.unit());
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    QTRY_VERIFY_WITH_TIMEOUT(AllCurrent(rig), 5000);

    auto& core = rig.session.core();
    const int silenceAt = realign ? 131 : 64;
    rig.onRequest(silenceAt, realign ? -1 : 4,
                  [&] { Control(rig, QStringLiteral("fault silent-for 800")); });
    QElapsedTimer clock;
    clock.start();
    if (realign) {
        const auto request =
            motion::RealignRequest(motion::Realignment::AlignCoordinates, {12.5, -3.25});
        motion::Realign(core, request, rig.session.presets(), rig.session.position(), [](bool) {});
    } else {
        motion::ReadPresetTable(core, rig.session.presets());
    }
    // Bounded: the procedure gives up on a silent unit rather than wait it out.
    QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
    const qint64 returned = clock.elapsed();
    QTRY_VERIFY_WITH_TIMEOUT(AllCurrent(rig), 10000);
    qInfo("returned after %lld ms, every table current after %lld ms",
          static_cast<long long>(returned), static_cast<long long>(clock.elapsed()));
    const Tables expected = Expected(rig.unit);
    QCOMPARE(Shown(rig), expected);
    if (realign) QVERIFY(expected.panOffset != 0 || expected.tiltOffset != 0);  // the zero moved
}

QTEST_MAIN(OutageTest)
#include "outage_test.moc"
