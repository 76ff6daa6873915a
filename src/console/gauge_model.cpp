/*
 * Builds the gauge from current and destination angles and the two offsets: each axis gets scales
 * centred on its floored offset, needles at the floored angles (pan ones first wrapped by at most
 * one turn into the pan scale, tilt ones not wrapped), and a band spanning position to
 * destination.
 */
#include "console/gauge_model.h"

#include <algorithm>
#include <cmath>

namespace ptc::console {
namespace {

int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

// A gap under one degree collapses the band to the current angle: current 10.4 and destination
// 11.2 differ by 0.8, so both ends are 10.4.
void SetBand(AxisGauge& g, double current, double dest) {
    if (std::fabs(current - dest) >= 1.0) {
        g.bandFrom = std::min(current, dest);
        g.bandTo = std::max(current, dest);
    } else {
        g.bandFrom = g.bandTo = current;
    }
}

}  // namespace

// Only one turn is added or taken: with scale -180..180, 200 becomes -160, but 600 becomes 240 and
// stays outside.
double WrapPan(double angle, const Range& scale) {
    if (angle < scale.min) return angle + 360;
    if (angle > scale.max) return angle - 360;
    return angle;
}

GaugeModel UpdateGauge(double currentPan, double currentTilt, double destPan, double destTilt,
                       double panOffset, double tiltOffset) {
    GaugeModel m;
    // Floor rounds toward minus infinity, so an offset of -0.5 gives -1 and a pan scale of
    // -181..179.
    const int p = Floor(panOffset);
    const int t = Floor(tiltOffset);
    m.pan.scale = {p - 180, p + 180};
    m.pan.innerScale = {p - 135, p + 180};
    m.tilt.scale = {t - 95, t + 95};
    m.tilt.innerScale = {t - 90, t + 90};

    m.pan.currentNeedle = Floor(WrapPan(currentPan, m.pan.scale));
    m.pan.destNeedle = Floor(WrapPan(destPan, m.pan.scale));
    m.tilt.currentNeedle = Floor(currentTilt);
    m.tilt.destNeedle = Floor(destTilt);
    // Bands work on the unwrapped angles, as the readouts show them.
    SetBand(m.pan, currentPan, destPan);
    SetBand(m.tilt, currentTilt, destTilt);
    return m;
}

}  // namespace ptc::console
