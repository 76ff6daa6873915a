/*
 * Builds a strip of step columns, each an up arrow, a step label and a down arrow in a three-row
 * grid, and reports each press as stepped(index, direction) with direction +1 or -1. setLabels
 * replaces every column: clearPairs retires the old widgets, then makeButton creates new ones.
 * Object names, tooltips and accessible names come from the strip's name and each label, and are
 * rebuilt when the strip is renamed or relabelled; sizes follow the font.
 */
#include "ui/widgets/spin_strip.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace ptc::ui {

namespace {

// Default columns, from the smallest step to the largest.
const QStringList kDegreeSteps = {"0.01", "0.1", "1", "10", "100"};

QFont SmallerFont(QFont font) {
    // A font set in pixels reports no point size, so the pixel size is scaled instead, never below
    // 6: 12 px gives 10.
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 0.85);
    } else {
        font.setPixelSize(std::max(6, font.pixelSize() * 85 / 100));
    }
    return font;
}

}  // namespace

SpinStrip::SpinStrip(QWidget* parent) : SpinStrip(kDegreeSteps, parent) {}

SpinStrip::SpinStrip(const QStringList& labels, QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setVerticalSpacing(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Renaming the strip renames its buttons so their prefix stays in step.
    connect(this, &QObject::objectNameChanged, this, [this] { nameButtons(); });
    setLabels(labels);
}

void SpinStrip::setLabels(const QStringList& labels) {
    // Old columns go first, so the new ones take grid columns and indices from 0.
    clearPairs();
    for (int i = 0; i < labels.size(); ++i) {
        Pair pair;
        pair.up = makeButton(i, +1);
        pair.down = makeButton(i, -1);
        pair.label = new QLabel(labels[i], this);
        pair.label->setAlignment(Qt::AlignCenter);
        grid_->addWidget(pair.up, 0, i, Qt::AlignHCenter);
        grid_->addWidget(pair.label, 1, i);
        grid_->addWidget(pair.down, 2, i, Qt::AlignHCenter);
        pairs_.push_back(pair);
    }
    nameButtons();
    fitToFont();
}

// Buttons big enough to hit and a step label a little smaller than the text
// around it, both from the font so that they scale with it.
void SpinStrip::fitToFont() {
    const QFontMetrics fm = fontMetrics();
    // Each button fits the label "0.01" plus half a line across and a quarter line more than a
    // line down.
    const QSize buttonSize(fm.horizontalAdvance(QStringLiteral("0.01")) + fm.height() / 2,
                           fm.height() + fm.height() / 4);
    // Columns sit one space width apart.
    grid_->setHorizontalSpacing(fm.horizontalAdvance(u' '));
    for (const Pair& pair : pairs_) {
        pair.up->setMinimumSize(buttonSize);
        pair.down->setMinimumSize(buttonSize);
        pair.label->setFont(SmallerFont(font()));
    }
}

void SpinStrip::changeEvent(QEvent* event) {
    // A new font resizes buttons and rescales the step labels.
    if (event->type() == QEvent::FontChange) fitToFont();
    QWidget::changeEvent(event);
}

QStringList SpinStrip::labels() const {
    QStringList result;
    for (const Pair& pair : pairs_) result << pair.label->text();
    return result;
}

QAbstractButton* SpinStrip::upButton(int index) const {
    // An index outside the columns gives nullptr.
    return index >= 0 && index < count() ? pairs_[static_cast<std::size_t>(index)].up : nullptr;
}

QAbstractButton* SpinStrip::downButton(int index) const {
    return index >= 0 && index < count() ? pairs_[static_cast<std::size_t>(index)].down : nullptr;
}

void SpinStrip::setAutoRepeatTiming(int delayMs, int intervalMs) {
    // At least 1 ms each, and kept so buttons made by a later setLabels get the same timing.
    repeatDelayMs_ = std::max(1, delayMs);
    repeatIntervalMs_ = std::max(1, intervalMs);
    for (const Pair& pair : pairs_) {
        for (QAbstractButton* button : {pair.up, pair.down}) {
            button->setAutoRepeatDelay(repeatDelayMs_);
            button->setAutoRepeatInterval(repeatIntervalMs_);
        }
    }
}

QAbstractButton* SpinStrip::makeButton(int index, int direction) {
    auto* button = new QToolButton(this);
    button->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(repeatDelayMs_);
    button->setAutoRepeatInterval(repeatIntervalMs_);
    // Auto-repeat fires clicked() again for each repetition.
    connect(button, &QAbstractButton::clicked, this,
            [this, index, direction] { emit stepped(index, direction); });
    // index and direction are captured by value, so each button reports the column it was made
    // for.
    return button;
}

void SpinStrip::clearPairs() {
    for (const Pair& pair : pairs_) {
        for (QWidget* widget : {static_cast<QWidget*>(pair.up), static_cast<QWidget*>(pair.label),
                                static_cast<QWidget*>(pair.down)}) {
            // Gone from lookups at once; deleted later, as a handler may be running in it.
            grid_->removeWidget(widget);
            widget->setObjectName(QString());
            // Disconnecting from the strip keeps a retired button's pending click from emitting
            // stepped.
            widget->disconnect(this);
            // Hidden now so the old column vanishes before the deferred delete runs.
            widget->hide();
            widget->deleteLater();
        }
    }
    pairs_.clear();
}

void SpinStrip::nameButtons() {
    // A strip named "strip" gives buttons "strip_up_0"; an unnamed one gives "up_0".
    const QString prefix = objectName().isEmpty() ? QString() : objectName() + u'_';
    for (int i = 0; i < count(); ++i) {
        const Pair& pair = pairs_[static_cast<std::size_t>(i)];
        const QString step = pair.label->text();
        pair.up->setObjectName(prefix + QStringLiteral("up_%1").arg(i));
        pair.down->setObjectName(prefix + QStringLiteral("down_%1").arg(i));
        // Tooltip and screen-reader name both carry the step label, as in "Up 0.1".
        pair.up->setToolTip(tr("Up %1").arg(step));
        pair.down->setToolTip(tr("Down %1").arg(step));
        pair.up->setAccessibleName(tr("Up %1").arg(step));
        pair.down->setAccessibleName(tr("Down %1").arg(step));
    }
}

}  // namespace ptc::ui
