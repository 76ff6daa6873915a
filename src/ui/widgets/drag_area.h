// A picture area that reports the pointer while the operator drags in it:
// the jog square and the narrow zoom/focus strips. It only reports positions
// and buttons; the owner decides what they mean and which cursor to show.
#pragma once

#include <QWidget>

namespace ptc::ui {

class DragArea : public QWidget {
    Q_OBJECT
  public:
    enum class Shape { Square, Strip };
    DragArea(Shape shape, QSize size, QWidget* parent = nullptr);

    Shape shape() const { return shape_; }
    void setCross(bool cross);
    // Every position and size in widget pixels.
    QSize sizeHint() const override { return size_; }
    QSize minimumSizeHint() const override { return size_; }

  signals:
    // A button pressed or the pointer moved; `buttons` is what is held now.
    void pointer(QPointF pos, QSizeF size, Qt::MouseButtons buttons);
    void rightPressed();
    void released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void paintSquare(QPainter& p) const;
    void paintStrip(QPainter& p) const;

    Shape shape_;
    QSize size_;
};

}  // namespace ptc::ui
