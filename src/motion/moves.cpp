/*
 * Builds the coordinate move requests: a command byte, then pan and tilt fields of three bytes
 * each where the move needs them.
 */
#include "motion/moves.h"

namespace ptc::motion {

Request AbsoluteMove(const Destination& d) {
    Request r{kAbsoluteMove};
    AppendAngle(r, AxisTarget(d.pan, d.holdPan));
    AppendAngle(r, AxisTarget(d.tilt, d.holdTilt));
    return r;
}

Request DeltaMove(const Destination& d) {
    Request r{kDeltaMove};
    AppendAngle(r, AxisTarget(d.pan));
    AppendAngle(r, AxisTarget(d.tilt));
    return r;
}

Request CenterMove() {
    return {kCenterMove};
}

Request HomeMove() {
    return {kHomeMove};
}

Request AbsoluteZoomFocusMove(const Destination& d, const std::array<std::uint8_t, 4>& lens) {
    Request r = AbsoluteMove(d);
    // Reuses the absolute move body, swapping only the command byte, then appends the four lens
    // bytes.
    r[0] = kAbsoluteZoomFocusMove;
    r.insert(r.end(), lens.begin(), lens.end());
    return r;
}

}  // namespace ptc::motion
