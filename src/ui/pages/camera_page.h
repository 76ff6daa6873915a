// "Camera": pass-through strings to either camera and their answers.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QRadioButton;

namespace ptc::ui {

class CameraPage : public QWidget {
    Q_OBJECT
  public:
    explicit CameraPage(QWidget* parent = nullptr);
    QLabel* rxLabel(int cam) const { return rx_[static_cast<std::size_t>(cam)]; }  // RXLabel
    bool hexSelected(int cam) const;                                               // HexOp1

  signals:
    void hexChanged(int cam, bool hex);

  private:
    std::array<QLabel*, 2> rx_{};
    std::array<QRadioButton*, 2> hex_{};
};

}  // namespace ptc::ui
