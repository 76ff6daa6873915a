// "Factory": step rates, motor and resolver directions, initial encoder
// alignment; covered by the access-code frame until the code is entered.
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedLayout;

namespace ptc::session {
class Session;
}

namespace ptc::ui {

class FactoryPage : public QWidget {
    Q_OBJECT
  public:
    explicit FactoryPage(session::Session& session, QWidget* parent = nullptr);

    bool locked() const;
    QCheckBox* directionBox(int bit) const { return dirChecks_[static_cast<std::size_t>(bit)]; }

    void PassEntBut_Click();
    void InitEncBut_Click();

  private:
    QGroupBox* buildCover();
    QWidget* buildControls();
    QWidget* buildStepRates(QWidget* parent);
    QWidget* buildDirections(QWidget* parent);
    QWidget* buildAlignment(QWidget* parent);
    void showDirections(std::uint8_t bits);

    session::Session& session_;
    QStackedLayout* stack_ = nullptr;
    QGroupBox* passFrame_ = nullptr;
    QLineEdit* passText_ = nullptr;
    QWidget* controls_ = nullptr;
    std::array<QCheckBox*, 5> dirChecks_{};  // RevCheck(0..3), ConCheck
    QPushButton* initEncBut_ = nullptr;
};

}  // namespace ptc::ui
