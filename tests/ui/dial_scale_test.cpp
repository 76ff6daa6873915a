/*
 * Checks the dial scale helpers. Graduations must return the multiples of the step that lie inside
 * a range, in ascending order and bounded in count. DialScale must fit a range onto one turn of
 * the dial and map values to directions. The data-driven case feeds range ends, step and expected
 * marks through QFETCH, while the other two cases check extreme ranges and degenerate scales.
 * RunDialScaleTests runs the suite through QTest::qExec so that an outside driver can start it.
 */
#include <QtTest>
#include <cmath>

#include "ui/widgets/dial_scale.h"
#include "widget_tests.h"

using ptc::ui::DialScale;
using ptc::ui::Graduations;
using ptc::ui::ScaleRange;

namespace {

class DialScaleTest : public QObject {
    Q_OBJECT

  private slots:
    void graduationsAreRoundNumbersInside_data();
    void graduationsAreRoundNumbersInside();
    void hugeScaleStaysBounded();
    void wideScaleFitsOneTurn();
};

// Each row gives the range ends, the step and the exact marks expected. With -125..190, -135 falls
// below the minimum and drops out, and 190 is no multiple of 45, so 180 stays last. A step of zero
// is expected to yield no marks at all.
void DialScaleTest::graduationsAreRoundNumbersInside_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<QList<double>>("marks");
    QTest::newRow("pan numbers") << -135.0 << 180.0 << 45.0
                                 << QList<double>{-135, -90, -45, 0, 45, 90, 135, 180};
    QTest::newRow("pan numbers, offset 10")
        << -125.0 << 190.0 << 45.0 << QList<double>{-90, -45, 0, 45, 90, 135, 180};
    QTest::newRow("tilt numbers") << -90.0 << 90.0 << 45.0 << QList<double>{-90, -45, 0, 45, 90};
    QTest::newRow("narrow around zero") << -10.0 << 10.0 << 45.0 << QList<double>{0};
    // The range 1..44 lies wholly between the multiples 0 and 45, so no mark qualifies.
    QTest::newRow("between marks") << 1.0 << 44.0 << 45.0 << QList<double>{};
    QTest::newRow("no step") << -90.0 << 90.0 << 0.0 << QList<double>{};
}

void DialScaleTest::graduationsAreRoundNumbersInside() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, step);
    QFETCH(QList<double>, marks);
    const std::vector<double> got = Graduations({min, max}, step);
    QCOMPARE(QList<double>(got.begin(), got.end()), marks);
    // A zero mark must not be negative zero: it would be labelled "-0".
    for (double mark : got) QVERIFY(mark != 0 || !std::signbit(mark));
}

void DialScaleTest::hugeScaleStaysBounded() {
    // The range ±1e12 holds about 1.3e11 multiples of 15, far more than any dial can show. The
    // test only demands a non-empty, sorted list of at most 361 marks, and the same bound at
    // ±1e308.
    const std::vector<double> marks = Graduations({-1.0e12, 1.0e12}, 15, 360);
    QVERIFY(!marks.empty());
    QVERIFY(marks.size() <= 361);
    QVERIFY(std::is_sorted(marks.begin(), marks.end()));
    QVERIFY(Graduations({-1.0e308, 1.0e308}, 15, 360).size() <= 361);
}

void DialScaleTest::wideScaleFitsOneTurn() {
    // A 720-wide range squeezed onto one turn is expected to sweep exactly 360 degrees over its
    // full width, with the value 360 pointing at direction 0.
    const DialScale wide(ScaleRange{0, 720}, 0, true);
    QCOMPARE(wide.sweepBetween(0, 720), 360.0);
    QCOMPARE(wide.directionOf(360), 0.0);
    // A zero-width range cannot spread values, so even a value far outside it is expected to point
    // at 90, the second constructor argument.
    const DialScale point(ScaleRange{5, 5}, 90, false);
    QCOMPARE(point.directionOf(-1000), 90.0);
}

}  // namespace

int ptc::ui::test::RunDialScaleTests(int argc, char** argv) {
    DialScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "dial_scale_test.moc"
