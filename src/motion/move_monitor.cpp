#include "motion/move_monitor.h"

#include <cmath>
#include <cstdio>

#include "console/format.h"
#include "console/status.h"

namespace ptc::motion {
using console::FitRight;
using console::Fixed2;

namespace {

std::string Fixed3(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    if (s == "-0.000") s = "0.000";
    return s;
}

std::string Field(double value) {
    return FitRight(Fixed2(value), 8);
}

}  // namespace

std::string MoveLine(const console::PositionState& st) {
    return Field(st.LastPanDes) + ' ' + Field(st.LastPanAng) + ' ' +
           Field(st.LastPanDes - st.LastPanAng) + "  " + Field(st.LastTiltDes) + ' ' +
           Field(st.LastTiltAng) + ' ' + Field(st.LastTiltDes - st.LastTiltAng);
}

std::string MoveMonitor::Toggle() {
    MonitorOn = !MonitorOn;
    if (MonitorOn) MaxPanDev = MaxTiltDev = 0;
    return MonitorOn ? "Stop Monitor" : "Start Monitor";
}

void MoveMonitor::Restart() {
    lines_.clear();
    moves_ = 0;
    MaxPanDev = MaxTiltDev = SumPanDev = SumTiltDev = 0;
    figures_.maxPan = figures_.maxTilt = Fixed2(0);
    figures_.avgPan = figures_.avgTilt = Fixed3(0);
    emit cleared();
    emit figuresChanged();
}

void MoveMonitor::RecordMove(console::PositionState& st) {
    if (moves_ == 0) {
        st.LastPanAng = st.LastPanDes;
        st.LastTiltAng = st.LastTiltDes;
    }
    const std::string line = MoveLine(st);
    lines_.push_back(line);
    int dropped = 0;
    for (; lines_.size() > kMaxLines; ++dropped) lines_.pop_front();
    ++moves_;
    emit lineAdded(QString::fromStdString(line), dropped);

    const double n = static_cast<double>(moves_);
    const double panDev = std::fabs(st.LastPanDes - st.LastPanAng);
    const double tiltDev = std::fabs(st.LastTiltDes - st.LastTiltAng);
    if (static_cast<float>(panDev) > MaxPanDev) MaxPanDev = static_cast<float>(panDev);
    if (static_cast<float>(tiltDev) > MaxTiltDev) MaxTiltDev = static_cast<float>(tiltDev);
    SumPanDev += panDev;
    SumTiltDev += tiltDev;
    figures_ = {Fixed2(MaxPanDev), Fixed2(MaxTiltDev), Fixed3(std::fabs(SumPanDev / n)),
                Fixed3(std::fabs(SumTiltDev / n)), std::to_string(moves_) + " Moves"};
    emit figuresChanged();
}

}  // namespace ptc::motion
