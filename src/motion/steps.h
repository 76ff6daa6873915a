// The five spin steps of the angle editors and the bounds each editor keeps.
#pragma once

#include "motion/soft_limits.h"

namespace ptc::motion {

enum class Axis { Pan, Tilt };

// Step index 0..4: 0.01, 0.1, 1, 10, 100 degrees.
double StepSize(int index);

// A step on value, then the bound in the direction of the step only: a step
// down is never held at the upper bound, nor a step up at the lower one.
// direction: +1 up, -1 down.
double StepWithin(double value, int index, int direction, double low, double high);

// PanDesBut / TiltDesBut: the soft limits; pan is free while its limits are locked.
double StepDestination(double value, Axis axis, int index, int direction, const SoftLimits& l,
                       bool panLocked);
// PanPreBut / TiltPreBut: the soft limits, pan too while locked.
double StepPresetEditor(double value, Axis axis, int index, int direction, const SoftLimits& l);
// PanCorBut / TiltCorBut: fixed bounds of ±180 pan and ±90 tilt.
double StepOffset(double value, Axis axis, int index, int direction);

}  // namespace ptc::motion
