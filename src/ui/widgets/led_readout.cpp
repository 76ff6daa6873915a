#include "ui/widgets/led_readout.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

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

// Room for any double in fixed notation with kMaxDigits decimals.
constexpr std::size_t kTextRoom = 352;

// The text() of a value without allocating: "-0.00" shows as "0.00", a value
// that is not a number as dashes.
std::string_view FormatValue(double value, int integerDigits, int decimals,
                             std::array<char, kTextRoom>& room) {
    if (!std::isfinite(value)) {
        std::size_t n = 0;
        for (int i = 0; i < integerDigits; ++i) room[n++] = '-';
        if (decimals > 0) room[n++] = '.';
        for (int i = 0; i < decimals; ++i) room[n++] = '-';
        return {room.data(), n};
    }
    // to_chars, unlike printf, ignores the C locale's decimal comma.
    const auto end = std::to_chars(room.data(), room.data() + room.size(), value,
                                   std::chars_format::fixed, decimals)
                         .ptr;
    std::string_view text(room.data(), static_cast<std::size_t>(end - room.data()));
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string_view::npos) {
        text.remove_prefix(1);
    }
    return text;
}

bool SameValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Sprites per position: digits, minus, blank, each with and without the point.
constexpr std::size_t kGlyphStates = 2 * 12;

std::size_t GlyphState(const SegmentCell& cell) {
    const std::size_t glyph = cell.glyph >= '0' && cell.glyph <= '9'
                                  ? static_cast<std::size_t>(cell.glyph - '0')
                                  : (cell.glyph == '-' ? 10 : 11);
    return 2 * glyph + (cell.point ? 1 : 0);
}

}  // namespace

LedReadout::LedReadout(QWidget* parent) : QWidget(parent), digitColor_(0xff, 0x5a, 0x30) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The readout paints every pixel itself, so a new value never repaints its frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
    cells_.reserve(kTextRoom);
    nextCells_.reserve(kTextRoom);
    refreshCells();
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
    // A change below the last decimal shows nothing new: no repaint.
    if (refreshCells()) update(changedArea_);
    emit valueChanged(value_);
}

bool LedReadout::refreshCells() {
    std::array<char, kTextRoom> room;
    ToSegmentCells(FormatValue(value_, integerDigits_, decimals_, room), nextCells_);
    if (nextCells_ == cells_) return false;
    changedArea_ = rect();
    if (!prepared_ || cellCount(nextCells_) != shapes_.size()) {
        // A text longer than the window needs cells of another size.
        prepared_ = false;
    } else {
        // Usually the last digit or two: only their cells are painted again.
        QRect changed;
        for (std::size_t i = 0; i < shapes_.size(); ++i) {
            if (cellAt(cells_, i) != cellAt(nextCells_, i)) changed |= cellBoxes_[i];
        }
        changedArea_ = changed;
    }
    std::swap(cells_, nextCells_);
    return true;
}

std::size_t LedReadout::cellCount(const std::vector<SegmentCell>& cells) const {
    return std::max(static_cast<std::size_t>(positions()), cells.size());
}

// Text is right-aligned: the positions before it are blank.
SegmentCell LedReadout::cellAt(const std::vector<SegmentCell>& cells, std::size_t position) const {
    const std::size_t blanks = shapes_.size() - std::min(shapes_.size(), cells.size());
    return position < blanks ? SegmentCell{} : cells[position - blanks];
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
    prepared_ = false;
    update();
}

int LedReadout::positions() const {
    return (signed_ ? 1 : 0) + integerDigits_ + decimals_;
}

void LedReadout::layoutChanged() {
    refreshCells();
    prepared_ = false;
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
    if (event->type() == QEvent::PaletteChange) prepared_ = false;
    QWidget::changeEvent(event);
}

void LedReadout::resizeEvent(QResizeEvent* event) {
    prepared_ = false;
    QWidget::resizeEvent(event);
}

void LedReadout::prepare(qreal ratio) {
    prepared_ = true;
    panelRatio_ = ratio;
    panel_ = QPixmap((QSizeF(size()) * ratio).toSize());
    panel_.setDevicePixelRatio(ratio);
    panel_.fill(palette().color(backgroundRole()));
    {
        QPainter painter(&panel_);
        painter.setRenderHint(QPainter::Antialiasing);
        style::DrawPanel(painter, rect(), fontMetrics().height() * 0.2);
    }
    lit_ = QBrush(digitColor_);
    ghost_ = QBrush(style::GhostColor(digitColor_));

    shapes_.clear();
    cellBoxes_.clear();
    sprites_.clear();
    const int count = static_cast<int>(cellCount(cells_));
    const QRectF area = QRectF(rect()).marginsRemoved(
        QMarginsF(padding().width(), padding().height(), padding().width(), padding().height()));
    const qreal height =
        std::min({digitHeight(), area.height(), area.width() / (count * SegmentCellWidth(1.0))});
    if (height <= 0) return;
    const qreal cellWidth = SegmentCellWidth(height);
    const qreal top = area.center().y() - height / 2;
    // Right-aligned: the last cell of the text sits in the last position.
    for (int i = 0; i < count; ++i) {
        const int fromEnd = count - 1 - i;
        const QRectF box(area.right() - (fromEnd + 1) * cellWidth, top, cellWidth, height);
        shapes_.push_back(SegmentCellShapeIn(box));
        // Antialiased edges reach a pixel past the box.
        cellBoxes_.push_back(box.toAlignedRect().adjusted(-1, -1, 1, 1) & rect());
    }
    sprites_.resize(shapes_.size() * kGlyphStates);
}

// A cell's look, drawn once per position and glyph on a see-through pixmap at
// the cell's exact place, so a frame only blits.
const QPixmap& LedReadout::sprite(std::size_t position, const SegmentCell& cell) {
    QPixmap& sprite = sprites_[position * kGlyphStates + GlyphState(cell)];
    if (!sprite.isNull()) return sprite;
    const QRect box = cellBoxes_[position];
    sprite = QPixmap((QSizeF(box.size()) * panelRatio_).toSize());
    sprite.setDevicePixelRatio(panelRatio_);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-box.topLeft());
    PaintSegmentCell(painter, shapes_[position], cell, lit_, ghost_);
    return sprite;
}

void LedReadout::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPaintDevice* device = painter.paintEngine()->paintDevice();
    const qreal ratio = device != nullptr ? device->devicePixelRatio() : 1.0;
    if (!prepared_ || ratio != panelRatio_) prepare(ratio);
    const QRect area = event->rect();
    painter.drawPixmap(0, 0, panel_);
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        if (cellBoxes_[i].intersects(area)) {
            painter.drawPixmap(cellBoxes_[i].topLeft(), sprite(i, cellAt(cells_, i)));
        }
    }
}

}  // namespace ptc::ui
