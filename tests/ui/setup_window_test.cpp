// The Setup and Factory pages end to end against the simulated unit.
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "../support/frame_text.h"
#include "session/session.h"
#include "sim/unit.h"
#include "ui/pages/page.h"
#include "window_rig.h"

using namespace ptc;

namespace {

// Tab indices of the Setup and Factory pages within the main window's tab widget.
constexpr int kSetupPage = 6;
constexpr int kFactoryPage = 7;

// Adds frame recording and name lookups to WindowRig. The session is not started in the
// constructor, so a test can connect its own watchers before the first frame is sent.
struct Rig : testing::WindowRig {
    QStringList frames;  // one-shot requests, analyzer text

    Rig() {
        QObject::connect(&window->session().core(), &console::ConsoleCore::txFrameText,
                         [this](const QString& t) {
                             // Frames whose third byte is 31 are never recorded, so counts and
                             // last-frame checks only ever see the other requests.
                             if (testing::FrameBytes(t).value(2) != QLatin1String("31"))
                                 frames << t;
                         });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void start() {
        window->MenuBPS_Click(5);
        window->StartBut_Click();
    }
    template <typename T = QWidget>
    T* w(const char* name) const {
        return find<T>(QLatin1String(name));
    }
    QString text(const char* label) const { return w<QLabel>(label)->text(); }
    // Counts the recorded frames whose third byte equals code; each comparison adds 0 or 1.
    int sent(const QString& code) const {
        int n = 0;
        for (const QString& f : frames) n += testing::FrameBytes(f).value(2) == code;
        return n;
    }
    // The Factory page counts as covered exactly while PassFrame is visible.
    bool covered() const { return w("PassFrame")->isVisible(); }
    void enterCode(const QString& code) {
        w<QLineEdit>("PassText")->setText(code);
        w<QPushButton>("PassEntBut")->click();
    }
};

// Walks the parent chain from w. It returns true when w is the ancestor itself and false for a
// null w.
bool Inside(const QWidget* w, const QWidget* ancestor) {
    for (; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}

}  // namespace

class SetupWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void factoryCoverAndAccessCode();
    void minimumStepRateStaysBelowMaximum();
    void pagesShowTheUnitsValues();
    void heaterReplySendsNothingBack();
    void checklistEnterAnswersCancel();
    void homingFromThePage();
};

void SetupWindowTest::factoryCoverAndAccessCode() {
    Rig rig;
    rig.start();
    rig.tabs()->setCurrentIndex(kFactoryPage);
    QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
    auto* controls = rig.w("FactoryControls");
    auto* page = rig.w("FactoryPage");
    QVERIFY(rig.covered());
    QVERIFY(!rig.w("PMinScroll")->isVisible());
    // Neither the mouse nor Tab reaches what lies under the cover.
    QVERIFY(Inside(page->childAt(page->rect().center()), rig.w("PassFrame")));
    rig.w("PassText")->setFocus();
    // Sixty Tab presses cycle focus well past the page's widgets. At no step may focus land inside
    // FactoryControls.
    for (int i = 0; i < 60; ++i) {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!Inside(QApplication::focusWidget(), controls));
    }

    // A leading space, an extra digit, an empty entry and swapped digits are all refused, and the
    // typed text stays in the field. Only the exact code unlocks.
    const struct {
        const char* typed;
        bool unlocks;
    } codes[] = {{" 7362", false}, {"73621", false}, {"", false}, {"7326", false}, {"7362", true}};
    for (const auto& c : codes) {
        rig.enterCode(QString::fromLatin1(c.typed));
        QCOMPARE(rig.covered(), !c.unlocks);
        if (!c.unlocks) QCOMPARE(rig.w<QLineEdit>("PassText")->text(), QLatin1String(c.typed));
    }
    QVERIFY(rig.w("PMinScroll")->isVisible());
    rig.enterCode(QStringLiteral("0000"));
    QVERIFY(!rig.covered());  // a wrong code later does not cover the page again
    rig.tabs()->setCurrentIndex(kSetupPage);
    // Leaving the page and coming back does not lock it again.
    rig.tabs()->setCurrentIndex(kFactoryPage);
    QVERIFY(!rig.covered());
}

void SetupWindowTest::minimumStepRateStaysBelowMaximum() {
    Rig rig;
    auto* min = rig.w<QScrollBar>("PMinScroll");
    // With the maximum at 15000, a minimum of 20000 is clamped to one below it, 14999. Both labels
    // show the resulting values.
    rig.w<QScrollBar>("PMaxScroll")->setValue(15000);
    min->setValue(20000);
    QCOMPARE(min->value(), 14999);
    QCOMPARE(rig.text("Label7"), QStringLiteral("14999"));
    QCOMPARE(rig.text("Label14"), QStringLiteral("15000"));
}

void SetupWindowTest::pagesShowTheUnitsValues() {
    Rig rig;
    // The speeds' reply is lost: their labels are greyed until the unit answers them.
    bool lost = false;
    QObject::connect(&rig.window->session().core(), &console::ConsoleCore::txFrameText,
                     [&](const QString& t) {
                         // Only the first frame with this prefix gets a dropped reply; the `lost`
                         // flag keeps later reads of the same kind working.
                         if (!lost && t.startsWith(QLatin1String("02 00 92 80"))) {
                             lost = true;
                             rig.unit.control(QStringLiteral("fault drop 1"));
                         }
                     });
    bool greyed = false;
    QObject::connect(
        &rig.window->session().setup(), &setup::SetupState::currencyChanged,
        [&](setup::Read r, bool current) { greyed |= r == setup::Read::Rates && !current; });
    rig.start();
    QTRY_VERIFY(greyed);
    QTRY_COMPARE(rig.text("Label28"), QStringLiteral("20"));  // read again once answered
    // Once the unit answers, the label loses its greyed look: the font is not italic and the
    // tooltip is empty.
    QVERIFY(!rig.w("Label28")->font().italic());
    QCOMPARE(rig.w("Label28")->toolTip(), QString());

    QCOMPARE(rig.text("Label17"), QStringLiteral("3"));
    QCOMPARE(rig.text("Label14"), QStringLiteral("12000"));
    QCOMPARE(rig.text("Label7"), QStringLiteral("300"));
    // The date part follows the locale's short format, so the expected text is built with QLocale
    // rather than written out.
    QCOMPARE(rig.text("RevLabel"),
             QStringLiteral("Rev 3.14  ") +
                 QLocale().toString(QDate(2023, 10, 21), QLocale::ShortFormat));
    QCOMPARE(rig.text("Label11"), QStringLiteral("1187"));
    QCOMPARE(rig.text("Label12"), QStringLiteral("-406"));
    QVERIFY(rig.w<QRadioButton>("HeatOp(1)")->isChecked());
}

void SetupWindowTest::heaterReplySendsNothingBack() {
    Rig rig;
    rig.start();
    QTRY_VERIFY(rig.w<QRadioButton>("HeatOp(1)")->isChecked());
    QCOMPARE(rig.sent(QStringLiteral("97")), 1);  // the connection's read
    rig.w<QRadioButton>("HeatOp(2)")->click();
    // Clicking a heater option sets the unit at once; the last recorded frame is that set command.
    QTRY_COMPARE(int(rig.unit.unit().setup().heater), 2);
    QCOMPARE(rig.frames.last(), QStringLiteral("02 00 97 1B 02 95 03"));
    // The unit's heater is changed behind the console's back, so only a fresh read can bring the
    // page up to date.
    rig.unit.unit().setup().heater = 0;
    rig.w<QPushButton>("GetHeatBut")->click();
    QTRY_VERIFY(rig.w<QRadioButton>("HeatOp(0)")->isChecked());
    QTest::qWait(300);
    // The 300 ms wait gives any echo time to appear. The count of 3 proves that updating the radio
    // from a reply sends no set command back.
    QCOMPARE(rig.sent(QStringLiteral("97")), 3);  // the set and the read, no echo
}

void SetupWindowTest::checklistEnterAnswersCancel() {
    Rig rig;
    rig.start();
    rig.tabs()->setCurrentIndex(kSetupPage);
    // A null answerer makes the real message box appear instead of an automatic answer.
    ui::MessageBoxes::setAnswerer(nullptr);  // the real box
    QString title;
    bool cancelIsDefault = false;
    // The timer fires while the box's modal loop is running. It records the box and presses
    // Return, which activates the default button, here Cancel.
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
        QTest::keyClick(box, Qt::Key_Return);
    });
    const int before = rig.frames.size();
    // The click returns only after the box is closed, so title and cancelIsDefault are already
    // filled in.
    rig.w<QPushButton>("EncHomeBut")->click();
    QCOMPARE(title, QStringLiteral("Critical Homing Cycle Checklist"));
    QVERIFY(cancelIsDefault);
    QTest::qWait(300);
    // Cancelling sends no frame and leaves the pan index label empty.
    QCOMPARE(rig.frames.size(), before);
    QCOMPARE(rig.text("Pindex"), QString());
}

void SetupWindowTest::homingFromThePage() {
    Rig rig;
    rig.start();
    rig.tabs()->setCurrentIndex(kSetupPage);
    QString shownWhileBusy;
    bool buttonDisabled = false;
    QObject::connect(&rig.window->session().core(), &console::ConsoleCore::txFrameText,
                     [&](const QString& t) {
                         // At the moment a 9E frame is sent, this watcher notes the label text and
                         // the button state, so what the page shows during homing can be checked
                         // afterwards.
                         if (testing::FrameBytes(t).value(2) != QLatin1String("9E")) return;
                         shownWhileBusy = rig.text("Pindex");
                         buttonDisabled = !rig.w("EncHomeBut")->isEnabled();
                     });
    rig.w<QPushButton>("EncHomeBut")->click();
    // The rig's own answerer handled the checklist, and no other box appeared.
    QCOMPARE(rig.boxes, QStringList{QStringLiteral("Critical Homing Cycle Checklist")});
    QCOMPARE(shownWhileBusy, QStringLiteral("Looking..."));
    QVERIFY(buttonDisabled);
    // The click blocks until homing ends, so the final labels can be checked without waiting.
    QCOMPARE(rig.text("Pindex"), QStringLiteral("Index Found"));
    QCOMPARE(rig.text("Tindex"), QStringLiteral("Index Found"));
    QVERIFY(rig.w("EncHomeBut")->isEnabled());
    QCOMPARE(rig.window->session().core().replyTimer().interval(), 250);
}

QTEST_MAIN(SetupWindowTest)
#include "setup_window_test.moc"
