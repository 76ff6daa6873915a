/*
 * Maps scale values to compass directions on a dial and picks the values for graduation marks. A
 * DialScale puts the middle of its range at a given direction, one degree per unit, and compresses
 * ranges wider than 360. Graduations lists multiples of a step and widens the step to keep within
 * a mark count.
 */
#include "ui/widgets/dial_scale.h"

#include <algorithm>
#include <cmath>

namespace ptc::ui {

ScaleRange ScaleRange::Ordered(double a, double b) {
    return {std::min(a, b), std::max(a, b)};
}

double ScaleRange::clamp(double value) const {
    return std::clamp(value, min, max);
}

// For example, a range of -270..270 spans 540, so each unit takes 360/540 = 2/3 of a degree.
DialScale::DialScale(ScaleRange range, double centreDirection, bool clockwise)
    : range_(range),
      centre_(centreDirection),
      sign_(clockwise ? 1.0 : -1.0),
      degreesPerUnit_(range.span() > 360.0 ? 360.0 / range.span() : 1.0) {}

double DialScale::directionOf(double value) const {
    const double middle = range_.min + range_.span() / 2;
    return centre_ + sign_ * (range_.clamp(value) - middle) * degreesPerUnit_;
}

double DialScale::sweepBetween(double from, double to) const {
    return directionOf(to) - directionOf(from);
}

std::vector<double> Graduations(ScaleRange range, double step, int maxCount) {
    std::vector<double> marks;
    // A step that is zero, negative or NaN, a maxCount below 1, or a non-finite span yields no
    // marks.
    if (!(step > 0) || maxCount < 1 || !std::isfinite(range.span())) return marks;
    const double needed = range.span() / step;
    // For example, a span of 1000 with step 1 and maxCount 360 needs 1000 marks, so the step
    // becomes 1 × ceil(2.78) = 3.
    if (needed > maxCount) step *= std::ceil(needed / maxCount);
    const double first = std::ceil(range.min / step);
    for (int k = 0; k <= maxCount; ++k) {
        const double mark = (first + k) * step;
        if (mark > range.max) break;
        marks.push_back(mark + 0.0);  // -0 + 0 is 0; a "-0" label would look wrong
    }
    return marks;
}

}  // namespace ptc::ui
