/*
 * Steps an editor's angle by one of five sizes and holds it at the bounds that editor keeps: the
 * soft limits, no bounds, or fixed offset bounds. Each Step function only picks bounds and hands
 * the work to StepWithin.
 */
#include "motion/steps.h"

#include <cmath>
#include <limits>

namespace ptc::motion {

double StepSize(int index) {
    static constexpr double kSteps[5] = {0.01, 0.1, 1, 10, 100};
    // An index outside 0..4 gives a zero step, which leaves the value unchanged apart from
    // rounding to hundredths.
    return index >= 0 && index < 5 ? kSteps[index] : 0.0;
}

double StepWithin(double value, int index, int direction, double low, double high) {
    // Kept on whole hundredths, so repeated small steps do not drift.
    const double stepped = std::nearbyint((value + direction * StepSize(index)) * 100.0) / 100.0;
    // The bounds are compared at single precision, as the editors hold them.
    const auto v = static_cast<float>(stepped);
    // With value -89.95, index 1, direction -1 and low -90, the step gives -90.05, which is below
    // the bound, so -90 is returned.
    if (direction < 0 && v < static_cast<float>(low)) return low;
    if (direction > 0 && v > static_cast<float>(high)) return high;
    return stepped;
}

double StepDestination(double value, Axis axis, int index, int direction, const SoftLimits& l,
                       bool panLocked) {
    if (axis == Axis::Tilt)
        return StepWithin(value, index, direction, l.TiltDownLimit, l.TiltUpLimit);
    if (panLocked) {
        // Infinite bounds never trip either comparison, so a locked pan destination steps freely.
        constexpr double kFree = std::numeric_limits<double>::infinity();
        return StepWithin(value, index, direction, -kFree, kFree);
    }
    return StepWithin(value, index, direction, l.PanCcwLimit, l.PanCwLimit);
}

double StepPresetEditor(double value, Axis axis, int index, int direction, const SoftLimits& l) {
    return axis == Axis::Pan ? StepWithin(value, index, direction, l.PanCcwLimit, l.PanCwLimit)
                             : StepWithin(value, index, direction, l.TiltDownLimit, l.TiltUpLimit);
}

double StepOffset(double value, Axis axis, int index, int direction) {
    const double bound = axis == Axis::Pan ? 180.0 : 90.0;
    return StepWithin(value, index, direction, -bound, bound);
}

}  // namespace ptc::motion
