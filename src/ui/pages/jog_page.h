// "Jog": the jog area, low-speed boxes, soft-limit buttons, and the lens
// drag areas with their position labels.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ptc::session {
class Session;
}
namespace ptc::motion {
struct SoftLimitReply;
struct SoftLimits;
}  // namespace ptc::motion

namespace ptc::ui {

class DragArea;

class JogPage : public QWidget {
    Q_OBJECT
  public:
    explicit JogPage(session::Session& session, QWidget* parent = nullptr);

    QCheckBox* panLowSpeed() const { return panSlo_; }
    QCheckBox* tiltLowSpeed() const { return tiltSlo_; }
    QLabel* axisLabel() const { return label3_; }  // Label3
    DragArea* jogBox() const { return jogBox_; }
    QPushButton* softLimitButton(int i) const { return setSL_[static_cast<std::size_t>(i)]; }
    QLabel* softLimitLabel(int i) const { return label13_[static_cast<std::size_t>(i)]; }
    // Zoom1Label, Focus1Label, Zoom2Label, Focus2Label
    QLabel* lensLabel(int i) const { return lens_[static_cast<std::size_t>(i)]; }
    // ZoomBox1, FocusBox1, ZoomBox2, FocusBox2
    DragArea* lensBox(int i) const { return lensBox_[static_cast<std::size_t>(i)]; }

    // Label13(0), Label13(1) from the stored pan limits and the lock. Needed on
    // every change of the lock: a soft-limit reply only comes when asked for.
    void showPanLimits(const motion::SoftLimits& limits, bool panLocked);

  private:
    QWidget* buildJog();
    QWidget* buildSoftLimits();
    QWidget* buildLenses();
    void jogPointer(QPointF pos, QSizeF size, Qt::MouseButtons buttons);
    void lensPointer(int i, QPointF pos, Qt::MouseButtons buttons);
    void showSoftLimit(const motion::SoftLimitReply& reply);

    session::Session& session_;
    DragArea* jogBox_ = nullptr;
    QCheckBox* panSlo_ = nullptr;
    QCheckBox* tiltSlo_ = nullptr;
    QLabel* label3_ = nullptr;
    std::array<QPushButton*, 4> setSL_{};
    std::array<QLabel*, 4> label13_{};
    struct ShownPanLimits {
        double cw = 0;
        double ccw = 0;
        bool locked = false;
        bool operator==(const ShownPanLimits&) const = default;
    };
    std::optional<ShownPanLimits> shownPanLimits_;
    std::array<QLabel*, 4> lens_{};
    std::array<DragArea*, 4> lensBox_{};
};

}  // namespace ptc::ui
