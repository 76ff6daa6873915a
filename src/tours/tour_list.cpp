/*
 * Keeps the console's copy of one tour: its list lines built from the unit's entry bytes, the
 * selected line, the count, the blank flag and the running state, with each change announced by
 * changed(). LoadTour empties the list with BeginLoad, then asks for the count ('V'). It then
 * reads each position with 'Q' while polling is held, and relies on TourCount having been updated
 * by the time the count wait ends. A tour not read whole stays marked not current and is queued as
 * a refresh job that runs the load again.
 */
#include "tours/tour_list.h"

#include "console/console_core.h"

namespace ptc::tours {

namespace {

// Right-aligned in width; a wider value is shown whole, never cut to a wrong number.
std::string PadRight(int value, std::size_t width) {
    const std::string text = std::to_string(value);
    // For example, 7 in width 2 gives " 7", and 123 in width 2 stays "123".
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string TourEntryLine(std::uint8_t position, std::uint8_t presetCamera,
                          std::uint8_t dwellBlank) {
    // The preset is the low 6 bits and the camera the top 2; the dwell is the low 7 bits and
    // blanking the top bit. For example, 0x4C and 0x85 decode to preset 12, camera 1, 5 seconds,
    // blank Y.
    const int preset = presetCamera & 0x3F;
    const int camera = presetCamera >> 6;
    const int dwell = dwellBlank & 0x7F;
    const bool blank = (dwellBlank & 0x80) != 0;
    return PadRight(position, 2) + "   Pre " + PadRight(preset, 2) + "  " + PadRight(dwell, 3) +
           " Secs  " + PadRight(camera, 2) + "     " + (blank ? "Y " : "N ");
}

std::optional<std::uint8_t> PresetCameraByte(int preset, int camSel) {
    // Camera 3 is never produced, because camSel stops at 2.
    if (preset < 0 || preset > 0x3F || camSel < 0 || camSel > 2) return std::nullopt;
    // For example, preset 12 with camSel 1 gives 12 + 64 = 0x4C.
    return static_cast<std::uint8_t>(preset + (camSel << 6));
}

std::optional<std::uint8_t> DwellBlankByte(int dwell, std::uint8_t tourBlank) {
    // The range checked is the byte's 0..127, not kDwellMax. Any nonzero TourBlank sets the top
    // bit.
    if (dwell < 0 || dwell > 0x7F) return std::nullopt;
    return static_cast<std::uint8_t>(dwell + (tourBlank != 0 ? 0x80 : 0));
}

QString DwellCaption(int dwell) {
    return QStringLiteral("Dwell %1 %2")
        .arg(dwell)
        .arg(dwell == 1 ? QStringLiteral("Sec") : QStringLiteral("Secs"));
}

QString TourList::execCaption() const {
    // Tours are shown numbered from 1, so CurTour 0 reads "Execute Tour 1".
    return (TourRunning ? QStringLiteral("Executing Tour %1") : QStringLiteral("Execute Tour %1"))
        .arg(CurTour + 1);
}

QString TourList::clearCaption() const {
    return QStringLiteral("Clear Tour %1").arg(CurTour + 1);
}

void TourList::Select(int line) {
    // A line outside the list becomes -1 (no selection), and changed() is emitted either way.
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
    // Stays false until LoadTour has read every entry.
    current_ = false;
    emit changed();
}

void TourList::SetCurrent(bool current) {
    // An unchanged flag emits nothing.
    if (current_ == current) return;
    current_ = current;
    emit changed();
}

void TourList::TourEntryReply(const proto::FrameBuffer& rx, std::uint8_t lastResponse) {
    CurTour = rx[1];
    const int p = rx[2];
    const int n = static_cast<int>(lines_.size());
    const std::string line = TourEntryLine(rx[2], rx[3], rx[4]);
    int placed = p;
    if (p < n - 1) {
        lines_[static_cast<std::size_t>(p)] = line;
    } else if (p < n && lastResponse == 'U') {
        lines_.erase(lines_.begin() + p);
        lines_.push_back(line);
    } else if (p == kNoEntry) {
        emit changed();  // CurTour may have changed
        return;
    } else {
        lines_.push_back(line);
        // An entry past the end of a partly read list: the line added is the one selected.
        placed = n;
    }
    // Select emits changed(), so every branch except the 255 one signals exactly once.
    Select(placed);
}

void TourList::TourCountReply(const proto::FrameBuffer& rx) {
    CurTour = rx[1];
    TourCount = rx[2];
    // The caption copies the count as a plain number.
    countCaption_ = QString::number(TourCount);
    emit changed();
}

void TourList::TourClearReply(const proto::FrameBuffer& rx) {
    CurTour = rx[1];
    // The decoded tour is set before Clear so the captions emitted by it already name the cleared
    // tour.
    Clear();
}

void TourList::TourExecReply(const proto::FrameBuffer& rx) {
    // A refused execute leaves CurTour and TourRunning untouched.
    if (rx[1] == kNoEntry) {
        emit tourEmpty();
        return;
    }
    CurTour = rx[1];
    TourRunning = true;
    emit changed();
}

void TourList::StopPressed() {
    TourRunning = false;
    // The selection is set directly rather than through Select, so only one changed() is emitted.
    if (!lines_.empty()) selected_ = 0;
    emit changed();
}

void TourList::FaultCheck(bool faultLit) {
    // Ends the running state only while running and only when the lamp is lit; otherwise nothing
    // is emitted.
    if (!TourRunning || !faultLit) return;
    TourRunning = false;
    emit changed();
}

console::ReplyKey TourCountKey(std::uint8_t tour) {
    return console::ReplyKey::Code('V').Byte1(tour);
}

// An entry past the end comes back with position 255, so only the tour is matched.
console::ReplyKey TourEntryKey(std::uint8_t tour) {
    return console::ReplyKey::Code('Q').Byte1(tour);
}

namespace {

bool ReadEntries(console::ConsoleCore& core, TourList& list) {
    // PollHold is forced on for the reads and then restored to its earlier value, so a hold
    // already set by a caller survives.
    auto& s = core.state();
    const bool held = s.PollHold;
    s.PollHold = true;
    bool answered = true;
    const std::uint8_t tour = list.CurTour;
    const int count = list.TourCount;
    // The loop stops at the first position that could not be sent or answered. For example, a
    // count of 3 sends 'Q' at 0, 1 and 2.
    for (int t = 0; t < count && answered; ++t) {
        const auto position = static_cast<std::uint8_t>(t);
        answered = core.SendRequest({'Q', tour, position}) &&
                   core.WaitForReply(TourEntryKey(tour)) == console::WaitEnd::Done;
    }
    s.PollHold = held;
    return answered;
}

}  // namespace

bool LoadTour(console::ConsoleCore& core, TourList& list, std::uint8_t tour) {
    // One procedure covers the count and every entry read.
    console::ConsoleCore::Procedure procedure(core);
    list.BeginLoad(tour);
    // The count counts only if it was sent and its wait ended Done. TourCount is read after this,
    // so it must have been updated by then.
    const bool counted = core.SendRequest({'V', list.CurTour}) &&
                         core.WaitForReply(TourCountKey(tour)) == console::WaitEnd::Done;
    // The entries are placed by position as they come, so a gap means reading it all again.
    const bool whole = counted && (list.TourCount == 0 || ReadEntries(core, list));
    if (whole) {
        list.SetCurrent(true);
    } else if (!core.closing()) {
        // The job captures core and list by reference, so both must outlive it. It reloads
        // list.CurTour as it stands when the job runs.
        core.AddRefreshJob(QStringLiteral("tour"),
                           [&core, &list] { return LoadTour(core, list, list.CurTour); });
    }
    return whole;
}

}  // namespace ptc::tours
