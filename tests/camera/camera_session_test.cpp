// The camera settings' decoders, and pass-through and settings round trips
// against the simulated unit.
#include <QSignalSpy>
#include <QtTest>

#include "../session/session_rig.h"
#include "camera/camera_config.h"
#include "camera/pass_through.h"
#include "sim/unit.h"

using namespace ptc;
using camera::CameraConfig;
using testing::Rig;

namespace {

// True only when the rig's session, started with these settings, ends Online. The tests that talk
// to the simulated unit begin with it.
bool Online(Rig& rig) {
    return rig.session.StartConnection({1, 57600}) == console::ConnectResult::Online;
}

// A verified reply as the parser leaves it: code, payload, checksum, ETX.
struct Reply {
    // Zero-filled, so the two bytes after the payload, where the checksum and ETX sit, read as 0.
    proto::FrameBuffer rx{};
    int length = 0;
    explicit Reply(std::initializer_list<std::uint8_t> codeAndPayload) {
        std::copy(codeAndPayload.begin(), codeAndPayload.end(), rx.begin());
        // Code plus payload plus those two bytes: {96, 0x23, 0xC7} gives 5.
        length = static_cast<int>(codeAndPayload.size()) + 2;
    }
};

// The camera requests sent from now on (polls left out), as hex text.
QStringList Sent(const Rig& rig, qsizetype from, const QString& code) {
    QStringList out;
    for (qsizetype i = from; i < rig.requests.size(); ++i) {
        // FrameBytes gives the frame as hex strings, with the code as the third entry. mid drops
        // two entries at each end, so a 98 frame reads "62 05 ...". value() returns an empty
        // string past the end, so a short frame never matches.
        const QStringList b = testing::FrameBytes(rig.requests[i]);
        if (b.value(2) == code) out << b.mid(2, b.size() - 4).join(QLatin1Char(' '));
    }
    return out;
}

}  // namespace

class CameraSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void lineDecodeAndLabelClicks();
    void timeoutDecodeAndSpins_data();
    void timeoutDecodeAndSpins();
    void lensDecodeSetsBoxesWithTheGateClosed();
    void shortRepliesChangeNothing();
    void passThroughReachesTheCameraAndItsAnswerComesBack();
    void settingsRoundTrip();
    void auxEchoSettlesWithTwoRepliesInFlight();
    void auxWithTheGateClosedSendsNothing();
};

// In these expectations the baud caption follows the low three bits (3 is 19.2, 7 is 115.2, 0 is
// Dis), and the level caption follows 0x20 (set is 422, clear is 232).
void CameraSessionTest::lineDecodeAndLabelClicks() {
    Rig rig;
    CameraConfig& c = rig.session.cameraConfig();
    QSignalSpy changed(&c, &CameraConfig::lineChanged);
    const Reply r{96, 0x23, 0xC7};
    c.DecodeLine(r.rx, r.length);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(c.CamComm[0], std::uint8_t{0x23});
    QCOMPARE(camera::BaudCaption(c.CamComm[0]), QStringLiteral("19.2"));
    QCOMPARE(camera::LevelCaption(c.CamComm[0]), QStringLiteral("422"));
    QCOMPARE(c.CamComm[1], std::uint8_t{0x07});  // bits 7 and 6 dropped
    QCOMPARE(camera::BaudCaption(c.CamComm[1]), QStringLiteral("115.2"));
    QCOMPARE(camera::LevelCaption(c.CamComm[1]), QStringLiteral("232"));

    // Index 7 steps round to "Dis" and keeps the other bits.
    const Reply high{96, 0x3F, 0};
    c.DecodeLine(high.rx, high.length);
    c.BaudLabel_Click(0);
    QCOMPARE(c.CamComm[0], std::uint8_t{0x38});
    QCOMPARE(camera::BaudCaption(c.CamComm[0]), QStringLiteral("Dis"));
    // The level click changes only 0x20: 0x38 becomes 0x18. Camera index 1's byte, 0 after the
    // second reply, gains 0x20 and shows 422.
    c.LevelLabel_Click(0);
    QCOMPARE(c.CamComm[0], std::uint8_t{0x18});
    c.LevelLabel_Click(1);
    QCOMPARE(camera::LevelCaption(c.CamComm[1]), QStringLiteral("422"));
}

void CameraSessionTest::timeoutDecodeAndSpins_data() {
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("afterUp");
    QTest::addColumn<QString>("afterDown");
    // Columns: the reply byte, its caption, the byte held, the caption one step up from it, and
    // the caption one step down from a fresh decode.
    QTest::newRow("10") << 10 << "80ms" << 10 << "88ms"
                        << "72ms";
    QTest::newRow("1") << 1 << "8ms" << 1 << "16ms"
                       << "8ms";
    QTest::newRow("100") << 100 << "800ms" << 100 << "800ms"
                         << "792ms";
    // 0 and 200 show *U* but are held as 1, so their steps start from 8ms.
    QTest::newRow("0") << 0 << "*U*" << 1 << "16ms"
                       << "8ms";
    QTest::newRow("200") << 200 << "*U*" << 1 << "16ms"
                         << "8ms";
}

// The labels show the unit's milliseconds (8 per step) whether read or stepped.
void CameraSessionTest::timeoutDecodeAndSpins() {
    QFETCH(int, reply);
    Rig rig;
    CameraConfig& c = rig.session.cameraConfig();
    // Index 0 gets 50 in every row: 50 × 8 = 400ms.
    const Reply r{101, 50, static_cast<std::uint8_t>(reply)};
    c.DecodeTimeout(r.rx, r.length);
    QCOMPARE(c.timeoutCaption(0), QStringLiteral("400ms"));
    QTEST(c.timeoutCaption(1), "caption");
    QTEST(static_cast<int>(c.CamTimeout[1]), "held");
    // Up from 100 stays at 800ms and down from 1 stays at 8ms, so the spin keeps the value within
    // 1 to 100.
    c.CamTOSpin(1, true);
    QTEST(c.timeoutCaption(1), "afterUp");
    // Decoded again so the down step starts from the reply, not from the value just stepped up.
    c.DecodeTimeout(r.rx, r.length);
    c.CamTOSpin(1, false);
    QTEST(c.timeoutCaption(1), "afterDown");
    QCOMPARE(c.timeoutCaption(0), QStringLiteral("400ms"));  // the other camera untouched
}

void CameraSessionTest::lensDecodeSetsBoxesWithTheGateClosed() {
    Rig rig;
    CameraConfig& c = rig.session.cameraConfig();
    auto& gate = rig.session.core().gate();
    std::vector<bool> gateDuring;
    connect(&c, &CameraConfig::lensChanged, this, [&] { gateDuring.push_back(gate.isOpen()); });
    // Each camera's part is flags, zoom minimum and focus minimum. 0xC8 is held as 0x48 with bit 7
    // dropped, and index 1 gets 0x7E, 255 and 0.
    const Reply r{97, 0xC8, 7, 8, 0x7E, 255, 0};
    // Decoded once with the gate closed and once with it open. The handler sees it closed both
    // times, and afterwards the gate is back as it was.
    for (const bool open : {false, true}) {
        gate.setOpen(open);
        c.DecodeLens(r.rx, r.length);
        QCOMPARE(gate.isOpen(), open);  // as it was, not forced open
    }
    QCOMPARE(gateDuring, (std::vector<bool>{false, false}));
    QCOMPARE(c.lens.LensFlags[0], std::uint8_t{0x48});
    QCOMPARE(c.lens.LensFlags[1], std::uint8_t{0x7E});
    QCOMPARE(c.minSpeed(0, camera::MinSpeed::Zoom), std::uint8_t{7});
    QCOMPARE(c.minSpeed(0, camera::MinSpeed::Focus), std::uint8_t{8});
    QCOMPARE(c.minSpeed(1, camera::MinSpeed::Zoom), std::uint8_t{255});
    // The minimum speeds stop at the byte's ends rather than wrapping.
    c.MinSpin(1, camera::MinSpeed::Zoom, true);    // held at 255
    c.MinSpin(1, camera::MinSpeed::Focus, false);  // held at 0
    QCOMPARE(c.minSpeed(1, camera::MinSpeed::Zoom), std::uint8_t{255});
    QCOMPARE(c.minSpeed(1, camera::MinSpeed::Focus), std::uint8_t{0});

    // Box clicks change the flags only with the gate open.
    c.LensCheck_Click(0, 6, false);
    // The gate is still open from the loop's last pass, so clearing bit 6 (0x40) turns 0x48 into
    // 0x08.
    QCOMPARE(c.lens.LensFlags[0], std::uint8_t{0x08});
    gate.setOpen(false);
    c.LensCheck_Click(0, 6, true);
    QCOMPARE(c.lens.LensFlags[0], std::uint8_t{0x08});
}

void CameraSessionTest::shortRepliesChangeNothing() {
    Rig rig;
    CameraConfig& c = rig.session.cameraConfig();
    QSignalSpy line(&c, &CameraConfig::lineChanged);
    QSignalSpy lens(&c, &CameraConfig::lensChanged);
    // Each is one byte short, length 4 against 5 and 8 against 9, and the decoders take neither.
    Reply shortLine{96, 0x23};
    Reply shortLens{97, 1, 2, 3, 4, 5};
    c.DecodeLine(shortLine.rx, shortLine.length);
    c.DecodeLens(shortLens.rx, shortLens.length);
    QCOMPARE(line.count() + lens.count(), 0);
    QCOMPARE(c.CamComm[0], std::uint8_t{0});
}

void CameraSessionTest::passThroughReachesTheCameraAndItsAnswerComesBack() {
    Rig rig;
    QVERIFY(Online(rig));
    rig.session.cameraHex = {true, false};
    std::array<QString, 2> answer;
    // Answers come in status displays, maybe split, so each camera's non-empty pieces are appended
    // until the waits see them.
    connect(&rig.session, &session::Session::statusDecoded, this,
            [&](const console::StatusDisplay& d) {
                for (std::size_t cam = 0; cam < 2; ++cam) {
                    if (d.cameraText[cam] && !d.cameraText[cam]->empty())
                        answer[cam] += QString::fromLatin1(d.cameraText[cam]->c_str());
                }
            });
    const qsizetype from = rig.requests.size();
    QVERIFY(camera::SendPassThrough(rig.session.core(), 0, {0x81, 0x09, 0x04, 0x00, 0xFF}, false));
    QVERIFY(camera::SendPassThrough(rig.session.core(), 1, {'I', 'D', '?'}, true));
    // After code 98 comes a count byte: 0x05 for five bytes to index 0, and 0x84 for index 1,
    // which is 0x80 plus four ("ID?" and the 0D that the true flag adds).
    QCOMPARE(Sent(rig, from, QStringLiteral("62")),
             (QStringList{"62 05 81 09 04 00 FF", "62 84 49 44 3F 0D"}));
    QTRY_VERIFY_WITH_TIMEOUT(answer[1].contains(QLatin1String("CAM2")), 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!answer[0].isEmpty(), 3000);
    QVERIFY2(answer[0].startsWith(QLatin1String("FA")), qPrintable(answer[0]));
}

void CameraSessionTest::settingsRoundTrip() {
    Rig rig;
    QVERIFY(Online(rig));
    CameraConfig& c = rig.session.cameraConfig();
    auto& unit = rig.unit.unit().setup();
    // The connection read what the unit holds (the lens read is its last request).
    QTRY_COMPARE_WITH_TIMEOUT(c.lens.LensFlags[1], unit.camera[1].lensFlags, 1000);
    QCOMPARE(c.CamComm[0], unit.camera[0].line);
    QCOMPARE(c.timeoutCaption(0), camera::TimeoutCaption(unit.camera[0].timeout));

    c.BaudLabel_Click(0);
    c.LevelLabel_Click(1);
    c.CamTOSpin(0, true);
    c.MinSpin(1, camera::MinSpeed::Focus, true);
    c.LensCheck_Click(1, 2, true);
    const qsizetype from = rig.requests.size();
    QVERIFY(c.SetLine());
    QVERIFY(c.SetTimeout());
    QVERIFY(c.SetLens());
    QTest::qWait(200);
    // After 200 ms the unit holds the edits. 0x21 carries the level click's 0x20, 0x4C carries bit
    // 2 (0x04) from the box, and 11 is one spin up.
    QCOMPARE(unit.camera[0].line, c.CamComm[0]);
    QCOMPARE(unit.camera[1].line, std::uint8_t{0x21});
    QCOMPARE(unit.camera[0].timeout, std::uint8_t{11});
    QCOMPARE(unit.camera[1].focusMin, std::uint8_t{1});
    QCOMPARE(unit.camera[1].lensFlags, std::uint8_t{0x4C});

    unit.camera[0].line = 0x05;
    unit.camera[1].timeout = 0;  // a value the console cannot show
    unit.camera[0].zoomMin = 9;
    QVERIFY(c.GetLine());
    QVERIFY(c.GetTimeout());
    QVERIFY(c.GetLens());
    // GetLens went out last, so waiting for its value also covers the two reads before it.
    QTRY_COMPARE_WITH_TIMEOUT(c.lens.ZoomMin[0], std::uint8_t{9}, 2000);
    QCOMPARE(c.CamComm[0], std::uint8_t{0x05});
    QCOMPARE(c.timeoutCaption(1), QStringLiteral("*U*"));
    // The lens get carries the console's minimum speeds and camera 2's flags.
    QCOMPARE(Sent(rig, from, QStringLiteral("61")).value(1),
             QStringLiteral("61 80 00 00 4C 00 01"));
    // value(1) skips the Set frame sent after from and reads the Get.
    QCOMPARE(Sent(rig, from, QStringLiteral("60")).value(1), QStringLiteral("60 80 00"));
}

// Two 102 requests in flight whose replies disagree (a slow unit): the boxes
// follow each reply, but the echoes die out instead of undoing each other.
void CameraSessionTest::auxEchoSettlesWithTwoRepliesInFlight() {
    Rig rig;
    QVERIFY(Online(rig));
    CameraConfig& c = rig.session.cameraConfig();
    // The simulated unit delays its requests, so both aux frames are in flight at once.
    rig.unit.control(QStringLiteral("fault delay-requests 180"));
    const qsizetype from = rig.requests.size();
    QVERIFY(c.AuxCheck_Click(0x01));
    QVERIFY(c.AuxCheck_Click(0x03));
    QTest::qWait(2000);
    const QStringList sent = Sent(rig, from, QStringLiteral("66"));
    // A bound of four frames allows some echo but fails any ping-pong that keeps sending.
    QVERIFY2(sent.size() <= 4, qPrintable(sent.join(QLatin1String(" | "))));
    const qsizetype settled = rig.requests.size();
    QTest::qWait(800);
    // Once sending stops, the console's aux byte must match the unit's, so the last reply won.
    QCOMPARE(Sent(rig, settled, QStringLiteral("66")), QStringList());
    QCOMPARE(c.aux(), rig.unit.unit().setup().aux);
}

void CameraSessionTest::auxWithTheGateClosedSendsNothing() {
    Rig rig;
    QVERIFY(Online(rig));
    CameraConfig& c = rig.session.cameraConfig();
    auto& gate = rig.session.core().gate();
    gate.setOpen(false);
    const qsizetype from = rig.requests.size();
    QVERIFY(!c.AuxCheck_Click(0x03));
    // A reply that changes the boxes with the gate closed is not sent back.
    const Reply r{102, 0xF6};
    // 0xF6 is held as 0x06. With the gate closed, the changed boxes send no frame in the next 300
    // ms.
    c.DecodeAux(r.rx, r.length);
    QCOMPARE(c.aux(), std::uint8_t{0x06});
    QTest::qWait(300);
    QCOMPARE(Sent(rig, from, QStringLiteral("66")), QStringList());
    // Open, a changed box goes back once, and its echo ends there.
    gate.setOpen(true);
    const Reply back{102, 0x01};
    // With the gate open, decoding 0x01 sends it back as one frame. The unit's reply to that frame
    // matches the boxes, so nothing follows.
    c.DecodeAux(back.rx, back.length);
    QTRY_COMPARE_WITH_TIMEOUT(rig.unit.unit().setup().aux, std::uint8_t{0x01}, 1000);
    QTest::qWait(400);
    QCOMPARE(Sent(rig, from, QStringLiteral("66")), QStringList{"66 01"});
}

QTEST_MAIN(CameraSessionTest)
#include "camera_session_test.moc"
