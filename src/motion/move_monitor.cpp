/*
 * Keeps the movement monitor's list and figures. RecordMove formats a line from the position state
 * and appends it, trimming the list to kMaxLines. It then updates maxima and sums in whole
 * hundredths and rebuilds the label strings, and signals tell the view what changed. Toggle only
 * flips MonitorOn and zeroes the maxima on start; Restart empties everything, including the move
 * count the averages divide by.
 */
#include "motion/move_monitor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/format.h"
#include "console/status.h"

namespace ptc::motion {
using console::FitRight;
using console::Fixed2;

namespace {

// Positions arrive in hundredths of a degree, so scaling back and rounding is exact.
std::int64_t Hundredths(double degrees) {
    return std::llround(degrees * 100);
}

// "##0.00" of a non-negative count of hundredths.
std::string Hundredths2(std::int64_t h) {
    char buf[32];
    // 1234 prints as 12.34 and 5 as 0.05.
    std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(h / 100),
                  static_cast<long long>(h % 100));
    return buf;
}

// "##0.000" of sum / n hundredths (both non-negative, n > 0), half away from zero.
std::string Average3(std::int64_t sum, std::int64_t n) {
    // sum * 10 / n is the average in thousandths; doubling, adding n and halving rounds half up.
    // sum 5, n 2 gives (100 + 2) / 4 = 25, shown as 0.025.
    const std::int64_t thousandths = (sum * 20 + n) / (2 * n);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld.%03lld", static_cast<long long>(thousandths / 1000),
                  static_cast<long long>(thousandths % 1000));
    return buf;
}

std::string Field(double value) {
    return FitRight(Fixed2(value), 8);
}

}  // namespace

std::string MoveLine(const console::PositionState& st) {
    // Each axis shows destination, last reported angle and their difference, with two spaces
    // between the pan and tilt groups.
    return Field(st.LastPanDes) + ' ' + Field(st.LastPanAng) + ' ' +
           Field(st.LastPanDes - st.LastPanAng) + "  " + Field(st.LastTiltDes) + ' ' +
           Field(st.LastTiltAng) + ' ' + Field(st.LastTiltDes - st.LastTiltAng);
}

std::string MoveMonitor::Toggle() {
    MonitorOn = !MonitorOn;
    // Starting resets only the maxima; sums, count and lines carry on until Restart.
    if (MonitorOn) MaxPanDev = MaxTiltDev = 0;
    return MonitorOn ? "Stop Monitor" : "Start Monitor";
}

void MoveMonitor::Restart() {
    lines_.clear();
    moves_ = 0;
    MaxPanDev = MaxTiltDev = SumPanDev = SumTiltDev = 0;
    // The labels switch from their initial captions to zero figures, 0.00 and 0.000.
    figures_.maxPan = figures_.maxTilt = Hundredths2(0);
    figures_.avgPan = figures_.avgTilt = Average3(0, 1);
    emit cleared();
    emit figuresChanged();
}

void MoveMonitor::RecordMove(console::PositionState& st) {
    // On the first move since Restart the reported angles are set to the destination, so that line
    // and its deviations read zero.
    if (moves_ == 0) {
        st.LastPanAng = st.LastPanDes;
        st.LastTiltAng = st.LastTiltDes;
    }
    const std::string line = MoveLine(st);
    lines_.push_back(line);
    int dropped = 0;
    // Lines leave the front until kMaxLines remain; dropped tells the view how many rows to
    // remove.
    for (; lines_.size() > kMaxLines; ++dropped) lines_.pop_front();
    ++moves_;
    emit lineAdded(QString::fromStdString(line), dropped);

    const auto n = static_cast<std::int64_t>(moves_);
    // Compared in whole hundredths so the sums stay exact: 10.00 against 9.95 adds 5.
    const std::int64_t panDev = std::abs(Hundredths(st.LastPanDes) - Hundredths(st.LastPanAng));
    const std::int64_t tiltDev = std::abs(Hundredths(st.LastTiltDes) - Hundredths(st.LastTiltAng));
    MaxPanDev = std::max(MaxPanDev, panDev);
    MaxTiltDev = std::max(MaxTiltDev, tiltDev);
    SumPanDev += panDev;
    SumTiltDev += tiltDev;
    figures_ = {Hundredths2(MaxPanDev), Hundredths2(MaxTiltDev), Average3(SumPanDev, n),
                Average3(SumTiltDev, n), std::to_string(moves_) + " Moves"};
    emit figuresChanged();
}

}  // namespace ptc::motion
