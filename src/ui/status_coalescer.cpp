/*
 * Holds the latest status, gauge and lamp updates and emits them together at most once per
 * interval. addStatus merges into what is pending, addGauge replaces it, and both start the
 * single-shot timer for whatever time is left. addIndicators flushes at once if the interval has
 * already run out. flush emits what is pending and restarts the interval clock.
 */
#include "ui/status_coalescer.h"

#include <utility>

namespace ptc::ui {
namespace {

// The value is copied only when next holds one, so an update that omits a field leaves the pending
// value alone.
template <typename T>
void KeepIfSet(std::optional<T>& into, const std::optional<T>& next) {
    if (next) into = next;
}

}  // namespace

void MergeStatusDisplay(console::StatusDisplay& pending, const console::StatusDisplay& next) {
    // The lens labels and the soft-limit button state are not optional and always take the newest
    // value.
    pending.lensLabels = next.lensLabels;
    KeepIfSet(pending.lensLeds, next.lensLeds);
    KeepIfSet(pending.panPos, next.panPos);
    KeepIfSet(pending.tiltPos, next.tiltPos);
    KeepIfSet(pending.panDes, next.panDes);
    KeepIfSet(pending.tiltDes, next.tiltDes);
    KeepIfSet(pending.editorPan, next.editorPan);
    KeepIfSet(pending.editorTilt, next.editorTilt);
    // Each camera's text is merged separately, so a camera missing from the update keeps its last
    // text.
    for (std::size_t cam = 0; cam < pending.cameraText.size(); ++cam) {
        KeepIfSet(pending.cameraText[cam], next.cameraText[cam]);
    }
    pending.softLimitButtonsEnabled = next.softLimitButtonsEnabled;
}

StatusCoalescer::StatusCoalescer(std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), interval_(interval) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &StatusCoalescer::flush);
}

void StatusCoalescer::addStatus(const console::StatusDisplay& display) {
    if (status_) {
        MergeStatusDisplay(*status_, display);
    } else {
        status_ = display;
    }
    arm();
}

void StatusCoalescer::addGauge(const console::GaugeModel& gauge) {
    gauge_ = gauge;
    arm();
}

void StatusCoalescer::addIndicators(const console::IndicatorState& lamps) {
    lamps_ = lamps;
    // With 33 ms: lamps arriving 40 ms after the last flush flush now; lamps arriving 10 ms after
    // wait the remaining 23 ms.
    if (untilDue().count() == 0) {
        flush();
    } else {
        arm();
    }
}

std::chrono::milliseconds StatusCoalescer::untilDue() const {
    // Before the first flush the clock is invalid and nothing is due, so the first frame shows at
    // once.
    if (!sinceFlush_.isValid()) return {};
    const std::chrono::milliseconds since{sinceFlush_.elapsed()};
    return since >= interval_ ? std::chrono::milliseconds{} : interval_ - since;
}

// A frame whose lamps never come is still shown, one interval at the latest.
void StatusCoalescer::arm() {
    // A running timer keeps its deadline, so a burst of replies cannot keep pushing the display
    // back.
    if (!timer_.isActive()) timer_.start(untilDue());
}

void StatusCoalescer::flush() {
    // This stops a timeout left from an earlier arm from running an empty flush that would restart
    // the clock.
    timer_.stop();
    sinceFlush_.start();
    // In the order of one frame's own updates: readouts, gauge, lamps.
    if (auto status = std::exchange(status_, std::nullopt)) emit showStatus(*status);
    // exchange empties each slot, so the next flush emits only what arrived after this one.
    if (auto gauge = std::exchange(gauge_, std::nullopt)) emit showGauge(*gauge);
    if (auto lamps = std::exchange(lamps_, std::nullopt)) emit showIndicators(*lamps);
}

}  // namespace ptc::ui
