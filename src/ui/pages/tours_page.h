// "Tours": the presets to pick from and the entries of the selected tour.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ptc::tours {
class TourList;
}

namespace ptc::ui {

class ToursPage : public QWidget {
    Q_OBJECT
  public:
    ToursPage(tours::TourList& tours, QWidget* parent = nullptr);

    QListWidget* presetList() const { return scriptPreList_; }  // ScriptPreList
    QListWidget* tourList() const { return scriptList_; }       // ScriptList
    QRadioButton* tourButton(int i) const { return tourSel_[static_cast<std::size_t>(i)]; }
    QRadioButton* modeButton(int i) const { return option1_[static_cast<std::size_t>(i)]; }

    // Entering the page: the preset lines again, line 0 selected, "Append".
    void refillPresets(const std::vector<std::string>& presetLines);

  private:
    void showTour();

    tours::TourList& tours_;
    std::array<QRadioButton*, 3> tourSel_{};
    std::array<QRadioButton*, 3> option1_{};
    QListWidget* scriptPreList_;
    QListWidget* scriptList_;
    QPushButton* clearBut_;
    QPushButton* execBut_;
    QLabel* label23_;
};

}  // namespace ptc::ui
