// Display updates from replies, at most one per display interval (~30 Hz):
// a unit flooding the line with status replies costs a bounded amount of
// painting, and what is shown is always the latest reply. Replies ten times a
// second pass at once, as before.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <optional>

#include "console/gauge_model.h"
#include "console/indicators.h"
#include "console/status.h"

namespace ptc::ui {

// About one frame of a screen refreshing at 30 Hz.
inline constexpr std::chrono::milliseconds kDisplayInterval{33};

// Folds `next` into `pending`: fields `next` leaves unset keep the value
// `pending` had, so a destination report followed by a position report shows both.
void MergeStatusDisplay(console::StatusDisplay& pending, const console::StatusDisplay& next);

class StatusCoalescer : public QObject {
    Q_OBJECT
  public:
    explicit StatusCoalescer(std::chrono::milliseconds interval = kDisplayInterval,
                             QObject* parent = nullptr);

    void addStatus(const console::StatusDisplay& display);
    void addGauge(const console::GaugeModel& gauge);
    // The lamps come last for every verified frame: the frame is complete.
    void addIndicators(const console::IndicatorState& lamps);

  signals:
    void showStatus(const ptc::console::StatusDisplay& display);
    void showGauge(const ptc::console::GaugeModel& gauge);
    void showIndicators(const ptc::console::IndicatorState& lamps);

  private:
    std::chrono::milliseconds untilDue() const;
    void arm();
    void flush();

    std::chrono::milliseconds interval_;
    QElapsedTimer sinceFlush_;
    QTimer timer_;
    std::optional<console::StatusDisplay> status_;
    std::optional<console::GaugeModel> gauge_;
    std::optional<console::IndicatorState> lamps_;
};

}  // namespace ptc::ui
