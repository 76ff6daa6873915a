// The Video page and the camera power boxes end to end against the simulated unit.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "../support/frame_text.h"
#include "session/session.h"
#include "sim/unit.h"
#include "window_rig.h"

using namespace ptc;

namespace {

// Index of the Video page in the SSTab1 tabs, made the current page by the Rig constructor.
constexpr int kVideoPage = 5;

// Gives each test a connected window on the Video page and records, in order, the code and payload
// of every request frame it sends, so that one-shot requests can be compared as hex strings.
struct Rig : testing::WindowRig {
    QStringList frames;  // one-shot requests sent since the last take, as "64 09 0C"

    // The unit's display setup is written before StartBut_Click, so the window reads these values
    // while it connects; controlsAsLaidOutAndReadFromTheUnit then finds NumLineScroll at 3 and
    // NumDisCheck clear.
    Rig() {
        // Both overlays off, the ID line on line 3.
        unit.unit().setup().display.angleDisplay = 0x00;
        unit.unit().setup().display.idDisplay = 0x03;
        window->MenuBPS_Click(5);
        window->StartBut_Click();
        tabs()->setCurrentIndex(kVideoPage);
        // Only frames emitted after this connection is made are collected, and each test still
        // calls take() before acting, so it starts from an empty list.
        QObject::connect(&window->session().core(), &console::ConsoleCore::txFrameText,
                         [this](const QString& t) {
                             // FrameBytes gives one hex string per byte, and value(2) is the
                             // command code. Frames with code 31 are not recorded. The rest lose
                             // two bytes at each end: a seven-byte frame with 64 09 0C in the
                             // middle is stored as "64 09 0C".
                             const QStringList b = testing::FrameBytes(t);
                             if (b.value(2) != QLatin1String("31"))
                                 frames << b.mid(2, b.size() - 4).join(QLatin1Char(' '));
                         });
    }
    // Looks a control up by object name. A missing name logs a warning naming it and returns null,
    // so a failing test shows which control was absent.
    template <typename T = QWidget>
    T* w(const QString& name) const {
        auto* found = find<T>(name);
        if (!found) qWarning("no control %s", qPrintable(name));
        return found;
    }
    QCheckBox* box(const QString& name) const { return w<QCheckBox>(name); }
    QRadioButton* option(const QString& name) const { return w<QRadioButton>(name); }
    // std::exchange hands back the collected frames and leaves the list empty, so each call
    // returns only what was sent since the previous one.
    QStringList take() { return std::exchange(frames, {}); }
    // A reply as the unit would send it, through the decoder of its code.
    void reply(std::uint8_t code, std::uint8_t r1, std::uint8_t r2) {
        auto& s = window->session();
        // The braces zero the buffer, so only the code and the two reply bytes carry data.
        proto::FrameBuffer rx{};
        rx[0] = code;
        rx[1] = r1;
        rx[2] = r2;
        // The code alone picks the decoder; any code other than 100, 99, 112 and 113 fills the
        // buffer and changes nothing. Decoding directly skips the line, so only the window's
        // reaction to a reply is exercised.
        if (code == 100) s.video().DecodeVideoReply(rx);
        if (code == 99) s.video().DecodeLegacyReply(rx);
        if (code == 112) s.osd().DecodeAngleReply(rx);
        if (code == 113) s.osd().DecodeIdReply(rx);
    }
};

}  // namespace

// Each slot builds its own Rig, so no window, unit state or recorded frames pass from one test to
// the next.
class VideoWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsAsLaidOutAndReadFromTheUnit();
    void repliesSetControlsAndSendNothing();
    void storedModeSurvivesAPowerCycle();
    void osdControlsSendTheirBytes();
};

void VideoWindowTest::controlsAsLaidOutAndReadFromTheUnit() {
    Rig rig;
    QCOMPARE(rig.w<QGroupBox>(QStringLiteral("VidConfigFrame"))->title(),
             QStringLiteral("Video Config"));
    QCOMPARE(rig.w<QGroupBox>(QStringLiteral("LegVidConfigFrame"))->title(),
             QStringLiteral("Legacy Video Config"));
    QCOMPARE(rig.w<QGroupBox>(QStringLiteral("Frame1"))->title(),
             QStringLiteral("OSD Angle Display"));
    QCOMPARE(rig.w<QGroupBox>(QStringLiteral("Frame2"))->title(),
             QStringLiteral("OSD ID/Name Display"));
    // Expected Vout A and Vout B label texts for each of the eight VidOption buttons; the buttons
    // have no text of their own, so these labels are all that names a mode.
    const char* const routing[8][2] = {
        {"Vin A", "Vin A"}, {"Vin A/OSD", "Vin A"}, {"Vin B", "Vin A"}, {"Vin B/OSD", "Vin A"},
        {"Vin B", "Vin A"}, {"Vin B", "Vin A/OSD"}, {"Vin B", "Vin B"}, {"Vin B", "Vin B/OSD"}};
    for (int i = 0; i < 8; ++i) {
        QVERIFY(rig.option(QStringLiteral("VidOption(%1)").arg(i))->text().isEmpty());
        QCOMPARE(rig.w<QLabel>(QStringLiteral("VoutALabel(%1)").arg(i))->text(),
                 QLatin1String(routing[i][0]));
        QCOMPARE(rig.w<QLabel>(QStringLiteral("VoutBLabel(%1)").arg(i))->text(),
                 QLatin1String(routing[i][1]));
    }
    QCOMPARE(rig.box(QStringLiteral("BlankCheck(0)"))->text(), QStringLiteral("Blank Vout B"));
    QCOMPARE(rig.box(QStringLiteral("BlankCheck(1)"))->text(), QStringLiteral("Blank Vout A"));
    QCOMPARE(rig.w<QPushButton>(QStringLiteral("StoreInitBut"))->toolTip(),
             QStringLiteral("Store The Above Configuration As The Initial Power Up Configuration"));
    // The legacy group is only ever set from replies in these tests, and every one of its controls
    // must be disabled.
    const QStringList legacy = {"LVidOption(0)", "LVidOption(1)",   "LVidOption(2)",
                                "LVidOption(3)", "LCamPwrCheck(0)", "LCamPwrCheck(1)"};
    for (const QString& name : legacy) QVERIFY2(!rig.w(name)->isEnabled(), qPrintable(name));
    QCOMPARE(rig.option(QStringLiteral("LVidOption(1)"))->text(), QStringLiteral("Video Sel"));
    // Both line scroll bars stop at 11; a reply naming a higher line is shown as 0, as the 0x1C
    // reply below shows.
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("AngLineScroll"))->maximum(), 11);
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("NumLineScroll"))->maximum(), 11);

    // The simulated unit starts in mode 1 with both cameras powered.
    QVERIFY(rig.option(QStringLiteral("VidOption(1)"))->isChecked());
    QVERIFY(rig.option(QStringLiteral("LVidOption(3)"))->isChecked());
    for (int cam = 0; cam < 2; ++cam) {
        QVERIFY(rig.box(QStringLiteral("CamPwrCheck(%1)").arg(cam))->isChecked());
        QVERIFY(rig.box(QStringLiteral("LCamPwrCheck(%1)").arg(cam))->isChecked());
    }
    QVERIFY(!rig.box(QStringLiteral("PALCheck"))->isChecked());
    QVERIFY(!rig.box(QStringLiteral("NumDisCheck"))->isChecked());
    // The 3 comes from idDisplay 0x03 set in the Rig constructor, and the value label beside the
    // scroll bar must match it.
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("NumLineScroll"))->value(), 3);
    QCOMPARE(rig.w<QLabel>(QStringLiteral("NumLineScrollValue"))->text(), QStringLiteral("3"));
}

void VideoWindowTest::repliesSetControlsAndSendNothing() {
    Rig rig;
    rig.take();
    // With every bit set, the reply decodes to mode 7, PAL, both outputs blanked and both cameras
    // powered. The legacy mirror shows Blank, which is LVidOption(2).
    rig.reply(100, 0xFF, 0xFF);
    QVERIFY(rig.option(QStringLiteral("VidOption(7)"))->isChecked());
    QVERIFY(rig.option(QStringLiteral("LVidOption(2)"))->isChecked());  // "Blank Video"
    for (const char* name : {"PALCheck", "BlankCheck(0)", "BlankCheck(1)", "CamPwrCheck(0)",
                             "CamPwrCheck(1)", "LCamPwrCheck(0)", "LCamPwrCheck(1)"})
        QVERIFY2(rig.box(QLatin1String(name))->isChecked(), name);
    // 0x16 is mode 6 (low bits 110) plus the 0x10 blank-B bit. r2 0x00 clears both camera power
    // bits, and the legacy mirror moves to "Video Sel".
    rig.reply(100, 0x16, 0x00);  // mode 6, Vout B blanked
    QVERIFY(rig.option(QStringLiteral("VidOption(6)"))->isChecked());
    QVERIFY(rig.option(QStringLiteral("LVidOption(1)"))->isChecked());
    QVERIFY(!rig.box(QStringLiteral("CamPwrCheck(1)"))->isChecked());
    // For a legacy reply the low two bits select the option and bits 2 and 3 carry camera power.
    // 0x07 has low bits 3, giving LVidOption(3), and bit 2 set, so camera 1 is on and camera 2
    // off.
    rig.reply(99, 0x07, 0);
    QVERIFY(rig.option(QStringLiteral("LVidOption(3)"))->isChecked());
    QVERIFY(rig.box(QStringLiteral("LCamPwrCheck(0)"))->isChecked());
    QVERIFY(!rig.box(QStringLiteral("LCamPwrCheck(1)"))->isChecked());
    // 0x08 has low bits 0, shown as Blank, and only bit 3 set, so only camera 2 is powered.
    rig.reply(99, 0x08, 0);
    QVERIFY(rig.option(QStringLiteral("LVidOption(2)"))->isChecked());
    QVERIFY(rig.box(QStringLiteral("LCamPwrCheck(1)"))->isChecked());
    QVERIFY(rig.option(QStringLiteral("VidOption(6)"))->isChecked());  // 99 leaves these alone
    rig.reply(112, 0x2B, 0);
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("AngLineScroll"))->value(), 11);
    QVERIFY(rig.box(QStringLiteral("AngSgnCheck"))->isChecked());
    rig.reply(112, 0x1C, 0);
    QVERIFY(rig.box(QStringLiteral("AngDisCheck"))->isChecked());
    QVERIFY(!rig.box(QStringLiteral("AngSgnCheck"))->isChecked());
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("AngLineScroll"))->value(), 0);
    rig.reply(113, 0x5B, 0);
    QVERIFY(rig.box(QStringLiteral("NumDisCheck"))->isChecked());
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("NumLineScroll"))->value(), 11);
    QCOMPARE(rig.w<QLabel>(QStringLiteral("NumLineScrollValue"))->text(), QStringLiteral("11"));

    QTest::qWait(400);  // several pacing ticks: room for any echo to go out
    QCOMPARE(rig.take(), QStringList());
    // The control gate still reads true after these decodes.
    QVERIFY(rig.window->controlGate());
    // The held bytes are those of the last code 100 reply; the two code 99 replies left them as
    // they were.
    QCOMPARE(rig.window->session().video().held(), (video::VideoBytes{0x16, 0x00}));
}

void VideoWindowTest::storedModeSurvivesAPowerCycle() {
    Rig rig;
    rig.take();
    rig.option(QStringLiteral("VidOption(6)"))->click();
    rig.box(QStringLiteral("PALCheck"))->click();
    rig.w<QPushButton>(QStringLiteral("StoreInitBut"))->click();
    rig.option(QStringLiteral("VidOption(2)"))->click();
    rig.box(QStringLiteral("CamPwrCheck(1)"))->click();  // on the Camera page
    // The unit starts at 0x01 0x0C. Mode 6 gives 06, PAL adds 0x08 to give 0E, and the store frame
    // carries 0x40 as well, giving 4E. Mode 2 then gives 0A, because the 0x40 bit never enters the
    // held byte. Turning camera 2 off clears 0x08 from the second byte, so 0C becomes 04.
    QCOMPARE(rig.take(), (QStringList{"64 06 0C", "64 0E 0C", "64 4E 0C", "64 0A 0C", "64 0A 04"}));
    // The unit's answer reaches the legacy mirror.
    QTRY_VERIFY(!rig.box(QStringLiteral("LCamPwrCheck(1)"))->isChecked());

    // The reset control must not answer with error text; after it, the unit starts again from the
    // stored power-up setup of mode 6, PAL and both cameras on.
    QCOMPARE(rig.unit.control(QStringLiteral("reset")).startsWith(QLatin1String("error")), false);
    rig.w<QPushButton>(QStringLiteral("GetVidBut"))->click();
    QTRY_VERIFY(rig.option(QStringLiteral("VidOption(6)"))->isChecked());
    QVERIFY(rig.box(QStringLiteral("PALCheck"))->isChecked());
    QVERIFY(rig.box(QStringLiteral("CamPwrCheck(1)"))->isChecked());
    QVERIFY(rig.option(QStringLiteral("LVidOption(1)"))->isChecked());  // "Video Sel"
    QTest::qWait(300);
    // Only GetVidBut's "64 80 00" request goes out; the reply that restores mode 6 sets the
    // controls without any frame being sent back.
    QCOMPARE(rig.take(), QStringList{"64 80 00"});
}

void VideoWindowTest::osdControlsSendTheirBytes() {
    Rig rig;
    auto* numLine = rig.w<QScrollBar>(QStringLiteral("NumLineScroll"));
    rig.take();
    numLine->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    rig.box(QStringLiteral("AngDisCheck"))->click();
    rig.box(QStringLiteral("AngSgnCheck"))->click();
    rig.w<QScrollBar>(QStringLiteral("AngLineScroll"))->setValue(11);
    rig.w<QPushButton>(QStringLiteral("AngStorBut"))->click();
    rig.box(QStringLiteral("NumDisCheck"))->click();
    rig.w<QPushButton>(QStringLiteral("NameStoreBut"))->click();
    QCOMPARE(rig.take(),
             (QStringList{"71 04", "70 10", "70 30", "70 3B", "70 7B", "71 14", "71 54"}));

    auto* name = rig.w<QLineEdit>(QStringLiteral("NameText"));
    name->setText(QStringLiteral("NORTH\tGATE 12345"));
    rig.w<QPushButton>(QStringLiteral("NameSaveBut"))->click();
    // The tab becomes a space and the name is cut to 12 characters after code 0x75, and the edit
    // box is rewritten to show exactly what was sent.
    QCOMPARE(rig.take(), QStringList{"75 4E 4F 52 54 48 20 47 41 54 45 20 31"});
    QCOMPARE(name->text(), QStringLiteral("NORTH GATE 1"));
    // The unit's own replies to these changes set the controls without an echo.
    QTest::qWait(300);
    QCOMPARE(rig.take(), QStringList());
    // The angle line stays at 11 once the unit's replies to these changes are in.
    QCOMPARE(rig.w<QScrollBar>(QStringLiteral("AngLineScroll"))->value(), 11);
}

QTEST_MAIN(VideoWindowTest)
#include "video_window_test.moc"
