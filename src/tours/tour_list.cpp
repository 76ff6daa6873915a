#include "tours/tour_list.h"

#include "console/console_core.h"
#include "console/format.h"

namespace ptc::tours {

using console::FitRight;

std::string TourEntryLine(std::uint8_t position, std::uint8_t presetCamera,
                          std::uint8_t dwellBlank) {
    const int preset = presetCamera & 0x3F;
    const int camera = presetCamera >> 6;
    const int dwell = dwellBlank & 0x7F;
    const bool blank = (dwellBlank & 0x80) != 0;
    return FitRight(std::to_string(position), 2) + "   Pre " + FitRight(std::to_string(preset), 2) +
           "  " + FitRight(std::to_string(dwell), 3) + " Secs  " +
           FitRight(std::to_string(camera), 2) + "     " + (blank ? "Y " : "N ");
}

QString TourList::execCaption() const {
    return QStringLiteral("Execute Tour %1").arg(CurTour + 1);
}

QString TourList::clearCaption() const {
    return QStringLiteral("Clear Tour %1").arg(CurTour + 1);
}

void TourList::Select(int line) {
    selected_ = (line >= 0 && line < static_cast<int>(lines_.size())) ? line : -1;
    emit changed();
}

void TourList::Clear() {
    lines_.clear();
    selected_ = -1;
    emit changed();
}

void TourList::BeginLoad(std::uint8_t tour) {
    lines_.clear();
    selected_ = -1;
    CurTour = tour;
    emit changed();
}

void TourList::TourEntryReply(const proto::FrameBuffer& rx, std::uint8_t lastResponse) {
    CurTour = rx[1];
    const int p = rx[2];
    const int n = static_cast<int>(lines_.size());
    const std::string line = TourEntryLine(rx[2], rx[3], rx[4]);
    if (p < n - 1) {
        lines_[static_cast<std::size_t>(p)] = line;
    } else if (p < n && lastResponse == 'U') {
        lines_.erase(lines_.begin() + p);
        lines_.push_back(line);
    } else if (p == kNoEntry) {
        return;
    } else {
        lines_.push_back(line);
    }
    Select(p);
}

void TourList::TourCountReply(const proto::FrameBuffer& rx) {
    CurTour = rx[1];
    TourCount = rx[2];
    countCaption_ = QString::number(TourCount);
    emit changed();
}

void TourList::TourClearReply(const proto::FrameBuffer& rx) {
    CurTour = rx[1];
    Clear();
}

bool LoadTour(console::ConsoleCore& core, TourList& list, std::uint8_t tour) {
    list.BeginLoad(tour);
    core.SendRequest({'V', list.CurTour});
    if (core.WaitForReply() != console::WaitEnd::Done) return false;
    if (list.TourCount == 0) return true;
    auto& s = core.state();
    s.PollHold = true;
    bool answered = true;
    for (int t = 0; t < list.TourCount && answered; ++t) {
        core.SendRequest({'Q', list.CurTour, static_cast<std::uint8_t>(t)});
        answered = core.WaitForReply() == console::WaitEnd::Done;
    }
    s.PollHold = false;
    return answered;
}

}  // namespace ptc::tours
