// "Setup": speeds and ramps, auto move maxima, unit ID, communication
// time-out, heater mode, firmware revision, homing and centre.
#pragma once

#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;

namespace ptc::session {
class Session;
}

namespace ptc::ui {

class SetupPage : public QWidget {
    Q_OBJECT
  public:
    explicit SetupPage(session::Session& session, QWidget* parent = nullptr);

    QRadioButton* heaterOption(int i) const { return heatOp_[static_cast<std::size_t>(i)]; }

    void EncHomeBut_Click();
    void HeatOp_Click(int index);

  private:
    QWidget* buildRates();
    QWidget* buildMaxSpeeds();
    QWidget* buildIdentity();
    QWidget* buildTimeoutAndHeater();
    QWidget* buildHoming();
    void showHeaterMode(int mode);

    session::Session& session_;
    std::array<QRadioButton*, 4> heatOp_{};
    QPushButton* encHomeBut_ = nullptr;
};

}  // namespace ptc::ui
