// Setup requests and replies on the line to the simulated unit: exact
// frames, broadcast addressing, re-addressing, homing and alignment.
#include <QElapsedTimer>
#include <QtTest>
#include <functional>

#include "../session/session_rig.h"
#include "setup/procedures.h"
#include "setup/requests.h"
#include "setup/setup_state.h"
#include "sim/unit.h"

using namespace ptc;
using setup::Scroll;
using testing::Rig;

namespace {

// Runs the connection sequence with the settings every test here uses; true only when it ends
// Online.
bool Online(Rig& rig) {
    return rig.session.StartConnection({1, 57600}) == console::ConnectResult::Online;
}

// Console and unit on one ID, online.
bool OnlineAt(Rig& rig, int id) {
    // The simulated unit takes the ID before the console addresses it, so the connection sequence
    // already talks to that ID.
    rig.unit.control(QStringLiteral("id %1").arg(id));
    rig.session.link().UnitAddress = static_cast<std::uint8_t>(id);
    return Online(rig);
}

// Runs action and returns the first one-shot frame it put on the line.
QString FrameOf(Rig& rig, const std::function<void()>& action) {
    // Only frames recorded while action runs are looked at; poll frames, code 31, are skipped so
    // background polling is not taken for the request. An empty string means action sent no
    // one-shot frame.
    const auto before = rig.requests.size();
    action();
    for (auto i = before; i < rig.requests.size(); ++i) {
        if (testing::FrameBytes(rig.requests[i]).value(2) != QLatin1String("31"))
            return rig.requests[i];
    }
    return {};
}

// Builds a confirmation callback that ignores the checklist, counts its calls through asked when
// given, and answers ok.
setup::Confirm Answer(bool ok, int* asked = nullptr) {
    return [ok, asked](const setup::Checklist&) {
        if (asked) ++*asked;
        return ok;
    };
}

}  // namespace

class SetupSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void requestsAreByteExact();
    void broadcastIdAnswersWhateverTheConsoleId();
    void addressedSetIdThenTalkToTheNewId();
    void speedsReadBackFromTheUnit();
    void homingAndAlignmentRestoreTheTimeout();
    void silentOrExitingUnitEndsTheWait();
};

void SetupSessionTest::requestsAreByteExact() {
    Rig rig;
    QVERIFY(Online(rig));
    auto& core = rig.session.core();
    auto& s = rig.session.setup();
    const std::pair<Scroll, int> values[] = {
        {Scroll::PMax, 12000}, {Scroll::PMin, 300},  {Scroll::TMax, 6000}, {Scroll::TMin, 200},
        {Scroll::PSafe, 20},   {Scroll::PRamp, 50},  {Scroll::PDecel, 25}, {Scroll::TSafe, 21},
        {Scroll::TRamp, 51},   {Scroll::TDecel, 26}, {Scroll::PTop, 200},  {Scroll::TTop, 100},
        {Scroll::PITop, 150},  {Scroll::TITop, 75},  {Scroll::Timeout, 5}};
    for (const auto& [which, v] : values) s.Set(which, v);
    s.SetNormalReverse(0x15);

    using setup::SetupState;
    // Frames are 02, address, code, payload, checksum, 03; the checksum is the XOR of address,
    // code and payload, e.g. A1^00^2C^01^E0^2E = 42. The distinct values above let each payload
    // byte be traced: 2C 01 E0 2E is PMin 300 then PMax 12000, low byte first. Get requests carry
    // 80 in byte 3; the initial-max pair carries 40, the bit the 156 decoder tests.
    const struct {
        const char* frame;
        std::function<void()> send;
    } cases[] = {
        {"02 00 A1 00 2C 01 E0 2E 42 03", [&] { setup::SetPanStepRate(core, s); }},
        {"02 00 A1 80 00 00 00 00 21 03", [&] { setup::GetPanStepRate(core); }},
        {"02 00 A2 00 C8 00 70 17 0D 03", [&] { setup::SetTiltStepRate(core, s); }},
        {"02 00 A2 80 00 00 00 00 22 03", [&] { setup::GetTiltStepRate(core); }},
        {"02 00 92 14 32 19 00 1B 15 33 1A 00 91 03", [&] { setup::SetSpeedsAndRamps(core, s); }},
        {"02 00 92 80 00 00 00 00 00 00 00 12 03", [&] { setup::GetSpeedsAndRamps(core); }},
        {"02 00 9C 00 C8 64 30 03", [&] { setup::SetCurrentMaxSpeed(core, s); }},
        {"02 00 9C 80 00 00 1C 03", [&] { setup::GetCurrentMaxSpeed(core); }},
        {"02 00 9C 40 96 4B 01 03", [&] { setup::SetInitialMaxSpeed(core, s); }},
        {"02 00 9C C0 00 00 5C 03", [&] { setup::GetInitialMaxSpeed(core); }},
        {"02 00 96 05 93 03", [&] { setup::SetCommTimeout(core, s); }},
        {"02 00 96 80 16 03", [&] { setup::GetCommTimeout(core); }},
        {"02 00 95 1B 15 80 03", [&] { setup::SetNormalReverse(core, s); }},
        {"02 00 95 80 1B 15 03", [&] { setup::GetNormalReverse(core); }},
        {"02 00 97 1B 02 95 03", [&] { setup::SelectHeaterMode(core, 2); }},
        {"02 00 97 80 17 03", [&] { setup::GetHeaterMode(core); }},
        {"02 00 9A 9A 03", [&] { setup::GetFirmwareRevision(core); }},
        {"02 00 90 90 03", [&] { setup::GetCenter(core); }},
        {"02 00 91 91 03", [&] { setup::SetCenter(core); }},
    };
    for (const auto& c : cases) QCOMPARE(FrameOf(rig, c.send), QString::fromLatin1(c.frame));

    // The heater options send nothing while the gate is closed.
    {
        // The object returned by close() keeps the gate shut until the closing brace, so
        // SelectHeaterMode reports false.
        auto closed = core.gate().close();
        QVERIFY(!setup::SelectHeaterMode(core, 1));
    }
}

void SetupSessionTest::broadcastIdAnswersWhateverTheConsoleId() {
    const struct {
        int console;       // the ID the console addresses when it asks
        const char* next;  // the address byte of the frame after the broadcast
    } cases[] = {{7, "07"}, {3, "03"}};
    for (const auto& c : cases) {
        Rig rig;
        QVERIFY(OnlineAt(rig, 7));
        // After going online at 7 the console's address is moved, to 3 in the second row, to show
        // the broadcast answers regardless of it.
        rig.session.link().UnitAddress = static_cast<std::uint8_t>(c.console);
        QTest::qWait(300);
        auto& s = rig.session.setup();
        // The connection sequence does not read the ID, so the scroll still holds 0 and a later 7
        // can only come from the broadcast reply.
        QCOMPARE(s.value(Scroll::Id), 0);
        const auto before = rig.requests.size();
        QCOMPARE(FrameOf(rig, [&] { setup::GetUnitIdBroadcast(rig.session.core()); }),
                 QStringLiteral("02 00 9F 80 1F 03"));
        // The reply verifies against seed 0 and shows the unit's ID.
        QTRY_COMPARE(s.value(Scroll::Id), 7);
        QTRY_VERIFY(rig.requests.size() > before + 1);
        // The frame after the broadcast still goes to the console's own address; the reply does
        // not change it.
        QCOMPARE(testing::FrameBytes(rig.requests[before + 1]).value(1), QLatin1String(c.next));
    }
}

void SetupSessionTest::addressedSetIdThenTalkToTheNewId() {
    Rig rig;
    QVERIFY(OnlineAt(rig, 7));
    auto& core = rig.session.core();
    auto& s = rig.session.setup();
    s.Set(Scroll::Id, 12);
    // Sent to the old ID 07 carrying 0C, that is 12; checksum 07^9F^0C = 94.
    QCOMPARE(FrameOf(rig, [&] { setup::SetUnitIdAddressed(core, s); }),
             QStringLiteral("02 07 9F 0C 94 03"));
    QTRY_COMPARE(int(rig.unit.unit().setup().id), 12);
    QCOMPARE(int(rig.session.link().UnitAddress), 7);  // until the operator moves CurrIDScroll

    rig.session.link().UnitAddress = 12;
    // The local timeout is set to 50 first, so the later match shows the value came from the
    // unit's reply to address 0C.
    s.Set(Scroll::Timeout, 50);
    QCOMPARE(FrameOf(rig, [&] { setup::GetCommTimeout(core); }),
             QStringLiteral("02 0C 96 80 1A 03"));
    QTRY_COMPARE(s.value(Scroll::Timeout), int(rig.unit.unit().setup().commTimeout));
    QTRY_VERIFY(core.linkGood());
}

void SetupSessionTest::speedsReadBackFromTheUnit() {
    Rig rig;
    QVERIFY(Online(rig));
    auto& core = rig.session.core();
    auto& s = rig.session.setup();
    const std::pair<Scroll, int> pan[] = {
        {Scroll::PSafe, 33}, {Scroll::PRamp, 77}, {Scroll::PDecel, 44}};
    for (const auto& [which, v] : pan) s.Set(which, v);
    // true means the frame went out; the unit's pan accelRate reaching 77 ties PRamp to motor 0.
    QVERIFY(setup::SetSpeedsAndRamps(core, s));
    QTRY_COMPARE(int(rig.unit.unit().setup().motor[0].accelRate), 77);
    // Resetting the local values to 1 makes the read-back the only way they can return to 33, 77
    // and 44.
    for (const auto& [which, v] : pan) s.Set(which, 1);
    setup::GetSpeedsAndRamps(core);
    for (const auto& [which, v] : pan) QTRY_COMPARE(s.value(which), v);
}

void SetupSessionTest::homingAndAlignmentRestoreTheTimeout() {
    Rig rig;
    QVERIFY(Online(rig));
    auto& core = rig.session.core();
    auto& s = rig.session.setup();
    // Baseline of one-shot requests, so later checks count only what the procedures send.
    const auto codes = rig.requestCodes().size();

    // Cancel: nothing asked of the unit, nothing shown.
    int asked = 0;
    // Each procedure asks for confirmation once and, on a refusal, returns Cancelled without
    // sending.
    QCOMPARE(setup::HomingCycle(core, s, Answer(false, &asked)), setup::ProcedureEnd::Cancelled);
    QCOMPARE(setup::InitialAlignment(core, s, Answer(false, &asked)),
             setup::ProcedureEnd::Cancelled);
    QTest::qWait(300);
    QCOMPARE(asked, 2);
    QCOMPARE(rig.requestCodes().size(), codes);
    QVERIFY(s.text(setup::Text::PanIndex).isEmpty());

    rig.unit.control(QStringLiteral("index tilt off"));
    QString shownWhileBusy;
    // Captures the pan text at the moment the homing request goes out, before any reply can change
    // it.
    rig.onRequest(0x9E, -1, [&] { shownWhileBusy = s.text(setup::Text::PanIndex); });
    // HomingCycle returns only after the unit answers, so the texts below are already decoded;
    // with tilt indexing off only pan finds its index.
    QCOMPARE(setup::HomingCycle(core, s, Answer(true)), setup::ProcedureEnd::Answered);
    QCOMPARE(shownWhileBusy, QStringLiteral("Looking..."));
    QCOMPARE(s.text(setup::Text::PanIndex), QStringLiteral("Index Found"));
    QCOMPARE(s.text(setup::Text::TiltIndex), QStringLiteral("No Index Found"));
    // After homing the reply timer is at 250 ms and polling is no longer held.
    QCOMPARE(core.replyTimer().interval(), 250);
    QVERIFY(!rig.session.link().PollHold);

    QCOMPARE(setup::InitialAlignment(core, s, Answer(true)), setup::ProcedureEnd::Answered);
    // Alignment leaves the reply timer at 1000 ms, and the two procedures together sent exactly 9E
    // then 9D.
    QCOMPARE(core.replyTimer().interval(), 1000);
    QCOMPARE(rig.requestCodes().mid(codes), (QStringList{"9E", "9D"}));
    QVERIFY(core.linkGood());
}

void SetupSessionTest::silentOrExitingUnitEndsTheWait() {
    Rig rig;
    QVERIFY(Online(rig));
    auto& core = rig.session.core();
    auto& s = rig.session.setup();
    // The simulated unit stops answering, so the procedure can end only through its busy time-out.
    rig.unit.control(QStringLiteral("fault silent on"));
    QElapsedTimer clock;
    clock.start();
    // A short busy time-out stands in for the 20 s one.
    QCOMPARE(setup::HomingCycle(core, s, Answer(true), 600), setup::ProcedureEnd::Silent);
    QVERIFY2(clock.elapsed() >= 500 && clock.elapsed() < 3000,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(core.replyTimer().interval(), 250);
    // Without a reply the pan text stays at Looking..., yet the procedure is no longer marked
    // running.
    QCOMPARE(s.text(setup::Text::PanIndex), QStringLiteral("Looking..."));
    QVERIFY(!s.procedureRunning());
    rig.unit.control(QStringLiteral("fault silent off"));
    QTRY_VERIFY(core.linkGood());  // polls again

    // The timer can fire only if InitialAlignment runs the event loop while it waits; Exit then
    // ends that wait with Aborted well before any time-out.
    QTimer::singleShot(300, &core, [&core] { core.Exit(); });
    clock.restart();
    QCOMPARE(setup::InitialAlignment(core, s, Answer(true)), setup::ProcedureEnd::Aborted);
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(core.replyTimer().interval(), 1000);
}

QTEST_MAIN(SetupSessionTest)
#include "setup_session_test.moc"
