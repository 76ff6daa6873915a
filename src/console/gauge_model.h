// What the pan/tilt gauge shows: scales that follow the offsets, wrapped pan
// angles, needles at the floor of their angles, and position-to-destination bands.
#pragma once

namespace ptc::console {

struct Range {
    int min = 0, max = 0;
};

struct AxisGauge {
    Range scale, innerScale;
    int currentNeedle = 0, destNeedle = 0;
    double bandFrom = 0, bandTo = 0;  // equal when the band has shrunk
};

struct GaugeModel {
    AxisGauge pan, tilt;
};

GaugeModel UpdateGauge(double currentPan, double currentTilt, double destPan, double destTilt,
                       double panOffset, double tiltOffset);

// Brings a pan angle into the pan scale by one turn.
double WrapPan(double angle, const Range& scale);

}  // namespace ptc::console
