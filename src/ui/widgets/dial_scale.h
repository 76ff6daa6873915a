// Where the values of a scale sit on a round dial, and where its graduations go.
// Directions are compass degrees: 0 at twelve o'clock, growing clockwise.
#pragma once

#include <vector>

namespace ptc::ui {

struct ScaleRange {
    double min = 0.0;
    double max = 0.0;

    // The range with its ends in order.
    static ScaleRange Ordered(double a, double b);
    double clamp(double value) const;
    double span() const { return max - min; }
    bool operator==(const ScaleRange&) const = default;
};

// A scale laid around a dial at one degree of arc per unit, so that a dial of
// angles shows them in their true directions. A scale wider than a full turn
// is compressed into one.
class DialScale {
  public:
    // `centreDirection`: where the middle of the scale points. `clockwise`: the
    // way values grow.
    DialScale(ScaleRange range, double centreDirection, bool clockwise);

    // Values outside the scale point at its nearest end.
    double directionOf(double value) const;
    // Arc length in degrees from `from` to `to`, signed like compass directions.
    double sweepBetween(double from, double to) const;

  private:
    ScaleRange range_;
    double centre_;
    double sign_;
    double degreesPerUnit_;
};

// The multiples of `step` inside `range`, in order. The step is widened (to a
// multiple of itself) when more than `maxCount` marks would be needed.
std::vector<double> Graduations(ScaleRange range, double step, int maxCount = 360);

}  // namespace ptc::ui
