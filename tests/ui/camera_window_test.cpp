// The Camera page end to end against the simulated unit.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "../support/frame_text.h"
#include "session/session.h"
#include "sim/unit.h"
#include "ui/pages/camera_page.h"
#include "window_rig.h"

using namespace ptc;

namespace {

struct Rig : testing::WindowRig {
    // Each entry runs from the command code to just before the last two groups, with the start and
    // address groups removed.
    QStringList requests;  // one-shot requests, code and payload in hex
    // Serves as the page's only data directory, so the control-list tests see only the files they
    // write.
    QTemporaryDir lists;

    Rig() {
        // Polls (code "31") are not recorded.
        QObject::connect(&window->session().core(), &console::ConsoleCore::txFrameText,
                         [this](const QString& t) {
                             const QStringList b = testing::FrameBytes(t);
                             if (b.value(2) != QLatin1String("31"))
                                 requests << b.mid(2, b.size() - 4).join(QLatin1Char(' '));
                         });
        // The window must be shown and exposed before clicks and the double-click reach it.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->MenuBPS_Click(5);
        window->StartBut_Click();
        tabs()->setCurrentIndex(4);
        page()->setDataDirs({lists.path()});
        // The connection's last reads are answered before a test changes the unit.
        QTest::qWait(300);
        // Forgets everything sent while the connection came up.
        requests.clear();
    }
    ui::CameraPage* page() const { return find<ui::CameraPage>(QStringLiteral("CameraPage")); }
    template <typename T = QWidget>
    T* w(const QString& name) const {
        return find<T>(name);
    }
    void click(const QString& name) const { w<QAbstractButton>(name)->click(); }
    // Writes the bytes exactly as given, so a test controls the line endings and the record
    // layout.
    void writeList(const QString& name, const QByteArray& data) {
        QFile f(lists.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    // Requests with this code sent so far, then forgotten.
    QStringList take(const QString& code) {
        // Empties the record every time, even for entries that do not match. An empty code matches
        // every entry.
        QStringList out;
        for (const QString& r : std::exchange(requests, {}))
            if (r.startsWith(code)) out << r;
        return out;
    }
};

}  // namespace

class CameraWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void hexCommandShowsTheCamerasAnswer();
    void asciiWithCrToCamera2();
    void refusedStringsWarnAndKeepTheText_data();
    void refusedStringsWarnAndKeepTheText();
    void crGoesOnlyWithAsciiAndDoubleClickClears();
    void controlListLoadsAndPicksWithoutSending();
    void controlListProblemsAreShown();
    void settingsControlsFollowRepliesAndSendOnSet();
    void auxBoxSendsAtOnce();
    void helpButtonAsksForTheCameraDocument();
};

// The hex text is sent as "62 05" and five bytes, and the box is rewritten in upper case with a
// trailing space. For camera 1 the byte after 62 is the byte count: 5 here and 00 for an empty
// box.
void CameraWindowTest::hexCommandShowsTheCamerasAnswer() {
    Rig rig;
    rig.w<QLineEdit>(QStringLiteral("TXBox(0)"))->setText(QStringLiteral("81 09 04 00 ff"));
    rig.click(QStringLiteral("SendBut(0)"));
    QCOMPARE(rig.take(QStringLiteral("62")), QStringList{"62 05 81 09 04 00 FF"});
    QCOMPARE(rig.w<QLineEdit>(QStringLiteral("TXBox(0)"))->text(),
             QStringLiteral("81 09 04 00 FF "));
    auto* rx = rig.page()->rxLabel(0);
    // The camera's answer shows up in camera 1's reply label within three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(rx->text().startsWith(QLatin1String("FA")), 3000);
}

// ASCII "ID?" with CR sends 49 44 3F 0D. For camera 2 the count byte gains 0x80: 0x80 | 4 = 0x84.
// The box text is left as typed.
void CameraWindowTest::asciiWithCrToCamera2() {
    Rig rig;
    rig.click(QStringLiteral("AscOp1(1)"));
    rig.click(QStringLiteral("CRCheck(1)"));
    rig.w<QLineEdit>(QStringLiteral("TXBox(1)"))->setText(QStringLiteral("ID?"));
    rig.click(QStringLiteral("SendBut(1)"));
    QCOMPARE(rig.take(QStringLiteral("62")), QStringList{"62 84 49 44 3F 0D"});
    QCOMPARE(rig.w<QLineEdit>(QStringLiteral("TXBox(1)"))->text(), QStringLiteral("ID?"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.page()->rxLabel(1)->text().startsWith(QLatin1String("CAM2")),
                             3000);
}

void CameraWindowTest::refusedStringsWarnAndKeepTheText_data() {
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // Rows: hex of odd length, a character that is not a hex digit, 81 ASCII characters, and a
    // character outside ASCII.
    QTest::newRow("odd") << false << "ABC"
                         << "Bad Hex TX String";
    QTest::newRow("not hex") << false << "0G"
                             << "Bad Hex TX String";
    QTest::newRow("81 bytes") << true << QString(81, QLatin1Char('a')) << "TX String Too Long";
    QTest::newRow("euro sign") << true << "\u20AC"
                               << "Bad ASCII TX String";
}

void CameraWindowTest::refusedStringsWarnAndKeepTheText() {
    QFETCH(bool, ascii);
    QFETCH(QString, text);
    Rig rig;
    if (ascii) rig.click(QStringLiteral("AscOp1(0)"));
    rig.w<QLineEdit>(QStringLiteral("TXBox(0)"))->setText(text);
    rig.click(QStringLiteral("SendBut(0)"));
    // The title of the first message box shown tells which check refused the text.
    QTEST(rig.boxes.value(0), "title");
    QCOMPARE(rig.w<QLineEdit>(QStringLiteral("TXBox(0)"))->text(), text);
    // Waits 250 ms so that a late request would be seen.
    QTest::qWait(250);
    QCOMPARE(rig.take(QStringLiteral("62")), QStringList());
}

// CR cannot be checked while Hex is selected, and switching back to Hex clears it. A double-click
// empties the box.
void CameraWindowTest::crGoesOnlyWithAsciiAndDoubleClickClears() {
    Rig rig;
    auto* cr = rig.w<QCheckBox>(QStringLiteral("CRCheck(0)"));
    rig.click(QStringLiteral("CRCheck(0)"));
    QVERIFY(!cr->isChecked());  // Hex selected
    rig.click(QStringLiteral("AscOp1(0)"));
    rig.click(QStringLiteral("CRCheck(0)"));
    QVERIFY(cr->isChecked());
    rig.click(QStringLiteral("HexOp1(0)"));
    QVERIFY(!cr->isChecked());
    auto* tx = rig.w<QLineEdit>(QStringLiteral("TXBox(0)"));
    QCOMPARE(tx->text(), QStringLiteral("Outgoing"));
    QTest::mouseDClick(tx, Qt::LeftButton);
    QCOMPARE(tx->text(), QString());
    // An empty box sends no bytes.
    rig.click(QStringLiteral("SendBut(0)"));
    QCOMPARE(rig.take(QStringLiteral("62")), QStringList{"62 00"});
}

// The file's first line is its title; each later record is a name, a type letter and the bytes.
// Loading lists the file, and picking it shows the title and fills the box with its two commands.
void CameraWindowTest::controlListLoadsAndPicksWithoutSending() {
    Rig rig;
    rig.writeList(QStringLiteral("zoom.CCL"),
                  "Zoom Block\r\nZoom In,H,08 00 00 20\r\nLower,h,ID?\r\n");
    auto* combo1 = rig.w<QComboBox>(QStringLiteral("CamTypeCombo(0)"));
    auto* combo2 = rig.w<QComboBox>(QStringLiteral("CamTypeCombo(1)"));
    rig.click(QStringLiteral("CamTypeBut(0)"));
    QCOMPARE(combo1->count(), 1);
    QCOMPARE(combo1->itemText(0), QStringLiteral("zoom.CCL"));
    QCOMPARE(rig.w<QLabel>(QStringLiteral("Label26(0)"))->text(),
             QStringLiteral("Select CCL File"));
    rig.page()->CamTypeCombo_Click(0, 0);
    QCOMPARE(rig.w<QLabel>(QStringLiteral("Label26(0)"))->text(), QStringLiteral("Zoom Block"));
    QCOMPARE(combo1->count(), 2);

    rig.click(QStringLiteral("AscOp1(0)"));
    // Picking a command sets the mode from its letter (H is hex, h is ASCII) and fills the box.
    // Nothing is sent.
    rig.page()->CamTypeCombo_Click(0, 0);
    QVERIFY(rig.page()->hexSelected(0));
    QCOMPARE(rig.page()->txBox(0)->text(), QStringLiteral("08 00 00 20"));
    rig.page()->CamTypeCombo_Click(0, 1);  // lower-case h: ASCII
    QVERIFY(!rig.page()->hexSelected(0));
    QCOMPARE(rig.page()->txBox(0)->text(), QStringLiteral("ID?"));
    QTest::qWait(250);
    QCOMPARE(rig.take(QStringLiteral("62")), QStringList());

    // Camera 2's file list leaves camera 1's commands alone.
    rig.click(QStringLiteral("CamTypeBut(1)"));
    QCOMPARE(combo2->itemText(0), QStringLiteral("zoom.CCL"));
    QCOMPARE(combo1->itemText(0), QStringLiteral("Zoom In"));
    rig.page()->CamTypeCombo_Click(0, 0);
    QCOMPARE(rig.page()->txBox(0)->text(), QStringLiteral("08 00 00 20"));
}

// With no files, the box is disabled and the label says so. In the written file the last record
// "Two,A" is cut short, so only "One" is loaded and the label names the problem.
void CameraWindowTest::controlListProblemsAreShown() {
    Rig rig;
    auto* combo = rig.w<QComboBox>(QStringLiteral("CamTypeCombo(1)"));
    auto* label = rig.w<QLabel>(QStringLiteral("Label26(1)"));
    rig.click(QStringLiteral("CamTypeBut(1)"));
    QVERIFY(!combo->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("No CCL Files Found"));
    rig.writeList(QStringLiteral("cut.ccl"), "Cut\r\nOne,A,x\r\nTwo,A");
    rig.click(QStringLiteral("CamTypeBut(1)"));
    QVERIFY(combo->isEnabled());
    rig.page()->CamTypeCombo_Click(1, 0);
    QCOMPARE(combo->count(), 1);
    QVERIFY2(label->text().contains(QLatin1String("mid-record")), qPrintable(label->text()));
    rig.page()->CamTypeCombo_Click(1, 0);
    QCOMPARE(rig.page()->txBox(1)->text(), QStringLiteral("x"));
}

// Sets the unit's values before the three reads. The test waits for the focus label, the last
// field filled.
void CameraWindowTest::settingsControlsFollowRepliesAndSendOnSet() {
    Rig rig;
    auto& unit = rig.unit.unit().setup();
    unit.camera[0].line = 0x23;
    unit.camera[1].timeout = 0;
    unit.camera[0].lensFlags = 0x48;
    unit.camera[1].lensFlags = 0x06;
    unit.camera[1].focusMin = 17;
    rig.click(QStringLiteral("GetCamBut"));
    rig.click(QStringLiteral("GetCamTOBut"));
    rig.click(QStringLiteral("GetLensBut"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.w<QLabel>(QStringLiteral("FocusMinLabel(1)"))->text(),
                              QStringLiteral("17"), 2000);
    QCOMPARE(rig.w<QPushButton>(QStringLiteral("BaudLabel1"))->text(), QStringLiteral("19.2"));
    QCOMPARE(rig.w<QPushButton>(QStringLiteral("LevelLabel1"))->text(), QStringLiteral("422"));
    QCOMPARE(rig.w<QLabel>(QStringLiteral("CamTOLabel(1)"))->text(), QStringLiteral("*U*"));
    // Check box n follows bit 1 << n of the lens flags. 0x48 = 0x40 | 0x08 gives boxes 6 and 3;
    // 0x06 gives boxes 1 and 2.
    for (int bit = 1; bit <= 6; ++bit) {
        QCOMPARE(rig.w<QCheckBox>(QStringLiteral("Lens1Check(%1)").arg(bit))->isChecked(),
                 bit == 6 || bit == 3);
        QCOMPARE(rig.w<QCheckBox>(QStringLiteral("Lens2Check(%1)").arg(bit))->isChecked(),
                 bit == 1 || bit == 2);
    }
    QTest::qWait(200);
    QCOMPARE(rig.take(QStringLiteral("61")), QStringList{"61 80 00 00 48 00 00"});

    rig.click(QStringLiteral("BaudLabel1"));
    QCOMPARE(rig.w<QPushButton>(QStringLiteral("BaudLabel1"))->text(), QStringLiteral("28.8"));
    // Edits change only the controls. Nothing is sent until the Set buttons are pressed.
    rig.click(QStringLiteral("CamTOSpin(1)Up"));
    QCOMPARE(rig.w<QLabel>(QStringLiteral("CamTOLabel(1)"))->text(), QStringLiteral("16ms"));
    rig.click(QStringLiteral("Lens2Check(6)"));
    rig.click(QStringLiteral("ZoomMinSpin(0)Up"));
    QCOMPARE(rig.w<QLabel>(QStringLiteral("ZoomMinLabel(0)"))->text(), QStringLiteral("1"));
    QCOMPARE(rig.take(QString()), QStringList());  // edits send nothing
    rig.click(QStringLiteral("SetCamBut"));
    rig.click(QStringLiteral("SetCamTOBut"));
    rig.click(QStringLiteral("SetLensBut"));
    // Ticking box 6 turns camera 2's flags from 0x06 into 0x46. The focus minimum 17 is sent as
    // 0x11, and the zoom minimum of 1 as 01.
    QCOMPARE(rig.take(QString()), (QStringList{"60 24 01", "65 0A 02", "61 48 01 00 46 00 11"}));
}

void CameraWindowTest::auxBoxSendsAtOnce() {
    Rig rig;
    // A ticked box sends its bit at once: box 2 gives 1 << 2 = 0x04.
    rig.click(QStringLiteral("AuxCheck(2)"));
    QCOMPARE(rig.take(QStringLiteral("66")), QStringList{"66 04"});
    QTRY_COMPARE_WITH_TIMEOUT(rig.unit.unit().setup().aux, std::uint8_t{0x04}, 1000);
    // The unit's own change reaches the boxes on the next read.
    rig.unit.unit().setup().aux = 0x09;
    camera::GetAuxOutputs(rig.window->session().core());
    QTRY_VERIFY_WITH_TIMEOUT(rig.w<QCheckBox>(QStringLiteral("AuxCheck(3)"))->isChecked(), 1000);
    QVERIFY(rig.w<QCheckBox>(QStringLiteral("AuxCheck(0)"))->isChecked());
    QVERIFY(!rig.w<QCheckBox>(QStringLiteral("AuxCheck(2)"))->isChecked());
}

// The help button only emits helpRequested, carrying the document's file name and its title.
void CameraWindowTest::helpButtonAsksForTheCameraDocument() {
    Rig rig;
    QSignalSpy help(rig.page(), &ui::CameraPage::helpRequested);
    rig.click(QStringLiteral("SerHelpBut"));
    QCOMPARE(help.count(), 1);
    QCOMPARE(help[0][0].toString(), QStringLiteral("Camera Help.RTF"));
    QCOMPARE(help[0][1].toString(), QStringLiteral("Camera Control And Configuration"));
}

QTEST_MAIN(CameraWindowTest)
#include "camera_window_test.moc"
