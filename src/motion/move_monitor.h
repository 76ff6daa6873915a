// The movement monitor: one line per finished move comparing its destination
// with the last position the unit reported, with maxima and averages.
#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace ptc::console {
struct PositionState;
}

namespace ptc::motion {

// "   10.00     9.95     0.05     0.00     0.00     0.00"
std::string MoveLine(const console::PositionState& st);

struct MonitorFigures {
    std::string maxPan, maxTilt;  // Label6, Label16 ("##0.00")
    std::string avgPan, avgTilt;  // Label18, Label19 ("##0.000")
    std::string count;            // MoveCountLabel
};

class MoveMonitor : public QObject {
    Q_OBJECT
  public:
    // The list keeps the newest lines; the averages cover every move since Restart.
    static constexpr std::size_t kMaxLines = 10000;

    bool MonitorOn = false;
    // Hundredths of a degree, the unit's own resolution, so sums and averages are exact.
    std::int64_t MaxPanDev = 0, MaxTiltDev = 0, SumPanDev = 0, SumTiltDev = 0;

    // MoveMonBut: returns the button's new caption.
    std::string Toggle();
    // MoveClearBut.
    void Restart();
    // From the status decoder, for a destination report while the monitor runs.
    void RecordMove(console::PositionState& st);

    const std::deque<std::string>& lines() const { return lines_; }
    std::size_t moves() const { return moves_; }
    const MonitorFigures& figures() const { return figures_; }

  signals:
    // A line was added at the end; `dropped` lines left the front first.
    void lineAdded(const QString& line, int dropped);
    void cleared();
    void figuresChanged();

  private:
    std::deque<std::string> lines_;
    std::size_t moves_ = 0;
    MonitorFigures figures_{"Max Pan", "Max Tilt", "Avg Pan", "Avg Tilt", "Moves"};
};

}  // namespace ptc::motion
