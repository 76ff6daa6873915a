/*
 * Exercises SpinStrip, a row of up/down button pairs with one pair per step label. The tests check
 * the default labels and that each click emits stepped(index, direction) with +1 for up and -1 for
 * down. They also check that a held button repeats until released, that button names take the
 * strip's object name as a prefix, and that setLabels rebuilds the pairs. The suite runs through
 * RunSpinStripTests instead of its own main.
 */
#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

#include "ui/widgets/spin_strip.h"
#include "widget_tests.h"

using ptc::ui::SpinStrip;

namespace {

class SpinStripTest : public QObject {
    Q_OBJECT

  private slots:
    void defaultStepsAreDegrees();
    void clickReportsPairAndDirection_data();
    void clickReportsPairAndDirection();
    void heldButtonRepeatsUntilReleased();
    void buttonNamesFollowTheStrip();
    void relabellingReplacesThePairs();
};

void SpinStripTest::defaultStepsAreDegrees() {
    SpinStrip strip;
    QCOMPARE(strip.labels(), QStringList({"0.01", "0.1", "1", "10", "100"}));
    // With five labels the valid indices are 0 to 4, so 5 and -1 both give null.
    QCOMPARE(strip.upButton(5), nullptr);
    QCOMPARE(strip.downButton(-1), nullptr);
}

void SpinStripTest::clickReportsPairAndDirection_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("direction");
    // Button names take the form strip name, up or down, and index, as in PanDesBut_up_0.
    QTest::newRow("finest up") << "PanDesBut_up_0" << 0 << 1;
    QTest::newRow("finest down") << "PanDesBut_down_0" << 0 << -1;
    QTest::newRow("middle up") << "PanDesBut_up_2" << 2 << 1;
    QTest::newRow("coarsest up") << "PanDesBut_up_4" << 4 << 1;
    QTest::newRow("coarsest down") << "PanDesBut_down_4" << 4 << -1;
}

void SpinStripTest::clickReportsPairAndDirection() {
    QFETCH(QString, button);
    QFETCH(int, index);
    QFETCH(int, direction);
    SpinStrip strip;
    strip.setObjectName("PanDesBut");
    strip.show();
    QSignalSpy stepped(&strip, &SpinStrip::stepped);
    auto* target = strip.findChild<QAbstractButton*>(button);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(stepped.count(), 1);
    QCOMPARE(stepped.at(0), (QList<QVariant>{index, direction}));
}

void SpinStripTest::heldButtonRepeatsUntilReleased() {
    SpinStrip strip;
    // A short delay and interval let three or more repeats arrive well within the 2000 ms limit.
    strip.setAutoRepeatTiming(60, 20);
    strip.show();
    QSignalSpy stepped(&strip, &SpinStrip::stepped);
    QAbstractButton* down = strip.downButton(3);
    QTest::mousePress(down, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(stepped.count() >= 3, 2000);
    QTest::mouseRelease(down, Qt::LeftButton);
    const auto afterRelease = stepped.count();
    // No step may arrive during 150 ms after the release, which is several repeat intervals.
    QTest::qWait(150);
    QCOMPARE(stepped.count(), afterRelease);
    for (const QList<QVariant>& args : stepped) QCOMPARE(args, (QList<QVariant>{3, -1}));
}

void SpinStripTest::buttonNamesFollowTheStrip() {
    SpinStrip strip;
    // An unnamed strip names its buttons without a prefix. Naming the strip renames them, and the
    // old name no longer matches anything.
    QCOMPARE(strip.upButton(1)->objectName(), QString("up_1"));
    strip.setObjectName("TiltDesBut");
    QCOMPARE(strip.findChild<QAbstractButton*>("TiltDesBut_down_4"), strip.downButton(4));
    QCOMPARE(strip.findChild<QAbstractButton*>("up_1"), nullptr);
}

void SpinStripTest::relabellingReplacesThePairs() {
    SpinStrip strip({"1", "10"});
    strip.setObjectName("Strip");
    QCOMPARE(strip.count(), 2);
    strip.setLabels({"0.5", "5", "50"});
    QCOMPARE(strip.count(), 3);
    QCOMPARE(strip.labels(), QStringList({"0.5", "5", "50"}));
    // The old buttons linger until deleted later; they must not answer to the names.
    QCOMPARE(strip.findChildren<QAbstractButton*>("Strip_up_0").size(), 1);
    QSignalSpy stepped(&strip, &SpinStrip::stepped);
    strip.show();
    QTest::mouseClick(strip.upButton(2), Qt::LeftButton);
    QCOMPARE(stepped.at(0), (QList<QVariant>{2, 1}));
}

}  // namespace

int ptc::ui::test::RunSpinStripTests(int argc, char** argv) {
    SpinStripTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "spin_strip_test.moc"
