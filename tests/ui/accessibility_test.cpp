// What a screen reader finds in the window, online against the simulated unit.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QTabBar>
#include <QtTest>

#include "ui/widgets/drag_area.h"
#include "ui/widgets/gauge.h"
#include "ui/widgets/lamp.h"
#include "ui/widgets/led_readout.h"
#include "window_rig.h"

using namespace ptc;

namespace {

// Returns an empty string when Qt provides no accessible interface for the widget.
QString Read(QWidget* w, QAccessible::Text what = QAccessible::Name) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(what) : QString();
}

// Goes online through the window's own handlers before a test reads anything.
struct Rig : testing::WindowRig {
    Rig() {
        window->MenuBPS_Click(5);
        window->StartBut_Click();
    }
};

// Scroll bars of lists and the tab bar's scroll buttons belong to their owner.
bool PartOfAnother(QWidget* w) {
    // Walks up the parent chain. Anything inside a scroll area or a tab bar counts as belonging to
    // it; otherwise a "qt_" object name decides.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QTabBar*>(p)) return true;
    }
    return w->objectName().startsWith(QLatin1String("qt_"));
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
  private slots:
    void instrumentsSayTheirValues();
    void everyControlHasAName();
};

// The readout's name is its label followed by the trimmed value shown. A lamp's name ends in dark
// or lit and follows a pan time-out fault set on the unit.
void AccessibilityTest::instrumentsSayTheirValues() {
    Rig rig;
    auto* pan = rig.find<ui::LedReadout>(QStringLiteral("PanPosLED"));
    QCOMPARE(Read(pan), QStringLiteral("Pan current position, ") + pan->text().trimmed());
    QCOMPARE(Read(pan, QAccessible::Value), pan->text().trimmed());

    auto* timeout = rig.find<ui::Lamp>(QStringLiteral("PTOLed"));
    QCOMPARE(Read(timeout), QStringLiteral("Pan timeout: dark"));
    rig.unit.control(QStringLiteral("fault pan-timeout on"));
    QTRY_COMPARE(Read(timeout), QStringLiteral("Pan timeout: lit"));
    QCOMPARE(Read(rig.find<ui::Lamp>(QStringLiteral("CWLed"))), QStringLiteral("Pan CW: idle"));

    auto* gauge = rig.find<ui::Gauge>(QStringLiteral("PanGauge"));
    QCOMPARE(Read(gauge), QStringLiteral("Pan and tilt gauge"));
    QVERIFY(Read(gauge, QAccessible::Description).startsWith(QStringLiteral("pan 0, tilt 0")));
}

// Controls that take input or show a value: none may be nameless to a screen reader.
void AccessibilityTest::everyControlHasAName() {
    // Collects the object name and class of each nameless control. A failure then lists every one
    // of them instead of stopping at the first.
    Rig rig;
    QStringList nameless;
    for (QWidget* w : rig.window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<ui::LedReadout*>(w) || qobject_cast<ui::Lamp*>(w) ||
                             qobject_cast<ui::DragArea*>(w) || qobject_cast<ui::Gauge*>(w);
        // Widgets that are not controls, or that belong to another widget, are skipped.
        if (!control || PartOfAnother(w)) continue;
        if (Read(w).trimmed().isEmpty())
            nameless << w->objectName() + QLatin1Char('/') +
                            QString::fromLatin1(w->metaObject()->className());
    }
    QCOMPARE(nameless, QStringList());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
