// "Video": video routing, PAL/NTSC, blanking, the legacy video view and the
// on-screen display. The camera power boxes stand on the Camera page but are
// driven from here, with the rest of the video configuration.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace ptc::session {
class Session;
}
namespace ptc::console {
struct ReplyKey;
}
namespace ptc::video {
class VideoConfig;
class OsdSettings;
struct VideoShown;
struct LegacyShown;
struct OsdShown;
struct OsdControls;
}  // namespace ptc::video

namespace ptc::ui {

class VideoPage : public QWidget {
    Q_OBJECT
  public:
    explicit VideoPage(session::Session& session, QWidget* parent = nullptr);

    // CamPwrCheck(0), CamPwrCheck(1): they send and show camera power.
    void attachPowerBoxes(QCheckBox* cam1, QCheckBox* cam2);

  private:
    QGroupBox* buildVideoConfig();
    QWidget* buildRoutingGrid(QWidget* parent);
    QGroupBox* buildLegacy();
    QGroupBox* buildAngleFrame();
    QGroupBox* buildNameFrame();
    QScrollBar* makeLineScroll(const QString& name, const QString& accessible, QWidget* parent,
                               QLabel** valueLabel);
    void wireVideo();
    void wireOsd();

    void showVideo(const video::VideoShown& shown);
    void showLegacy(int option, const std::array<bool, 2>& power);
    void showAngle(const video::OsdShown& shown);
    void showId(const video::OsdShown& shown);
    void showCurrency(const console::ReplyKey& key, bool current);
    void sendPower();
    video::OsdControls angleControls() const;
    video::OsdControls idControls() const;

    session::Session& session_;
    video::VideoConfig& video_;
    video::OsdSettings& osd_;

    QGroupBox* vidConfigFrame_ = nullptr;
    std::array<QRadioButton*, 8> vidOption_{};
    QCheckBox* palCheck_ = nullptr;
    std::array<QCheckBox*, 2> blankCheck_{};  // 0: Vout B, 1: Vout A
    std::array<QRadioButton*, 4> lVidOption_{};
    std::array<QCheckBox*, 2> lCamPwrCheck_{};
    std::array<QPointer<QCheckBox>, 2> camPwrCheck_{};

    QGroupBox* angleFrame_ = nullptr;
    QCheckBox* angDisCheck_ = nullptr;
    QCheckBox* angSgnCheck_ = nullptr;
    QScrollBar* angLineScroll_ = nullptr;
    QGroupBox* nameFrame_ = nullptr;
    QCheckBox* numDisCheck_ = nullptr;
    QScrollBar* numLineScroll_ = nullptr;
    QLineEdit* nameText_ = nullptr;
};

}  // namespace ptc::ui
