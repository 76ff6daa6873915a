/*
 * Tests LedReadout: values shown with a fixed number of decimals, with dashes for NaN and
 * infinity; valueChanged firing only on real changes; size hints that follow the font and digit
 * positions but not the value; painting at ratios 1 and 2; and repainting only the readout, and
 * only when its text changes. PaintCounter counts paint events through an event filter. Render,
 * ShowAt and OnScreen come from the shared widget_tests.h helpers. RunLedReadoutTests returns the
 * failure count to the common main.
 */
#include <QGroupBox>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <limits>

#include "ui/widgets/led_readout.h"
#include "widget_tests.h"

using ptc::ui::LedReadout;

namespace {

class LedReadoutTest : public QObject {
    Q_OBJECT

  private slots:
    void showsFixedDecimals_data();
    void showsFixedDecimals();
    void signalsOnlyRealChanges();
    void widthDoesNotFollowTheValue();
    void sizeFollowsTheFont();
    void paintsAnyValueAtBothScales_data();
    void paintsAnyValueAtBothScales();
    void repaintsAloneAndOnlyForANewText();
    void showsWhatAFreshOneShowsAfterManyValues();
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    // The filter goes on in the constructor, so only paints after construction are counted.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false lets every event, paints included, still reach the widget; the counter
        // only observes.
        return false;
    }
};

void LedReadoutTest::showsFixedDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("degrees") << -123.45 << 2 << "-123.45";
    QTest::newRow("whole degrees padded") << 7.0 << 2 << "7.00";
    // -0.001 rounds to zero at two decimals and is shown without a minus sign, while -0.01 keeps
    // it.
    QTest::newRow("below display resolution") << -0.001 << 2 << "0.00";
    QTest::newRow("smallest negative") << -0.01 << 2 << "-0.01";
    QTest::newRow("lens position") << 255.0 << 0 << "255";
    // A value with more digits than the readout's usual positions is still printed in full, not
    // cut.
    QTest::newRow("wider than the window") << 83886.07 << 2 << "83886.07";
    // Non-finite values show a dash in each digit position and keep the decimal point, so the
    // pattern follows the decimals setting: two give "---.--" and none give "---".
    QTest::newRow("not a number") << nan << 2 << "---.--";
    QTest::newRow("infinite, whole numbers")
        << std::numeric_limits<double>::infinity() << 0 << "---";
}

void LedReadoutTest::showsFixedDecimals() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    LedReadout led;
    led.setDecimals(decimals);
    led.setValue(value);
    QCOMPARE(led.text(), text);
}

void LedReadoutTest::signalsOnlyRealChanges() {
    LedReadout led;
    QSignalSpy changed(&led, &LedReadout::valueChanged);
    // The readout starts at zero, so setting 0.0 is no change and emits nothing.
    led.setValue(0.0);
    QCOMPARE(changed.count(), 0);
    led.setValue(12.34);
    led.setValue(12.34);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), 12.34);
    QCOMPARE(led.value(), 12.34);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN never compares equal to itself, yet the second NaN must not emit; only the change from
    // 12.34 to NaN counts, bringing the total to 2.
    led.setValue(nan);
    led.setValue(nan);
    QCOMPARE(changed.count(), 2);
}

void LedReadoutTest::widthDoesNotFollowTheValue() {
    LedReadout led;
    const QSize hint = led.sizeHint();
    // The hint is fixed by the digit positions, so even 1e6 and NaN leave it as it was; the
    // minimum hint equals it as well.
    for (double v : {-123.45, 999.99, 1.0e6, std::numeric_limits<double>::quiet_NaN()}) {
        led.setValue(v);
        QCOMPARE(led.sizeHint(), hint);
    }
    QCOMPARE(led.minimumSizeHint(), hint);

    LedReadout lens;
    // With no decimals and no sign the readout has 3 positions, so it is narrower but just as
    // tall.
    lens.setDecimals(0);
    lens.setSigned(false);
    QCOMPARE(lens.positions(), 3);
    QVERIFY(lens.sizeHint().width() < hint.width());
    QCOMPARE(lens.sizeHint().height(), hint.height());
}

void LedReadoutTest::sizeFollowsTheFont() {
    LedReadout normal;
    LedReadout large;
    QFont font = large.font();
    font.setPointSizeF(font.pointSizeF() * 2);
    large.setFont(font);
    // Integer arithmetic: a normal height of 30 requires the doubled-font readout to be taller
    // than 45.
    QVERIFY(large.sizeHint().height() > normal.sizeHint().height() * 3 / 2);
    QVERIFY(large.sizeHint().width() > normal.sizeHint().width() * 3 / 2);
}

void LedReadoutTest::paintsAnyValueAtBothScales_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("legible");
    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio == 1.0 ? " at 100 %" : " at 200 %";
        QTest::newRow("degrees" + at) << -123.45 << ratio << true;
        QTest::newRow("a little too wide" + at) << -12345.67 << ratio << true;
        QTest::newRow("nan" + at) << std::numeric_limits<double>::quiet_NaN() << ratio << true;
        // -1e300 cannot fit the positions; its row only has to render without the lit-colour check
        // below.
        QTest::newRow("absurdly wide" + at) << -1.0e300 << ratio << false;
    }
}

void LedReadoutTest::paintsAnyValueAtBothScales() {
    QFETCH(double, value);
    QFETCH(qreal, ratio);
    QFETCH(bool, legible);
    LedReadout led;
    led.setValue(value);
    const QImage image = ptc::ui::test::Render(led, ratio);
    if (!legible) return;
    // Lit segments must show on the display, at (nearly) full colour somewhere.
    const QColor lit = led.digitColor();
    // A pixel counts as lit when its three channel differences from digitColor sum to under 60.
    const auto near = [&lit](QColor c) {
        return std::abs(c.red() - lit.red()) + std::abs(c.green() - lit.green()) +
                   std::abs(c.blue() - lit.blue()) <
               60;
    };
    bool found = false;
    // The scan stops at the first lit pixel found.
    for (int y = 0; y < image.height() && !found; ++y) {
        for (int x = 0; x < image.width() && !found; ++x) found = near(image.pixelColor(x, y));
    }
    QVERIFY(found);
}

// A new value repaints the readout and nothing around it; a value that shows
// the same digits repaints nothing.
void LedReadoutTest::repaintsAloneAndOnlyForANewText() {
    QGroupBox frame(QStringLiteral("Position"));
    auto* led = new LedReadout(&frame);
    (new QVBoxLayout(&frame))->addWidget(led);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // Counters are installed only after the window is exposed, and are zeroed after a short wait,
    // so the first showing's paints are not counted.
    PaintCounter framePaints(&frame);
    PaintCounter ledPaints(led);
    QTest::qWait(20);
    ledPaints.paints = framePaints.paints = 0;

    led->setValue(12.34);
    QTRY_COMPARE(ledPaints.paints, 1);
    // 12.3449 formats to the same "12.34", so no paint may follow; the 50 ms wait gives any stray
    // paint time to arrive.
    led->setValue(12.3449);  // still "12.34"
    QTest::qWait(50);
    QCOMPARE(ledPaints.paints, 1);
    led->setValue(12.35);
    QTRY_COMPARE(ledPaints.paints, 2);
    // The group box itself was never repainted by any of the value changes.
    QCOMPARE(framePaints.paints, 0);
    QCOMPARE(led->text(), QStringLiteral("12.35"));
}

// New values repaint only the cells that changed, from cells drawn once: after
// values of every length, signs and no value at all, the screen shows exactly
// what a readout drawn afresh shows.
void LedReadoutTest::showsWhatAFreshOneShowsAfterManyValues() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    LedReadout changed;
    // processEvents after each value lets that value's repaint happen before the next one. The
    // values cover growing and shrinking lengths, signs, NaN and a very wide number.
    QVERIFY(ptc::ui::test::ShowAt(changed, changed.sizeHint()));
    for (double v : {0.0, 9.99, 10.0, -5.5, 123.45, -179.99, nan, 1.0e7, 7.25, 8.25, 8.31}) {
        changed.setValue(v);
        QCoreApplication::processEvents();
    }
    LedReadout fresh;
    fresh.setValue(8.31);
    // The fresh readout gets the changed one's exact size so the two screen captures compare pixel
    // for pixel.
    QVERIFY(ptc::ui::test::ShowAt(fresh, changed.size()));
    QCOMPARE(ptc::ui::test::OnScreen(changed), ptc::ui::test::OnScreen(fresh));
}

}  // namespace

int ptc::ui::test::RunLedReadoutTests(int argc, char** argv) {
    LedReadoutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "led_readout_test.moc"
