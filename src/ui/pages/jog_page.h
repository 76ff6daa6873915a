// "Jog": the jog area, low-speed boxes, soft-limit buttons and lens labels.
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ptc::ui {

class JogPage : public QWidget {
    Q_OBJECT
  public:
    explicit JogPage(QWidget* parent = nullptr);

    QCheckBox* panLowSpeed() const { return panSlo_; }
    QCheckBox* tiltLowSpeed() const { return tiltSlo_; }
    QLabel* axisLabel() const { return label3_; }  // Label3
    QPushButton* softLimitButton(int i) const { return setSL_[static_cast<std::size_t>(i)]; }
    // Zoom1Label, Focus1Label, Zoom2Label, Focus2Label
    QLabel* lensLabel(int i) const { return lens_[static_cast<std::size_t>(i)]; }

  private:
    QCheckBox* panSlo_;
    QCheckBox* tiltSlo_;
    QLabel* label3_;
    std::array<QPushButton*, 4> setSL_{};
    std::array<QLabel*, 4> lens_{};
};

}  // namespace ptc::ui
