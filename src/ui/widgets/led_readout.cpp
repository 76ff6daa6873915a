#include "ui/widgets/led_readout.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/widgets/accessible.h"
#include "ui/widgets/instrument_style.h"
#include "ui/widgets/seven_segment.h"

namespace ptc::ui {

namespace {

constexpr int kMaxDigits = 12;

// "-0.00" would suggest a value below zero that the display cannot show.
QString WithoutNegativeZero(QString text) {
    if (text.startsWith(u'-') && text.count(u'0') + text.count(u'.') == text.size() - 1) {
        text.remove(0, 1);
    }
    return text;
}

bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

LedReadout::LedReadout(QWidget* parent) : QWidget(parent), digitColor_(0xff, 0x5a, 0x30) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    EnsureAccessibleInterfaces();
}

QString LedReadout::text() const {
    if (!std::isfinite(value_)) {
        QString dashes(integerDigits_, u'-');
        if (decimals_ > 0) dashes += u'.' + QString(decimals_, u'-');
        return dashes;
    }
    return WithoutNegativeZero(QString::number(value_, 'f', decimals_));
}

void LedReadout::setValue(double value) {
    if (SameValue(value, value_)) return;
    value_ = value;
    update();
    emit valueChanged(value_);
}

void LedReadout::setDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, kMaxDigits);
    layoutChanged();
}

void LedReadout::setIntegerDigits(int digits) {
    integerDigits_ = std::clamp(digits, 1, kMaxDigits);
    layoutChanged();
}

void LedReadout::setSigned(bool on) {
    signed_ = on;
    layoutChanged();
}

void LedReadout::setDigitColor(const QColor& color) {
    digitColor_ = color;
    update();
}

int LedReadout::positions() const {
    return (signed_ ? 1 : 0) + integerDigits_ + decimals_;
}

void LedReadout::layoutChanged() {
    updateGeometry();
    update();
}

qreal LedReadout::digitHeight() const {
    return fontMetrics().height() * 1.25;
}

QSizeF LedReadout::padding() const {
    const qreal unit = fontMetrics().height();
    return {unit * 0.35, unit * 0.28};
}

QSize LedReadout::sizeHint() const {
    const QSizeF pad = padding();
    const qreal width = positions() * SegmentCellWidth(digitHeight()) + 2 * pad.width();
    const qreal height = digitHeight() + 2 * pad.height();
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize LedReadout::minimumSizeHint() const {
    return sizeHint();
}

void LedReadout::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) layoutChanged();
    QWidget::changeEvent(event);
}

void LedReadout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    style::DrawPanel(painter, rect(), fontMetrics().height() * 0.2);

    const std::vector<SegmentCell> shown = ToSegmentCells(text());
    const int count = std::max(positions(), static_cast<int>(shown.size()));
    const QRectF area = QRectF(rect()).marginsRemoved(
        QMarginsF(padding().width(), padding().height(), padding().width(), padding().height()));
    const qreal unitWidth = SegmentCellWidth(1.0);
    const qreal height =
        std::min({digitHeight(), area.height(), area.width() / (count * unitWidth)});
    if (height <= 0) return;

    const qreal cellWidth = SegmentCellWidth(height);
    const qreal top = area.center().y() - height / 2;
    const qreal right = area.right();
    const QColor ghost = style::GhostColor(digitColor_);
    for (int i = 0; i < count; ++i) {
        // Right-aligned: the last cell of the text sits in the last position.
        const int fromEnd = count - 1 - i;
        const int index = static_cast<int>(shown.size()) - 1 - fromEnd;
        const SegmentCell cell =
            index >= 0 ? shown[static_cast<std::size_t>(index)] : SegmentCell{};
        const QRectF box(right - (fromEnd + 1) * cellWidth, top, cellWidth, height);
        PaintSegmentCell(painter, box, cell, digitColor_, ghost);
    }
}

}  // namespace ptc::ui
