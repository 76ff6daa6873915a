/*
 * Tests the Gauge widget and its painter. It covers ordered and validated scales, the mapping of
 * values to compass directions, and the storage rules for needles, zones, bands and markers. Above
 * all it checks that cached, incremental and region-limited painting gives the same pixels as
 * painting afresh. Rendering goes through the test helpers Render, ShowAt and OnScreen, and
 * ColourAt samples a rendered image at a dial's track or band radius. PaintAreas collects
 * paint-event regions to bound how much a small change repaints. Every case builds its own Gauge,
 * and RunGaugeTests runs them through QTest::qExec.
 */
#include <QPaintEngine>
#include <QSignalSpy>
#include <QtTest>
#include <climits>
#include <cmath>
#include <limits>

#include "ui/widgets/gauge.h"
#include "ui/widgets/gauge_painter.h"
#include "widget_tests.h"

using ptc::ui::Gauge;
using ptc::ui::ScaleRange;
using Dial = Gauge::Dial;
using NeedleId = Gauge::NeedleId;
using MarkerId = Gauge::MarkerId;
using BandId = Gauge::BandId;

namespace {

// NaN serves as the non-finite input that every setter here is expected to reject.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

class GaugeTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithTheZeroOffsetScales();
    void scalesTakeEndsInEitherOrderAndIgnoreNonsense();
    void valuesPointTheirTrueWay_data();
    void valuesPointTheirTrueWay();
    void needlesKeepTheirValueBeyondTheScale();
    void zonesBeyondSixAreIgnored();
    void markersSignalOnlyChanges();
    void bandsAndMarkersIgnoreNonFiniteValues();
    void paintsAnyStateAtBothScales_data();
    void paintsAnyStateAtBothScales();
    void staysSquare();
    void dialFollowsScalesZonesAndBands_data();
    void dialFollowsScalesZonesAndBands();
    void aChangedGaugeDrawsAsAFreshOne();
    void aMovingGaugeShowsWhatAFreshOneShows();
    void aRegionPaintedAloneMatchesTheWholeDial_data();
    void aRegionPaintedAloneMatchesTheWholeDial();
};

// Paint regions a widget is asked to fill.
class PaintAreas : public QObject {
  public:
    // painted accumulates the union of every paint event's region until a test resets it.
    explicit PaintAreas(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the widget still handle the event, so recording never changes what
        // is drawn.
        return false;
    }
};

void GaugeTest::startsWithTheZeroOffsetScales() {
    Gauge gauge;
    QCOMPARE(gauge.scale(Dial::Pan), (ScaleRange{-180, 180}));
    QCOMPARE(gauge.innerScale(Dial::Pan), (ScaleRange{-135, 180}));
    QCOMPARE(gauge.scale(Dial::Tilt), (ScaleRange{-95, 95}));
    QCOMPARE(gauge.innerScale(Dial::Tilt), (ScaleRange{-90, 90}));
}

void GaugeTest::scalesTakeEndsInEitherOrderAndIgnoreNonsense() {
    Gauge gauge;
    // Ends given high first are expected to be stored in order. A NaN or infinite end must leave
    // the previous scale untouched, whether it is outer or inner.
    gauge.setScale(Dial::Tilt, 105, -85);
    QCOMPARE(gauge.scale(Dial::Tilt), (ScaleRange{-85, 105}));
    gauge.setScale(Dial::Tilt, kNan, 10);
    gauge.setInnerScale(Dial::Pan, -std::numeric_limits<double>::infinity(), 0);
    QCOMPARE(gauge.scale(Dial::Tilt), (ScaleRange{-85, 105}));
    QCOMPARE(gauge.innerScale(Dial::Pan), (ScaleRange{-135, 180}));
    QCOMPARE(gauge.scale(Dial::Pan), (ScaleRange{-180, 180}));
}

void GaugeTest::valuesPointTheirTrueWay_data() {
    QTest::addColumn<Dial>("dial");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("direction");
    // Pan is measured clockwise from straight up, and values are clamped to the scale ends. An
    // offset scale puts its midpoint up: on -170..190 the midpoint is 10, so 10 points up and 190
    // points at 180. Tilt puts its midpoint at 90 and grows anticlockwise, so on ±95 the value 90
    // points at 0. The value 120 is clamped to 95 and points at 90 - 95 = -5.
    QTest::newRow("pan ahead is up") << Dial::Pan << -180.0 << 180.0 << 0.0 << 0.0;
    QTest::newRow("pan clockwise is right") << Dial::Pan << -180.0 << 180.0 << 90.0 << 90.0;
    QTest::newRow("pan anticlockwise is left") << Dial::Pan << -180.0 << 180.0 << -90.0 << -90.0;
    QTest::newRow("pan beyond max") << Dial::Pan << -180.0 << 180.0 << 200.0 << 180.0;
    QTest::newRow("pan far below min") << Dial::Pan << -180.0 << 180.0 << -1.0e9 << -180.0;
    QTest::newRow("offset pan at its max") << Dial::Pan << -170.0 << 190.0 << 190.0 << 180.0;
    QTest::newRow("offset pan centre up") << Dial::Pan << -170.0 << 190.0 << 10.0 << 0.0;
    QTest::newRow("tilt level is right") << Dial::Tilt << -95.0 << 95.0 << 0.0 << 90.0;
    QTest::newRow("tilt up is up") << Dial::Tilt << -95.0 << 95.0 << 90.0 << 0.0;
    QTest::newRow("tilt down is down") << Dial::Tilt << -95.0 << 95.0 << -90.0 << 180.0;
    QTest::newRow("tilt beyond max") << Dial::Tilt << -95.0 << 95.0 << 120.0 << -5.0;
    QTest::newRow("offset tilt centre level") << Dial::Tilt << -85.0 << 105.0 << 10.0 << 90.0;
    // A zero-width scale sends any value to the centre direction of its dial.
    QTest::newRow("one-point scale") << Dial::Tilt << 4.0 << 4.0 << 50.0 << 90.0;
}

void GaugeTest::valuesPointTheirTrueWay() {
    QFETCH(Dial, dial);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, direction);
    Gauge gauge;
    gauge.setScale(dial, min, max);
    QCOMPARE(gauge.directionOf(dial, value), direction);
}

void GaugeTest::needlesKeepTheirValueBeyondTheScale() {
    Gauge gauge;
    // Needles store raw ints, including INT_MIN and INT_MAX. Only the direction is clamped, so
    // DestPan at INT_MIN points at -180.
    gauge.setNeedle(NeedleId::CurrentPan, 190);
    gauge.setNeedle(NeedleId::DestPan, INT_MIN);
    gauge.setNeedle(NeedleId::CurrentTilt, INT_MAX);
    gauge.setNeedle(NeedleId::DestTilt, -12);
    QCOMPARE(gauge.needle(NeedleId::CurrentPan), 190);
    QCOMPARE(gauge.needle(NeedleId::DestPan), INT_MIN);
    QCOMPARE(gauge.needle(NeedleId::CurrentTilt), INT_MAX);
    QCOMPARE(gauge.needle(NeedleId::DestTilt), -12);
    QCOMPARE(gauge.directionOf(Dial::Pan, gauge.needle(NeedleId::DestPan)), -180.0);
}

void GaugeTest::zonesBeyondSixAreIgnored() {
    Gauge gauge;
    // Zones below 3 belong to pan and the rest to tilt. Indexes -1 and kZoneCount must change
    // nothing, and reading zone kZoneCount gives a default zone whose colour is invalid.
    for (int i = 0; i < Gauge::kZoneCount; ++i) gauge.setZone(i, i, i + 10, Qt::red);
    gauge.setZone(-1, 0, 50, Qt::blue);
    gauge.setZone(Gauge::kZoneCount, 0, 50, Qt::blue);
    QCOMPARE(gauge.zone(Gauge::kZoneCount).color, QColor());
    for (int i = 0; i < Gauge::kZoneCount; ++i) {
        QCOMPARE(gauge.zone(i).from, double(i));
        QCOMPARE(gauge.zone(i).to, double(i + 10));
        QCOMPARE(gauge.zone(i).color, QColor(Qt::red));
        QCOMPARE(Gauge::dialOfZone(i), i < 3 ? Dial::Pan : Dial::Tilt);
    }
}

void GaugeTest::markersSignalOnlyChanges() {
    Gauge gauge;
    // The signal fires only on a real change. The repeated set is silent, hiding PanHigh and
    // setting TiltLow make three signals in all, and the third carries the TiltLow id.
    QSignalSpy changed(&gauge, &Gauge::markerChanged);
    gauge.setMarker(MarkerId::PanHigh, 90, true);
    gauge.setMarker(MarkerId::PanHigh, 90, true);
    QCOMPARE(changed.count(), 1);
    gauge.setMarker(MarkerId::PanHigh, 90, false);
    gauge.setMarker(MarkerId::TiltLow, -30, false);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(2).at(0).value<MarkerId>(), MarkerId::TiltLow);
    QCOMPARE(gauge.marker(MarkerId::PanHigh).visible, false);
    QCOMPARE(gauge.marker(MarkerId::TiltLow).value, -30.0);
    QCOMPARE(Gauge::dialOf(MarkerId::TiltHigh), Dial::Tilt);
}

void GaugeTest::bandsAndMarkersIgnoreNonFiniteValues() {
    Gauge gauge;
    gauge.setBand(BandId::Pan, 10, 40, Qt::yellow);
    // A NaN end discards the whole band call, colour included. A NaN marker stays hidden, and an
    // infinite zone end leaves the zone without colour.
    gauge.setBand(BandId::Pan, kNan, 40, Qt::red);
    QCOMPARE(gauge.band(BandId::Pan).from, 10.0);
    QCOMPARE(gauge.band(BandId::Pan).color, QColor(Qt::yellow));
    gauge.setMarker(MarkerId::PanLow, kNan, true);
    QCOMPARE(gauge.marker(MarkerId::PanLow).visible, false);
    gauge.setZone(0, 0, std::numeric_limits<double>::infinity(), Qt::green);
    QCOMPARE(gauge.zone(0).color, QColor());
}

void GaugeTest::paintsAnyStateAtBothScales_data() {
    QTest::addColumn<double>("scaleMin");
    QTest::addColumn<double>("scaleMax");
    QTest::addColumn<int>("needle");
    QTest::addColumn<qreal>("ratio");
    // Every row is rendered at device pixel ratio 1 and at 2.
    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio == 1.0 ? " at 100 %" : " at 200 %";
        QTest::newRow("ordinary" + at) << -180.0 << 180.0 << 45 << ratio;
        QTest::newRow("needle far outside" + at) << -180.0 << 180.0 << INT_MIN << ratio;
        QTest::newRow("one-point scale" + at) << 7.0 << 7.0 << 7 << ratio;
        QTest::newRow("huge scale" + at) << -1.0e15 << 1.0e15 << 0 << ratio;
    }
}

// Every part drawn at once, with values inside, outside and reversed.
void GaugeTest::paintsAnyStateAtBothScales() {
    QFETCH(double, scaleMin);
    QFETCH(double, scaleMax);
    QFETCH(int, needle);
    QFETCH(qreal, ratio);
    Gauge gauge;
    for (Dial dial : {Dial::Pan, Dial::Tilt}) {
        gauge.setScale(dial, scaleMin, scaleMax);
        gauge.setInnerScale(dial, scaleMin, scaleMax);
    }
    for (NeedleId id :
         {NeedleId::CurrentPan, NeedleId::CurrentTilt, NeedleId::DestPan, NeedleId::DestTilt}) {
        gauge.setNeedle(id, needle);
    }
    // A reversed band, a zero-width band and reversed zones at ±1e9 are drawn together with
    // needles and markers at the row's value.
    gauge.setBand(BandId::Pan, 400, -400, Qt::yellow);
    gauge.setBand(BandId::Tilt, 3, 3, Qt::yellow);
    for (MarkerId id :
         {MarkerId::PanLow, MarkerId::PanHigh, MarkerId::TiltLow, MarkerId::TiltHigh}) {
        gauge.setMarker(id, needle, true);
    }
    for (int i = 0; i < Gauge::kZoneCount; ++i) gauge.setZone(i, 1.0e9, -1.0e9, Qt::red);
    QElapsedTimer timer;
    timer.start();
    const QImage image = ptc::ui::test::Render(gauge, ratio);
    QVERIFY(!image.isNull());
    // The time bound guards against painting work that grows with the scale's width, as in the
    // ±1e15 row.
    QVERIFY2(timer.elapsed() < 2000, "painting must not stall the window");
}

void GaugeTest::staysSquare() {
    Gauge gauge;
    QVERIFY(gauge.hasHeightForWidth());
    // Height follows width, and the size hint must be square and at least twelve font lines high.
    QCOMPARE(gauge.heightForWidth(300), 300);
    QCOMPARE(gauge.sizeHint().width(), gauge.sizeHint().height());
    QVERIFY(gauge.sizeHint().width() >= gauge.fontMetrics().height() * 12);
}

// Pure enough green to pass Greenish, and used for every zone and band that gets sampled.
const QColor kGreen(0x00, 0xc0, 0x00);

// The colour drawn on a dial's track (or band) radius at a compass direction.
QColor ColourAt(const QImage& image, Dial dial, double direction, bool band = false) {
    // Works in logical pixels. The dial radius is half the shorter side less one, and the sample
    // sits at a fixed fraction of it: outer for pan, inner for tilt, slightly further in for a
    // band. Direction 0 is up and angles grow clockwise, so 90 samples straight right. The point
    // is scaled back to device pixels before reading.
    const qreal ratio = image.devicePixelRatio();
    const QSizeF size = QSizeF(image.size()) / ratio;
    const double radius = std::min(size.width(), size.height()) / 2 - 1;
    const double fraction = dial == Dial::Pan ? (band ? 0.82 : 0.895) : (band ? 0.445 : 0.51);
    const double a = direction * M_PI / 180.0;
    const QPointF at = QPointF(size.width() / 2, size.height() / 2) +
                       QPointF(std::sin(a), -std::cos(a)) * radius * fraction;
    return image.pixelColor((at * ratio).toPoint());
}

bool Greenish(const QColor& c) {
    // The test is loose enough to pass antialiased or blended pixels: strong green with little red
    // or blue.
    return c.green() > 100 && c.red() < 60 && c.blue() < 60;
}

void GaugeTest::dialFollowsScalesZonesAndBands_data() {
    QTest::addColumn<int>("change");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<double>("greenBefore");
    QTest::addColumn<double>("greenAfter");
    // Each row names one change. Row 0 moves pan to -90..270, so its midpoint 90 points up and
    // zone 0..90 swings left to -90..0. Row 1 moves the zone itself to -90..0. Row 2 changes tilt
    // only, and row 3 adds a pan band over 0..90.
    for (qreal ratio : {1.0, 2.0}) {
        const QByteArray at = ratio == 1.0 ? " at 100 %" : " at 200 %";
        // Zone 0..90 on pan, green between the graduations at 42.5 degrees until
        // the change moves it.
        QTest::newRow("pan offset of 90" + at) << 0 << ratio << 42.5 << -42.5;
        QTest::newRow("zone moved" + at) << 1 << ratio << 42.5 << -42.5;
        QTest::newRow("tilt offset" + at) << 2 << ratio << 42.5 << 42.5;
        QTest::newRow("band drawn" + at) << 3 << ratio << 42.5 << 42.5;
    }
}

// The dial is drawn once and kept: every change of what it shows must reach the screen.
void GaugeTest::dialFollowsScalesZonesAndBands() {
    QFETCH(int, change);
    QFETCH(qreal, ratio);
    QFETCH(double, greenBefore);
    QFETCH(double, greenAfter);
    Gauge gauge;
    // Zone 3 lies on the tilt dial, so tilt values 0..90 show green at direction 40 on the inner
    // track.
    gauge.setZone(0, 0, 90, kGreen);
    gauge.setZone(3, 0, 90, kGreen);
    const QImage before = ptc::ui::test::Render(gauge, ratio);
    QVERIFY(Greenish(ColourAt(before, Dial::Pan, greenBefore)));
    QVERIFY(!Greenish(ColourAt(before, Dial::Pan, -greenBefore)));
    QVERIFY(Greenish(ColourAt(before, Dial::Tilt, 40)));
    switch (change) {
        case 0:
            gauge.setScale(Dial::Pan, -90, 270);
            break;
        case 1:
            gauge.setZone(0, -90, 0, kGreen);
            break;
        case 2:
            gauge.setScale(Dial::Tilt, -5, 185);
            break;
        default:
            gauge.setBand(BandId::Pan, 0, 90, kGreen);
            break;
    }
    const QImage after = ptc::ui::test::Render(gauge, ratio);
    // A band is sampled just inside the pan track. The before image shows no green there, so the
    // green must come from the band and not from the zone.
    if (change == 3) {
        QVERIFY(Greenish(ColourAt(after, Dial::Pan, 42.5, true)));
        QVERIFY(!Greenish(ColourAt(after, Dial::Pan, -42.5, true)));
        QVERIFY(!Greenish(ColourAt(before, Dial::Pan, 42.5, true)));
        return;
    }
    if (change == 2) {
        // With 90 in the middle, tilt 0..90 turns down below three o'clock.
        QVERIFY(Greenish(ColourAt(before, Dial::Tilt, 80)));
        QVERIFY(!Greenish(ColourAt(after, Dial::Tilt, 80)));
        return;
    }
    QVERIFY(Greenish(ColourAt(after, Dial::Pan, greenAfter)));
    QVERIFY(!Greenish(ColourAt(after, Dial::Pan, -greenAfter)));
}

// Whatever happened to a gauge before, it draws exactly what a new gauge in
// the same state draws: nothing stale survives in what it keeps between frames.
void GaugeTest::aChangedGaugeDrawsAsAFreshOne() {
    auto setState = [](Gauge& g) {
        g.setScale(Dial::Pan, -170, 190);
        g.setInnerScale(Dial::Pan, -125, 190);
        g.setZone(0, -100, 100, kGreen);
        g.setMarker(MarkerId::PanHigh, 100, true);
        g.setNeedle(NeedleId::CurrentPan, 30);
        g.setNeedle(NeedleId::DestPan, 80);
        g.setBand(BandId::Pan, 30, 80, Qt::blue);
    };
    for (qreal ratio : {1.0, 2.0}) {
        // The changed gauge is first drawn with a larger font and other scale and items, at both
        // ratios. This fills whatever it keeps between frames before the font and state are set
        // back.
        Gauge changed;
        QFont font = changed.font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        changed.setFont(font);
        changed.setScale(Dial::Pan, 0, 50);
        changed.setZone(0, 10, 20, Qt::red);
        changed.setMarker(MarkerId::PanHigh, 5, true);
        changed.setNeedle(NeedleId::CurrentPan, 10);
        changed.setBand(BandId::Pan, 10, 40, Qt::red);
        ptc::ui::test::Render(changed, ratio);
        ptc::ui::test::Render(changed, ratio == 1.0 ? 2.0 : 1.0);
        changed.setFont(QFont());
        setState(changed);
        Gauge fresh;
        setState(fresh);
        QCOMPARE(ptc::ui::test::Render(changed, ratio), ptc::ui::test::Render(fresh, ratio));
    }
}

// A moving unit repaints only where needles and band ends were and are: after
// many such frames (bands growing, shrinking, crossing zero, changing colour,
// vanishing) the screen shows exactly what a gauge drawn afresh shows.
void GaugeTest::aMovingGaugeShowsWhatAFreshOneShows() {
    const auto show = [](Gauge& g, int step) {
        // Each step moves current pan by 7 and current tilt by -3. Destination tilt jumps at step
        // 30, both bands turn red at step 16, and at steps 10 and 21 the pan band gets an invalid
        // colour.
        const int pan = -170 + step * 7;
        const int tilt = 60 - step * 3;
        g.setNeedle(NeedleId::CurrentPan, pan);
        g.setNeedle(NeedleId::CurrentTilt, tilt);
        g.setNeedle(NeedleId::DestPan, 20);
        g.setNeedle(NeedleId::DestTilt, step < 30 ? -30 : 45);
        const QColor band = step == 16 ? QColor(Qt::red) : QColor(0x40, 0x90, 0xFF, 0x90);
        // Both ends move, apart from the needles, and cross.
        g.setBand(BandId::Pan, -120 + step * 6, 150 - step * 2,
                  step == 10 || step == 21 ? QColor() : band);
        g.setBand(BandId::Tilt, tilt + 20, -60 + step, band);
    };
    Gauge moving;
    moving.setZone(0, -60, 60, kGreen);
    QVERIFY(ptc::ui::test::ShowAt(moving, {300, 300}));
    PaintAreas areas(&moving);
    constexpr int kSteps = 45;
    for (int step = 0; step <= kSteps; ++step) {
        show(moving, step);
        QCoreApplication::processEvents();
        // Paints up to now include the first show, so recording starts afresh and step 1 measures
        // one small change. The limit is an eighth of 300×300, which is 11250 px.
        if (step == 0) areas.painted = {};
        if (step == 1) {
            // One step of a needle and a band end is a small part of the dial.
            int area = 0;
            for (const QRect& r : areas.painted) area += r.width() * r.height();
            QVERIFY2(area < 300 * 300 / 8, qPrintable(QString::number(area)));
        }
    }
    Gauge fresh;
    fresh.setZone(0, -60, 60, kGreen);
    show(fresh, kSteps);
    QVERIFY(ptc::ui::test::ShowAt(fresh, {300, 300}));
    // The accumulated partial repaints must leave the same screen as a gauge shown once in the
    // final state.
    QCOMPARE(ptc::ui::test::OnScreen(moving), ptc::ui::test::OnScreen(fresh));
}

// Repaints of a few rectangles draw long bands only where they are seen; the
// pieces must give those rectangles the very pixels of the whole dial.
void GaugeTest::aRegionPaintedAloneMatchesTheWholeDial_data() {
    QTest::addColumn<QRegion>("region");
    // The centre is at (150, 150); the bands run most of the way round.
    QTest::newRow("around the hub") << QRegion(120, 120, 60, 60);
    QTest::newRow("hub to rim, upper right") << QRegion(150, 25, 115, 125);
    QTest::newRow("hub to rim, straight down") << QRegion(135, 140, 30, 160);
    QTest::newRow("hub to rim, left") << QRegion(0, 140, 160, 25);
    QTest::newRow("rim, lower left") << QRegion(25, 195, 70, 70);
    QTest::newRow("across the top") << QRegion(40, 0, 220, 45);
    QTest::newRow("two apart") << QRegion(5, 140, 40, 20) + QRegion(255, 130, 40, 30);
    QTest::newRow("touching pieces") << QRegion(150, 40, 60, 110) + QRegion(200, 90, 70, 60);
    QTest::newRow("everything") << QRegion(0, 0, 300, 300);
}

// The same gauge is painted whole with paintFrame, and again with paintRegion into a magenta image
// clipped like a paint event. Every pixel inside the region must match; magenta outside it is
// never checked. Each painting uses its own new GaugeCache.
void GaugeTest::aRegionPaintedAloneMatchesTheWholeDial() {
    QFETCH(QRegion, region);
    Gauge gauge;
    gauge.resize(300, 300);
    gauge.setNeedle(NeedleId::CurrentPan, 37);
    gauge.setNeedle(NeedleId::CurrentTilt, -20);
    gauge.setNeedle(NeedleId::DestPan, -150);
    gauge.setNeedle(NeedleId::DestTilt, 70);
    gauge.setBand(BandId::Pan, -175, 170, QColor(0x40, 0x90, 0xFF, 0x90));
    gauge.setBand(BandId::Tilt, -80, 85, QColor(0xFF, 0x90, 0x40, 0x90));

    QImage whole(gauge.size(), QImage::Format_RGB32);
    {
        QPainter painter(&whole);
        ptc::ui::GaugeCache().paintFrame(gauge, painter, gauge.rect());
    }
    QImage part(gauge.size(), QImage::Format_RGB32);
    part.fill(Qt::magenta);
    part.paintEngine()->setSystemClip(region);  // as a widget's paint event clips
    {
        QPainter painter(&part);
        ptc::ui::GaugeCache().paintRegion(gauge, painter, region);
    }
    for (const QRect& r : region) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // QFAIL stops at the first differing pixel and reports its position.
                if (part.pixel(x, y) != whole.pixel(x, y)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
                }
            }
        }
    }
}

}  // namespace

// Returns qExec's result, which is zero only when every case passed.
int ptc::ui::test::RunGaugeTests(int argc, char** argv) {
    GaugeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gauge_test.moc"
