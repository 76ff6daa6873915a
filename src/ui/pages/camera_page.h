// "Camera": pass-through strings to either camera and their answers, the
// camera control lists, and the cameras' line, time-out, outputs and lenses.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

#include "camera/ccl_box.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ptc::session {
class Session;
}
namespace ptc::camera {
class CameraConfig;
}

namespace ptc::ui {

class CameraPage : public QWidget {
    Q_OBJECT
  public:
    explicit CameraPage(session::Session& session, QWidget* parent = nullptr);

    // Like the other accessors here, this goes through at(), so a cam other than 1 returns camera
    // 0's widget rather than failing.
    QLabel* rxLabel(int cam) const { return at(rx_, cam); }  // RXLabel
    bool hexSelected(int cam) const;                         // HexOp1
    QCheckBox* powerCheck(int cam) const { return at(power_, cam); }
    QLineEdit* txBox(int cam) const { return at(tx_, cam); }
    QComboBox* cclCombo(int cam) const { return at(combo_, cam); }

    // Where the control lists are looked for (the application directory by default).
    void setDataDirs(const QStringList& dirs) { dataDirs_ = dirs; }

    // These handlers are public, so other code can run a camera's send or type-change step
    // directly, as the widgets do.
    void SendBut_Click(int cam);
    void CamTypeBut_Click(int cam);
    void CamTypeCombo_Click(int cam, int position);

  signals:
    void hexChanged(int cam, bool hex);
    // SerHelpBut: the document's file name and the help window's caption.
    void helpRequested(const QString& file, const QString& caption);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Only cam == 1 picks the second slot; 0 and any other value, such as 2 or -1, fall back to
    // the first, so the index is always 0 or 1 and stays inside the two-element arrays.
    template <typename T>
    static T at(const std::array<T, 2>& a, int cam) {
        return a[cam == 1 ? 1 : 0];
    }
    QWidget* buildCameraFrame(int cam);
    QWidget* buildFormat(int cam, QWidget* parent);
    QWidget* buildConfigFrame();
    QWidget* buildLineGrid(QWidget* parent);
    QWidget* buildTimeoutGrid(QWidget* parent);
    QWidget* buildOutputGrid(QWidget* parent);
    QWidget* buildLensFrame();
    QWidget* buildMinSpeedRow(int row, QWidget* parent);
    QWidget* makeSpin(const QString& name, const QString& tip, const QString& what,
                      std::function<void(bool up)> step, QWidget* parent);
    void showCcl(int cam);
    void showLine();
    void showTimeouts();
    void showLens();
    void showMinSpeeds();
    void showAux(std::uint8_t bits);
    void auxClicked();
    void showCurrency(std::uint8_t code, bool current);

    // Held by reference, so the Session must outlive this page.
    session::Session& session_;
    camera::CameraConfig& config_;
    QStringList dataDirs_;
    // One control-list box per camera, value-initialised with the page.
    std::array<camera::CclBox, 2> ccl_{};
    std::array<QLabel*, 2> rx_{};
    std::array<QLineEdit*, 2> tx_{};
    std::array<QRadioButton*, 2> hex_{};
    std::array<QRadioButton*, 2> ascii_{};
    std::array<QCheckBox*, 2> cr_{};
    std::array<QComboBox*, 2> combo_{};
    std::array<QLabel*, 2> label26_{};
    std::array<QCheckBox*, 2> power_{};
    // Four boxes kept as one set rather than as a pair per camera; showAux takes a single bit mask
    // for them.
    std::array<QCheckBox*, 4> auxCheck_{};
    std::array<QPushButton*, 2> baud_{};
    std::array<QPushButton*, 2> level_{};
    std::array<QLabel*, 2> toLabel_{};
    // Seven slots let a bit number index directly; with bits 1..6 in use, slot 0 of each row stays
    // the null pointer set by the {} initialiser.
    std::array<std::array<QCheckBox*, 7>, 2> lensCheck_{};  // [cam][bit], bits 1..6
    std::array<QLabel*, 2> zoomMinLabel_{};
    std::array<QLabel*, 2> focusMinLabel_{};
};

}  // namespace ptc::ui
