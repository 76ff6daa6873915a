// A numeric LED display: one value in bright segment digits on a dark window.
// The window is laid out for a fixed number of digit positions, so its width
// does not jump as the value changes.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <vector>

#include "ui/widgets/seven_segment.h"

namespace ptc::ui {

class LedReadout : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)

  public:
    explicit LedReadout(QWidget* parent = nullptr);

    double value() const { return value_; }
    // What the display shows, e.g. "-123.45"; dashes while the value is not a number.
    QString text() const;

    // Digits after the point (default 2); 0 shows whole numbers, as for lens positions.
    void setDecimals(int decimals);
    int decimals() const { return decimals_; }
    // Digits before the point the window has room for (default 3).
    void setIntegerDigits(int digits);
    int integerDigits() const { return integerDigits_; }
    // Whether a position is kept for the minus sign (default true).
    void setSigned(bool on);
    bool isSigned() const { return signed_; }
    // Digit positions the width is laid out for; a longer value is drawn narrower.
    int positions() const;

    void setDigitColor(const QColor& color);
    QColor digitColor() const { return digitColor_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  public slots:
    void setValue(double value);

  signals:
    void valueChanged(double value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutChanged();
    qreal digitHeight() const;
    QSizeF padding() const;
    // Recomputes the shown cells; true when they differ from the last ones.
    bool refreshCells();
    // The panel pixmap and the cells' shapes for the present size and ratio.
    void prepare(qreal ratio);
    const QPixmap& sprite(std::size_t position, const SegmentCell& cell);
    // Positions drawn for `cells`: the window's, or more for a longer text.
    std::size_t cellCount(const std::vector<SegmentCell>& cells) const;
    SegmentCell cellAt(const std::vector<SegmentCell>& cells, std::size_t position) const;

    double value_ = 0.0;
    int decimals_ = 2;
    int integerDigits_ = 3;
    bool signed_ = true;
    QColor digitColor_;

    // What is drawn and how: rebuilt on a change of size, font, layout or colour.
    std::vector<SegmentCell> cells_;
    std::vector<SegmentCell> nextCells_;
    std::vector<SegmentCellShape> shapes_;
    std::vector<QRect> cellBoxes_;  // by position, what a cell's sprite covers
    std::vector<QPixmap> sprites_;  // by position and glyph, drawn on first use
    QRect changedArea_;             // what the last new value changed
    QPixmap panel_;
    qreal panelRatio_ = 0;
    bool prepared_ = false;
    QBrush lit_;
    QBrush ghost_;
};

}  // namespace ptc::ui
