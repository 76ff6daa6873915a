// One console talking to one unit: the core, the state every page shares,
// the decoders and the connection sequence, wired together. The main window
// shows it; tests drive it without a window.
#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <optional>

#include "camera/camera_config.h"
#include "camera/requests.h"
#include "console/connection.h"
#include "console/console_core.h"
#include "console/gauge_model.h"
#include "console/indicators.h"
#include "console/reconnect.h"
#include "console/status.h"
#include "motion/jog.h"
#include "motion/move_monitor.h"
#include "motion/preset_table.h"
#include "motion/soft_limits.h"
#include "setup/setup_state.h"
#include "tours/tour_list.h"
#include "video/osd_settings.h"
#include "video/video_config.h"

namespace ptc::session {

class Session : public QObject {
    Q_OBJECT
  public:
    Session(link::SerialPort& port, console::ConnectionView& view, QObject* parent = nullptr);
    ~Session() override;

    console::ConsoleCore& core() { return core_; }
    console::LinkState& link() { return core_.state(); }
    console::PositionState& position() { return position_; }
    motion::PresetTable& presets() { return presets_; }
    tours::TourList& tours() { return tours_; }
    camera::LensConfig& lens() { return cameraConfig_.lens; }
    camera::CameraConfig& cameraConfig() { return cameraConfig_; }
    video::VideoConfig& video() { return video_; }
    video::OsdSettings& osd() { return osd_; }
    setup::SetupState& setup() { return setup_; }
    console::Connection& connection() { return *connection_; }
    // Brings a vanished line back while online (see console/reconnect.h).
    console::Reconnect& reconnect() { return reconnect_; }

    // Angle offsets in degrees (0 until the unit reports them).
    double PanOffset = 0, TiltOffset = 0;
    motion::SoftLimits softLimits;
    bool SlOverride = false;
    motion::JogState jog;
    motion::MoveMonitor& monitor() { return monitor_; }
    // The "Hex" options of the two cameras' receive text.
    std::array<bool, 2> cameraHex{};

    const console::IndicatorState& indicators() const { return indicators_; }
    // False for a soft limit whose read went unanswered (index 0..3).
    bool softLimitCurrent(int index) const;

    console::ConnectResult StartConnection(const console::PortSettings& settings);
    // The line came back: the tables and settings the pages show are read
    // again in place, keeping the operator's page, selections and typed values.
    void RereadTables();
    // ResetBut_Click: the next poll carries the fault reset, once.
    void FaultReset();
    // StopBut_Click: the next poll carries the stop request; a running tour's
    // editor unlocks.
    void Stop();
    // Command2: the soft-limit override travels in every poll until toggled off.
    void ToggleOverride();
    // The gauge's scales as the offsets place them.
    console::GaugeModel gauge() const;

  signals:
    void statusDecoded(const ptc::console::StatusDisplay& display);
    void gaugeChanged(const ptc::console::GaugeModel& gauge);
    void indicatorsChanged(const ptc::console::IndicatorState& lamps);
    void softLimitDecoded(const ptc::motion::SoftLimitReply& reply);
    void limitMarksChanged(const ptc::motion::LimitMarks& marks);
    void offsetsDecoded(double pan, double tilt);  // PanCorLED, TiltCorLED
    // A soft limit's value is (or is no longer) what the unit holds.
    void softLimitCurrencyChanged(int index, bool current);
    // How many reads of the unit's state are still unanswered (0: all current).
    void staleReadsChanged(int count);

  private:
    void registerDecoders();
    void registerCameraDecoders();
    void trackReads();
    void readCurrency(const console::ReplyKey& key, bool current);
    console::ConnectionPhases phases();
    void decodeStatus();
    void updateGauge();
    void updateIndicators();
    void decodeSoftLimit();
    void decodeOffsets();
    void showLimitMarks(const console::GaugeModel& g);

    console::ConsoleCore core_;
    console::PositionState position_;
    motion::PresetTable presets_;
    motion::MoveMonitor monitor_;
    std::optional<motion::LimitMarks> shownMarks_;
    std::array<bool, 4> softLimitCurrent_{true, true, true, true};
    tours::TourList tours_;
    setup::SetupState setup_;
    camera::CameraConfig cameraConfig_{core_};
    video::VideoConfig video_{core_};
    video::OsdSettings osd_{core_};
    console::IndicatorState indicators_ = console::InitialIndicators();
    std::unique_ptr<console::Connection> connection_;
    console::Reconnect reconnect_{core_};
};

}  // namespace ptc::session
