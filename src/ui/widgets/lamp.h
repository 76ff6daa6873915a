// A round indicator lamp with an optional caption. It shows whatever colour
// it is given; bright and dark colours are the owner's choice.
#pragma once

#include <QColor>
#include <QWidget>

namespace ptc::ui {

class Lamp : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

  public:
    enum class CaptionPlacement { Beside, Below };

    explicit Lamp(QWidget* parent = nullptr);
    explicit Lamp(const QString& caption, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return color_; }

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    // What the lamp says now, for screen readers ("lit", "moving"); the owner
    // knows what its colours mean.
    void setStateText(const QString& text) { stateText_ = text; }
    QString stateText() const { return stateText_; }

    void setCaptionPlacement(CaptionPlacement placement);
    CaptionPlacement captionPlacement() const { return placement_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    qreal diameter() const;
    qreal gap() const;
    QRectF lampRect() const;
    QRectF captionRect() const;
    void paintLamp(QPainter& painter, const QRectF& box) const;

    QColor color_;
    QString caption_;
    QString stateText_;
    CaptionPlacement placement_ = CaptionPlacement::Beside;
};

}  // namespace ptc::ui
