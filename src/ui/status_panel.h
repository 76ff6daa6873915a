// The always-visible instruments: position and lens readouts, the gauge, the
// unit ID and the status lamps.
#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "console/gauge_model.h"
#include "console/indicators.h"
#include "console/status.h"
#include "motion/soft_limits.h"

class QLabel;
class QScrollBar;

namespace ptc::ui {

class Gauge;
class Lamp;
class LedReadout;

class StatusPanel : public QWidget {
    Q_OBJECT
  public:
    explicit StatusPanel(QWidget* parent = nullptr);

    void showStatus(const console::StatusDisplay& d);
    void showGauge(const console::GaugeModel& g);
    void showIndicators(const console::IndicatorState& s);
    // Soft-limit markers and the six zones on PanGauge.
    void showLimitMarks(const motion::LimitMarks& m);
    void setAxisLabels(const QString& first, const QString& second);  // Label2(0), Label2(1)
    void setSecondAxisLabel(const QString& text);
    void setIdentityCaption(const QString& text);  // Label25

    QScrollBar* idScroll() const { return idScroll_; }  // CurrIDScroll
    Lamp* lamp(console::Lamp which) const { return lamps_[which]; }

  signals:
    void unitAddressChanged(int address);

  private:
    QWidget* buildPositionGrid();
    QWidget* buildLensGrid();
    QWidget* buildLamps();
    QWidget* buildId();

    std::array<LedReadout*, 4> position_{};  // PanPosLED, TiltPosLED, PDesLed, TDesLed
    std::array<LedReadout*, 4> lens_{};      // Z1LED, F1LED, Z2LED, F2LED
    std::array<Lamp*, console::kLampCount> lamps_{};
    // What each lamp shows: most replies change none, and a lamp's colour
    // alone decides what it shows and says.
    std::array<std::optional<console::Rgb>, console::kLampCount> shownColours_{};
    std::array<QLabel*, 2> axisLabels_{};
    Gauge* gauge_ = nullptr;
    QScrollBar* idScroll_ = nullptr;
    QLabel* label22_ = nullptr;
    QLabel* label25_ = nullptr;
};

}  // namespace ptc::ui
