/*
 * Paints a round indicator lamp with an optional caption beside or below it, all sized from the
 * widget font. sizeHint, lampRect and captionRect share diameter() and gap(), so the space asked
 * for and the space painted into agree. Setters and font changes call update or updateGeometry so
 * both stay current. The lamp is a metal bezel from the shared style, then a shaded lens and a
 * white highlight.
 */
#include "ui/widgets/lamp.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "ui/widgets/accessible.h"
#include "ui/widgets/instrument_style.h"

namespace ptc::ui {

Lamp::Lamp(QWidget* parent) : Lamp(QString(), parent) {}

Lamp::Lamp(const QString& caption, QWidget* parent)
    : QWidget(parent), color_(0x50, 0x50, 0x50), caption_(caption) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Not opaque: the frame around a lamp is not a flat window colour (the
    // style shades a group box), so the frame shows through. A lamp repaints
    // only when its colour changes, not with every reply.
    setAccessibleName(caption_);
    // The colour's hex name serves as the accessible description; setColor keeps it in step.
    setAccessibleDescription(color_.name());
    EnsureAccessibleInterfaces();
}

void Lamp::setColor(const QColor& color) {
    // An equal colour returns early, so repeated calls with the same value cause no repaint.
    if (color == color_) return;
    color_ = color;
    setAccessibleDescription(color_.name());
    update();
}

void Lamp::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption_);
    // New caption text changes the size hint, so the layout is told as well as the widget
    // repainted.
    updateGeometry();
    update();
}

void Lamp::setCaptionPlacement(CaptionPlacement placement) {
    placement_ = placement;
    updateGeometry();
    update();
}

qreal Lamp::diameter() const {
    // Follows the font height so the lamp matches its caption: a 16-pixel line gives a 17.6
    // diameter.
    return fontMetrics().height() * 1.1;
}

qreal Lamp::gap() const {
    return fontMetrics().horizontalAdvance(u' ') * 1.2;
}

QSize Lamp::sizeHint() const {
    const qreal d = diameter();
    // Without a caption the hint is the lamp rounded up: 17.6 gives 18 by 18.
    if (caption_.isEmpty()) return {static_cast<int>(std::ceil(d)), static_cast<int>(std::ceil(d))};
    const QFontMetrics fm = fontMetrics();
    const int textWidth = fm.horizontalAdvance(caption_);
    if (placement_ == CaptionPlacement::Beside) {
        // Beside: lamp, gap and text across; the taller of lamp and line down. Below: the wider of
        // lamp and text across; lamp, half a gap and one line down.
        return {static_cast<int>(std::ceil(d + gap())) + textWidth,
                static_cast<int>(std::ceil(std::max<qreal>(d, fm.height())))};
    }
    return {static_cast<int>(std::ceil(std::max<qreal>(d, textWidth))),
            static_cast<int>(std::ceil(d + gap() / 2)) + fm.height()};
}

QSize Lamp::minimumSizeHint() const {
    // The minimum equals the full hint, so a layout gets no smaller size from this widget.
    return sizeHint();
}

QRectF Lamp::lampRect() const {
    const qreal d = diameter();
    // With no caption the lamp is centred in the widget; otherwise it sits at the left edge
    // (Beside) or top edge (Below), centred on the other axis.
    if (caption_.isEmpty())
        return QRectF(QPointF(0, 0), QSizeF(d, d))
            .translated(rect().center() - QPointF(d / 2, d / 2));
    if (placement_ == CaptionPlacement::Beside) return {0, (height() - d) / 2, d, d};
    return {(width() - d) / 2, 0, d, d};
}

QRectF Lamp::captionRect() const {
    const QRectF lamp = lampRect();
    if (placement_ == CaptionPlacement::Beside) {
        // Same gap sizeHint counted, so the text gets the width it asked for.
        const qreal left = lamp.right() + gap();
        return {left, 0, width() - left, static_cast<qreal>(height())};
    }
    // Half a gap, matching d + gap() / 2 in sizeHint.
    const qreal top = lamp.bottom() + gap() / 2;
    return {0, top, static_cast<qreal>(width()), height() - top};
}

void Lamp::changeEvent(QEvent* event) {
    // A new font changes diameter and gap, so the size hint must be recomputed.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLamp(painter, lampRect());
    if (caption_.isEmpty()) return;
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const Qt::Alignment align = placement_ == CaptionPlacement::Beside
                                    ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignHCenter | Qt::AlignTop;
    painter.drawText(captionRect(), align, caption_);
}

void Lamp::paintLamp(QPainter& painter, const QRectF& box) const {
    const QPointF centre = box.center();
    const qreal radius = box.width() / 2;
    // 18% of the radius but at least one pixel, so a tiny lamp still shows a rim; radius 8.8 gives
    // about 1.58.
    const qreal rim = std::max<qreal>(1.0, radius * 0.18);
    style::DrawRoundBezel(painter, centre, radius, rim);

    // The lens: the exact colour over most of its face, a little lighter at the
    // top left and darker at the edge, so it looks round without changing hue.
    const QColor base = color_.isValid() ? color_ : QColor(Qt::darkGray);
    const qreal lens = radius - rim;
    // Centre shifted up and left, radius 1.6 lenses: the upper-left edge falls near stop 0.32
    // (lighter), the lower-right near 0.93 (darker), the middle at the exact colour.
    QRadialGradient fill(centre - QPointF(lens * 0.35, lens * 0.35), lens * 1.6);
    fill.setColorAt(0.0, base.lighter(135));
    fill.setColorAt(0.35, base);
    fill.setColorAt(0.75, base);
    fill.setColorAt(1.0, base.darker(160));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, lens, lens);

    // A soft highlight reads as glass even on a dark lamp.
    QRadialGradient shine(centre - QPointF(lens * 0.3, lens * 0.4), lens * 0.55);
    shine.setColorAt(0.0, QColor(255, 255, 255, 110));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(shine);
    // Second pass over the same circle blends a fading white spot onto the lens.
    painter.drawEllipse(centre, lens, lens);
    painter.restore();
}

}  // namespace ptc::ui
