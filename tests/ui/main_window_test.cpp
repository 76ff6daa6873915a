// The main window end to end against the simulated unit.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "session/session.h"
#include "ui/analyzer_window.h"
#include "ui/widgets/lamp.h"
#include "ui/widgets/led_readout.h"
#include "window_rig.h"

using namespace ptc;

namespace {

// lamp() reads the colour of a named Lamp. connectOnline presses Start and checks that the caption
// ends in " Online".
struct Rig : testing::WindowRig {
    QColor lamp(const char* name) const { return find<ui::Lamp>(QLatin1String(name))->color(); }
    void connectOnline() {
        window->StartBut_Click();
        QVERIFY(window->windowTitle().endsWith(QStringLiteral(" Online")));
    }
};

// %1 takes the COM port number and %2 the baud rate; the Offline or Online suffix is appended
// separately.
const QString kCaption =
    QStringLiteral("Dual Camera Remote Control Emulator Ver 1.00 Using COM%1 At %2");

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void offlineAtLoad();
    void menuChoiceRewritesFileAndCaption();
    void onlineShowsPositionLampsAndAnalyzer();
    void faultResetReachesOnePoll();
    void tabHandlerStopsJogAndRefillsTourPresets();
    void silentUnitShowsConnectionBox();
    void exitStopsUnitAndClosesPort();
};

void MainWindowTest::offlineAtLoad() {
    Rig rig;
    // Defaults at load: COM1 at 9600 and offline, with the tabs disabled until a connection is
    // made.
    QCOMPARE(rig.window->windowTitle(), kCaption.arg(1).arg(9600) + QStringLiteral(" Offline"));
    QVERIFY(!rig.tabs()->isEnabled());
    QCOMPARE(rig.tabs()->currentIndex(), 1);
    QCOMPARE(rig.tabs()->tabText(8), QStringLiteral("Move Mon"));
    QCOMPARE(rig.lamp("CWLed"), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(rig.lamp("PTOLed"), QColor(0x80, 0, 0));
    QCOMPARE(rig.find<QLabel>(QStringLiteral("Label25"))->text(),
             QStringLiteral("Received Identity"));
    QVERIFY(rig.find<QAction>(QStringLiteral("MenuCOM(1)"))->isChecked());
    QVERIFY(rig.find<QAction>(QStringLiteral("MenuBPS(0)"))->isChecked());
    QVERIFY(!rig.window->analyzer());
}

void MainWindowTest::menuChoiceRewritesFileAndCaption() {
    Rig rig;
    rig.find<QAction>(QStringLiteral("MenuCOM(3)"))->trigger();
    rig.find<QAction>(QStringLiteral("MenuBPS(5)"))->trigger();
    QCOMPARE(rig.window->windowTitle(), kCaption.arg(3).arg(57600));
    QFile file(rig.dir.filePath(QStringLiteral("TAVIR.BIN")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole saved file is compared byte for byte, so any change to its layout or to the stored
    // port and rate breaks this check.
    QCOMPARE(file.readAll(), QByteArray::fromHex("030000e10000"));
    QVERIFY(rig.find<QAction>(QStringLiteral("MenuCOM(3)"))->isChecked());
    QVERIFY(!rig.find<QAction>(QStringLiteral("MenuCOM(1)"))->isChecked());
}

void MainWindowTest::onlineShowsPositionLampsAndAnalyzer() {
    Rig rig;
    // Baud entry 5 is 57600, as the caption checked further down shows.
    rig.window->MenuBPS_Click(5);
    rig.connectOnline();
    QVERIFY(rig.tabs()->isEnabled());
    QCOMPARE(rig.tabs()->currentIndex(), 0);
    QCOMPARE(rig.find<QLabel>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Jog Pan And Tilt"));
    QVERIFY(rig.window->controlGate());
    QCOMPARE(rig.find<QLabel>(QStringLiteral("Label25"))->text(),
             QStringLiteral("Currently Receiving ID Of 0"));
    QCOMPARE(rig.find<QListWidget>(QStringLiteral("PresetList"))->count(), 32);

    // The analyzer is built when first opened and shows the polls captured before.
    QVERIFY(!rig.window->analyzer());
    // Command1 builds the analyzer on first use; its capture fields already hold frames sent and
    // received before it was opened.
    rig.find<QPushButton>(QStringLiteral("Command1"))->click();
    ui::AnalyzerWindow* analyzer = rig.window->analyzer();
    QVERIFY(analyzer && analyzer->isVisible());
    QVERIFY(analyzer->findChild<QLineEdit*>(QStringLiteral("CapTXData"))
                ->text()
                .startsWith(QStringLiteral("02 00 31 ")));
    QVERIFY(analyzer->findChild<QLineEdit*>(QStringLiteral("CapRXData"))
                ->text()
                .startsWith(QStringLiteral("06 00 31 ")));

    // A new port choice is saved and shown, but the open line stays where it is.
    rig.find<QAction>(QStringLiteral("MenuCOM(3)"))->trigger();
    QCOMPARE(rig.window->windowTitle(), kCaption.arg(3).arg(57600));
    QVERIFY(rig.port.isOpen());
    // A reply arriving within a second shows the line opened earlier is still in use after the new
    // COM choice.
    QSignalSpy replies(&rig.window->session().core(), &console::ConsoleCore::rxFrameText);
    QVERIFY(replies.wait(1000));  // still polling the unit on COM1

    // A hard limit at the unit reaches the lamp within a few polls; the legend stays.
    rig.unit.control(QStringLiteral("limit pan-cw hard"));
    // Lamps change only when a poll reply comes in, so the colour is retried for up to 2000 ms.
    QTRY_COMPARE_WITH_TIMEOUT(rig.lamp("CWLed"), QColor(0xFF, 0, 0), 2000);
    // Cleared, it goes dark again and says so; raised again, it lights again.
    rig.unit.control(QStringLiteral("limit pan-cw off"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.lamp("CWLed"), QColor(0xE0, 0xE0, 0xE0), 2000);
    QCOMPARE(rig.find<ui::Lamp>(QStringLiteral("CWLed"))->stateText(), QStringLiteral("idle"));
    rig.unit.control(QStringLiteral("limit pan-cw hard"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.lamp("CWLed"), QColor(0xFF, 0, 0), 2000);
    QCOMPARE(rig.find<ui::Lamp>(QStringLiteral("CWLed"))->stateText(),
             QStringLiteral("hard limit"));
    rig.unit.control(QStringLiteral("fault tilt-timeout on"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.lamp("TTOLed"), QColor(0xFF, 0, 0), 2000);
    QCOMPARE(rig.lamp("Shape1(1)"), QColor(0xFF, 0xFF, 0));
}

void MainWindowTest::faultResetReachesOnePoll() {
    Rig rig;
    rig.connectOnline();
    QStringList polls;
    connect(&rig.window->session().core(), &console::ConsoleCore::txFrameText, this,
            [&](const QString& t) { polls << t; });
    auto* reset = rig.find<QPushButton>(QStringLiteral("ResetBut"));
    reset->click();
    reset->click();
    // At least three frames must go out, giving a repeated reset bit the chance to appear.
    QTRY_VERIFY_WITH_TIMEOUT(polls.size() >= 3, 2000);
    int withReset = 0;
    // Each byte in the text is two hex digits and a space, so mid(9, 2) is the fourth byte. Bit 0
    // of it must be set in exactly one frame, even though reset was clicked twice.
    for (const QString& t : polls) withReset += t.mid(9, 2).toInt(nullptr, 16) & 0x01;
    QCOMPARE(withReset, 1);
}

void MainWindowTest::tabHandlerStopsJogAndRefillsTourPresets() {
    Rig rig;
    rig.connectOnline();
    auto& poll = rig.window->session().link().poll;
    // The jog speed is set directly in the poll so the tab handler has something to clear.
    poll.jogPanSpeed = 80;
    rig.tabs()->setCurrentIndex(3);  // straight from Jog to Tours
    QCOMPARE(poll.jogPanSpeed, std::uint8_t{0});
    QVERIFY(!rig.window->jog().JogEnabled);
    auto* pre = rig.find<QListWidget>(QStringLiteral("ScriptPreList"));
    QCOMPARE(pre->count(), 32);
    QCOMPARE(pre->currentRow(), 0);
    QVERIFY(rig.find<QRadioButton>(QStringLiteral("Option1(0)"))->isChecked());
    // Returning to the Jog tab re-enables jogging on the pan axis.
    rig.tabs()->setCurrentIndex(0);
    QVERIFY(rig.window->jog().JogEnabled && rig.window->jog().JogPanAxis);
}

void MainWindowTest::silentUnitShowsConnectionBox() {
    Rig rig;
    // With the unit silent, Start must show one connection box and leave everything offline: the
    // Pan label, tabs disabled and the port closed.
    rig.unit.control(QStringLiteral("fault silent on"));
    rig.window->StartBut_Click();
    QCOMPARE(rig.boxes, QStringList{QStringLiteral("Could Not Establish Connection")});
    QCOMPARE(rig.find<QLabel>(QStringLiteral("Label2(0)"))->text(), QStringLiteral("Pan"));
    QVERIFY(!rig.tabs()->isEnabled());
    QVERIFY(!rig.port.isOpen());
}

void MainWindowTest::exitStopsUnitAndClosesPort() {
    Rig rig;
    rig.connectOnline();
    QStringList frames;
    connect(&rig.window->session().core(), &console::ConsoleCore::txFrameText, this,
            [&](const QString& t) { frames << t; });
    // Exit sends a last frame and closes the port before it returns.
    rig.window->session().core().Exit();
    QVERIFY(!rig.port.isOpen());
    QVERIFY(!frames.isEmpty());
    // The stop bit went out; 02 is escaped and the poll shows it as sent.
    QCOMPARE(frames.last().mid(6, 8), QStringLiteral("31 1B 82"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
