// "Tours": the presets to pick from, the entries of the selected tour, the
// controls that build a new entry, and running the tour.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace ptc::session {
class Session;
}
namespace ptc::tours {
class TourList;
}

namespace ptc::ui {

class ToursPage : public QWidget {
    Q_OBJECT
  public:
    explicit ToursPage(session::Session& session, QWidget* parent = nullptr);

    QListWidget* presetList() const { return scriptPreList_; }  // ScriptPreList
    QListWidget* tourList() const { return scriptList_; }       // ScriptList
    QRadioButton* tourButton(int i) const { return tourSel_[static_cast<std::size_t>(i)]; }
    QRadioButton* modeButton(int i) const { return option1_[static_cast<std::size_t>(i)]; }

    // Entering the page: the preset lines again, line 0 selected, "Append".
    void refillPresets(const std::vector<std::string>& presetLines);

    void TourSel_Click(int index);
    void ScriptPreList_DblClick();
    void ScriptList_DblClick();

  signals:
    // TourHelpBut: the document's file name and the help window's caption.
    void helpRequested(const QString& file, const QString& caption);

  private:
    QWidget* buildPresetColumn();
    QWidget* buildEntryColumn();
    QWidget* buildTourColumn();
    void showTour();
    int checkedIndex(const QButtonGroup* group) const;

    session::Session& session_;
    tours::TourList& tours_;
    // Set while a load, insert or delete waits: another edit would interleave with it.
    bool busy_ = false;
    std::array<QRadioButton*, 3> tourSel_{};
    std::array<QRadioButton*, 3> option1_{};
    std::array<QRadioButton*, 3> camSel_{};
    QButtonGroup* modeGroup_ = nullptr;
    QButtonGroup* camGroup_ = nullptr;
    QListWidget* scriptPreList_ = nullptr;
    QListWidget* scriptList_ = nullptr;
    QScrollBar* waitScroll_ = nullptr;
    QLabel* dwellLabel_ = nullptr;  // Label2(22)
    QCheckBox* vBlankCheck_ = nullptr;
    QPushButton* clearBut_ = nullptr;
    QPushButton* execBut_ = nullptr;
    QLabel* label23_ = nullptr;
};

}  // namespace ptc::ui
