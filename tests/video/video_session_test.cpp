// Video and on-screen display requests as frames on the line to the simulated unit.
#include <QTimer>
#include <QtTest>

#include "../session/session_rig.h"
#include "sim/unit.h"

using namespace ptc;
using testing::Rig;

namespace {

// Command code and payload of a request frame, as hex: start, address,
// checksum and end left out.
QString Body(const QString& frameText) {
    const QStringList b = testing::FrameBytes(frameText);
    return b.mid(2, b.size() - 4).join(QLatin1Char(' '));
}

// Bodies of the one-shot requests with this code, in order.
QStringList Sent(const Rig& rig, const char* code) {
    QStringList out;
    for (const QString& t : rig.requests) {
        if (testing::FrameBytes(t).value(2) == QLatin1String(code)) out << Body(t);
    }
    return out;
}

QString LastRequest(const Rig& rig) {
    for (auto it = rig.requests.crbegin(); it != rig.requests.crend(); ++it) {
        if (testing::FrameBytes(*it).value(2) != QLatin1String("31")) return Body(*it);
    }
    return {};
}

video::OsdSource Controls(video::OsdControls c) {
    return [c] { return c; };
}

constexpr auto kOn = Qt::Checked;
constexpr auto kOff = Qt::Unchecked;

}  // namespace

class VideoSessionTest : public QObject {
    Q_OBJECT
  private slots:
    void gateHoldsChangesUntilTheConnectionEnds();
    void requestsCarryTheHeldBytes();
    void aChangeMadeWhileAnotherWaitsGoesOutAfterIt();
};

// During the connection sequence, after the unit's video and display replies
// have been decoded (a decode must not open the gate early).
void VideoSessionTest::gateHoldsChangesUntilTheConnectionEnds() {
    Rig rig;
    auto& video = rig.session.video();
    auto& osd = rig.session.osd();
    QList<bool> gated, ungated;
    std::optional<QString> name;
    rig.onRequest(0x75, 0x80, [&] {
        QTimer::singleShot(0, [&] {
            gated = {video.VidOption_Click(3),
                     video.PALCheck_Click(kOn),
                     video.BlankCheck_Click(kOn, kOn),
                     video.CamPwrCheck_Click(kOff, kOff),
                     osd.AngleChanged(Controls({kOn, kOn, 5})),
                     osd.AngStorBut_Click({kOn, kOn, 5}),
                     osd.IdChanged(Controls({kOn, kOff, 5})),
                     osd.NameStoreBut_Click({kOn, kOff, 5})};
            ungated = {video.StoreInitBut_Click(), video.GetVidBut_Click()};
            name = osd.NameSaveBut_Click(QStringLiteral("GATE"));
        });
    });
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    QCOMPARE(gated, QList<bool>(8, false));
    QCOMPARE(ungated, (QList<bool>{true, true}));
    QCOMPARE(name, std::optional<QString>(QStringLiteral("GATE")));
    // The unit's mode 1 with both cameras on, stored, and nothing a gated handler made.
    QCOMPARE(Sent(rig, "64"), (QStringList{"64 80 00", "64 41 0C", "64 80 00"}));
    QCOMPARE(Sent(rig, "70"), QStringList{"70 80"});
    QCOMPARE(Sent(rig, "71"), QStringList{"71 80"});
    QCOMPARE(Sent(rig, "75").last(), QStringLiteral("75 47 41 54 45 20 20 20 20 20 20 20 20"));
    QVERIFY(rig.session.core().gate().isOpen());
}

void VideoSessionTest::requestsCarryTheHeldBytes() {
    Rig rig;
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    auto& video = rig.session.video();
    auto& osd = rig.session.osd();
    QTRY_COMPARE(video.held(), (video::VideoBytes{0x01, 0x0C}));  // the unit's own

    const struct {
        const char* what;
        std::function<bool()> act;
        const char* body;
    } steps[] = {
        {"PAL on", [&] { return video.PALCheck_Click(kOn); }, "64 09 0C"},
        {"blank Vout A", [&] { return video.BlankCheck_Click(kOff, kOn); }, "64 29 0C"},
        {"mode 6 keeps PAL and blank", [&] { return video.VidOption_Click(6); }, "64 2E 0C"},
        {"store", [&] { return video.StoreInitBut_Click(); }, "64 6E 0C"},
        {"next change does not store", [&] { return video.VidOption_Click(2); }, "64 2A 0C"},
        {"greyed power box clears",
         [&] { return video.CamPwrCheck_Click(kOn, Qt::PartiallyChecked); }, "64 2A 04"},
        {"get", [&] { return video.GetVidBut_Click(); }, "64 80 00"},
        {"angle save as initial",
         [&] {
             return osd.AngStorBut_Click({kOn, kOn, 11});
         },
         "70 7B"},
        {"ID line 3 to 4",
         [&] {
             return osd.IdChanged(Controls({kOff, kOff, 4}));
         },
         "71 04"},
        {"site name", [&] { return osd.NameSaveBut_Click(QStringLiteral("ROOF 2")).has_value(); },
         "75 52 4F 4F 46 20 32 20 20 20 20 20 20"},
    };
    for (const auto& s : steps) {
        QVERIFY2(s.act(), s.what);
        QCOMPARE(LastRequest(rig), QString::fromLatin1(s.body));
    }
    // The unit holds what was sent, and the store's copy keeps the stored mode.
    const auto& setup = rig.unit.unit().setup();
    QTRY_COMPARE(setup.display.videoMode, std::uint8_t{0x2A});
    QCOMPARE(setup.display.videoOption, std::uint8_t{0x04});
    QCOMPARE(setup.displayPowerUp.videoMode, std::uint8_t{0x2E});
    QCOMPARE(setup.displayPowerUp.angleDisplay, std::uint8_t{0x3B});
    QCOMPARE(video.held(), (video::VideoBytes{0x2A, 0x04}));
}

// The operator clicks again before the line is granted: the second change must
// not overtake the first, or the older frame would undo it at the unit.
void VideoSessionTest::aChangeMadeWhileAnotherWaitsGoesOutAfterIt() {
    Rig rig;
    QCOMPARE(rig.session.StartConnection({1, 57600}), console::ConnectResult::Online);
    auto& video = rig.session.video();
    QTRY_COMPARE(video.held(), (video::VideoBytes{0x01, 0x0C}));
    rig.requests.clear();
    bool nested = false;
    QTimer::singleShot(0, [&] { nested = video.BlankCheck_Click(kOff, kOn); });
    QVERIFY(video.PALCheck_Click(kOn));
    QVERIFY(nested);
    QCOMPARE(Sent(rig, "64"), (QStringList{"64 09 0C", "64 29 0C"}));
    QTRY_COMPARE(rig.unit.unit().setup().display.videoMode, std::uint8_t{0x29});
    QTest::qWait(300);  // the replies to both are in
    QCOMPARE(video.held(), (video::VideoBytes{0x29, 0x0C}));
}

QTEST_MAIN(VideoSessionTest)
#include "video_session_test.moc"
