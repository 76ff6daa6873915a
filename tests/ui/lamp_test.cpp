/*
 * Checks that the Lamp widget paints exactly the colour it is given, at device pixel ratios 1 and
 * 2. It also checks that its size hints leave room for the caption, placed beside or below the
 * lens, at normal and doubled fonts, and that the area around lens and caption shows the enclosing
 * group box's own background. LampTest holds the slots, and RunLampTests runs them and returns
 * QTest's failure count so the shared widget-test main can add it up.
 */
#include <QGroupBox>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/widgets/lamp.h"
#include "widget_tests.h"

using ptc::ui::Lamp;

namespace {

class LampTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheExactColour_data();
    void showsTheExactColour();
    void captionIsNeverClipped_data();
    void captionIsNeverClipped();
    void showsTheFrameAroundIt();
};

void LampTest::showsTheExactColour_data() {
    QTest::addColumn<QColor>("color");
    QTest::addColumn<qreal>("ratio");
    // Each colour becomes two rows, one at ratio 1.0 and one at 2.0, so every shade is also
    // checked on a doubled backing store.
    const QList<std::pair<const char*, QRgb>> colours = {
        {"red", 0xFF0000},   {"dark red", 0x800000},   {"yellow", 0xFFFF00},    {"olive", 0x808000},
        {"green", 0x00FF00}, {"dark green", 0x008000}, {"idle grey", 0xE0E0E0},
    };
    for (const auto& [name, rgb] : colours) {
        QTest::newRow(name) << QColor(rgb) << 1.0;
        QTest::newRow(QByteArray(name) + " at 200 %") << QColor(rgb) << 2.0;
    }
}

// The lens shows the colour as given over most of its face, not a tint of it.
void LampTest::showsTheExactColour() {
    QFETCH(QColor, color);
    QFETCH(qreal, ratio);
    Lamp lamp("Timeout");
    lamp.setColor(color);
    QCOMPARE(lamp.color(), color);
    const QImage image = ptc::ui::test::Render(lamp, ratio);
    // The lens diameter is taken as 1.1 line heights, with its centre assumed at (d/2, height/2).
    // The sample point sits 0.12·d down and right of that centre, on the face but off any centre
    // highlight. For a 16 px line, d = 17.6 and the point is (10.9, h/2 + 2.1), doubled at ratio
    // 2. A tolerance of 3 per channel absorbs rounding.
    const qreal d = lamp.fontMetrics().height() * 1.1;
    const QPointF lowerRight = QPointF(d / 2, lamp.height() / 2.0) + QPointF(d, d) * 0.12;
    const QColor shown = image.pixelColor((lowerRight * ratio).toPoint());
    QVERIFY2(std::abs(shown.red() - color.red()) <= 3 &&
                 std::abs(shown.green() - color.green()) <= 3 &&
                 std::abs(shown.blue() - color.blue()) <= 3,
             qPrintable(shown.name() + " instead of " + color.name()));
}

void LampTest::captionIsNeverClipped_data() {
    QTest::addColumn<Lamp::CaptionPlacement>("placement");
    QTest::addColumn<qreal>("fontScale");
    QTest::newRow("beside") << Lamp::CaptionPlacement::Beside << 1.0;
    QTest::newRow("below") << Lamp::CaptionPlacement::Below << 1.0;
    QTest::newRow("beside, large font") << Lamp::CaptionPlacement::Beside << 2.0;
    QTest::newRow("below, large font") << Lamp::CaptionPlacement::Below << 2.0;
}

void LampTest::captionIsNeverClipped() {
    QFETCH(Lamp::CaptionPlacement, placement);
    QFETCH(qreal, fontScale);
    // A lamp with no caption has a size hint that is the lens alone; it gets the same font so the
    // two hints are measured alike.
    Lamp bare;
    Lamp lamp("Destination");
    QFont font = lamp.font();
    font.setPointSizeF(font.pointSizeF() * fontScale);
    lamp.setFont(font);
    bare.setFont(font);
    lamp.setCaptionPlacement(placement);
    const QFontMetrics fm(font);
    const QSize hint = lamp.minimumSizeHint();
    const QSize lens = bare.sizeHint();
    // The lens must be square and at least one text line high, whatever the font scale.
    QCOMPARE(lens.width(), lens.height());
    QVERIFY(lens.height() >= fm.height());
    // Beside needs lens width plus caption advance across and one line down; below needs the
    // caption advance across and lens height plus one line down.
    if (placement == Lamp::CaptionPlacement::Beside) {
        QVERIFY(hint.width() >= lens.width() + fm.horizontalAdvance("Destination"));
        QVERIFY(hint.height() >= fm.height());
    } else {
        QVERIFY(hint.width() >= fm.horizontalAdvance("Destination"));
        QVERIFY(hint.height() >= lens.height() + fm.height());
    }
}

}  // namespace

// Around its lens and caption a lamp shows whatever the frame it sits in
// shows there: a style shades a group box's inside, not in the window colour.
void LampTest::showsTheFrameAroundIt() {
    QGroupBox box(QStringLiteral("Status"));
    auto* layout = new QVBoxLayout(&box);
    auto* lamp = new Lamp(QStringLiteral("CW"), &box);
    layout->addWidget(lamp);
    layout->addStretch();
    box.resize(240, 120);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Both points are compared in one grab of the whole box. pastCaption is 2 px inside the lamp's
    // right edge at mid height, past the short caption in a 240 px wide box. belowLamp is 4 px
    // under the lamp, where the stretch leaves only the box's own background.
    const QImage shot = box.grab().toImage();
    const QRect r = lamp->geometry();
    const QPoint pastCaption(r.right() - 2, r.center().y());
    const QPoint belowLamp(r.right() - 2, r.bottom() + 4);
    QCOMPARE(shot.pixelColor(pastCaption), shot.pixelColor(belowLamp));
}

// Returns qExec's result, which is the number of failed test functions.
int ptc::ui::test::RunLampTests(int argc, char** argv) {
    LampTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "lamp_test.moc"
