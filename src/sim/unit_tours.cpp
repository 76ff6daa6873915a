// Tour editing and the unit running a tour by itself.
#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// Presets the unit has and camera codes it knows (3 is undefined).
bool Storable(TourEntry e) {
    return e.preset() < kPresetCount && e.camera() != 3;
}

// Blanking counts only when both bits are set. A tour entry sets and clears them together.
constexpr std::uint8_t kBlankBoth = 0x30;

// The entry bytes of an append ('R') follow the tour; the others carry a position first.
TourEntry RequestedEntry(const Bytes& body) {
    // An 'R' body is code, tour, entry; the other entry requests are code, tour, position, entry.
    // So the entry starts at byte 2 or byte 3.
    const std::size_t at = body[0] == 'R' ? 2 : 3;
    return {At(body, at), At(body, at + 1)};
}

std::uint8_t CountByte(const std::vector<TourEntry>& entries) {
    return static_cast<std::uint8_t>(entries.size());
}

}  // namespace

// 'P' and 'V' are answered here. Every other code is handled as an entry operation and answered
// with tour, position and entry.
Reply Unit::HandleTourEdit(const Bytes& body) {
    const std::uint8_t code = body[0];
    const int tour = At(body, 1);
    const auto tourByte = static_cast<std::uint8_t>(tour);
    const bool exists = tours_.Exists(tour);
    if (code == 'P') {
        // Clearing a tour that does not exist answers kNone in place of the tour.
        if (!exists) return {{code, kNone}};
        // The run is stopped first so StopTour can undo any blanking the tour set; it does nothing
        // once the run is over.
        if (tour_.running && tour_.tour == tour) StopTour();
        tours_.Clear(tour);
        return {{code, tourByte}};
    }
    if (code == 'V') {
        std::uint8_t count = 0;
        // The count is 0 for a missing tour, kNone for a corrupt one, and otherwise the number of
        // entries.
        if (exists) count = tours_.Corrupt(tour) ? kNone : CountByte(tours_.Entries(tour));
        return {{code, tourByte, count}};
    }
    // The entry operations answer tour, position (255 = none) and the entry.
    const EntryResult done = exists ? EditEntry(tour, body) : EntryResult{{}, RequestedEntry(body)};
    // A read that found nothing answers a default entry instead of the request's bytes.
    const TourEntry e = !done.position && code == 'Q' ? TourEntry{} : done.entry;
    const std::uint8_t position = done.position ? static_cast<std::uint8_t>(*done.position) : kNone;
    return {{code, tourByte, position, e.presetCamera, e.dwellBlank}};
}

Unit::EntryResult Unit::EditEntry(int tour, const Bytes& body) {
    const std::uint8_t code = body[0];
    // For an append this byte is the entry's first byte and is not used as a position.
    const std::size_t at = At(body, 2);
    TourEntry e = RequestedEntry(body);
    if (code == 'Q') {
        const auto& entries = tours_.Entries(tour);
        // A position past the end returns no position.
        if (at >= entries.size()) return {{}, e};
        return {at, entries[at]};
    }
    if (code == 'T') {
        const auto gone = tours_.Delete(tour, at);
        // A deletion answers with the entry removed; a failed one echoes the request's entry with
        // no position.
        return gone ? EntryResult{at, *gone} : EntryResult{{}, e};
    }
    // Only the writing operations check the entry; a refused entry comes back with no position.
    if (!Storable(e)) return {{}, e};
    if (code == 'R') return {tours_.Append(tour, e), e};
    if (code == 'S') return {tours_.Insert(tour, at, e), e};
    // Any code other than Q, T, R and S reaches Replace.
    return {tours_.Replace(tour, at, e), e};
}

Reply Unit::HandleTourExecute(const Bytes& body) {
    const int tour = At(body, 1);
    // A tour must exist, be intact and hold at least one entry. BeginTourEntry indexes the entry
    // list with no check.
    const bool runnable =
        tours_.Exists(tour) && !tours_.Corrupt(tour) && !tours_.Entries(tour).empty();
    if (!runnable) return {{'7', kNone}};
    // Other activity is stopped before the tour state is set up.
    StopEverything();
    StartTour(tour);
    return {{'7', static_cast<std::uint8_t>(tour)}};
}

void Unit::StartTour(int tour) {
    // Resetting the whole run state also drops the previous run's entry index, dwell time and
    // blanked flag.
    tour_ = TourRun{};
    tour_.running = true;
    tour_.tour = tour;
    BeginTourEntry();
}

void Unit::StopTour() {
    if (!tour_.running) return;
    // Only blanking this tour set is removed; a display that was already blank stays blank.
    if (tour_.blanked) setup_.display.videoMode &= static_cast<std::uint8_t>(~kBlankBoth);
    tour_ = TourRun{};
}

void Unit::BeginTourEntry() {
    const TourEntry e = tours_.Entries(tour_.tour)[tour_.entry];
    GoToPreset(e.preset());
    tour_.moving = true;
    tour_.announce = true;
    // For example, if videoMode already holds 0x30, blanked stays false, so finishing the move
    // does not unblank a display blanked before the tour.
    const bool alreadyBlank = (setup_.display.videoMode & kBlankBoth) == kBlankBoth;
    tour_.blanked = e.blank() && !alreadyBlank;
    if (tour_.blanked) setup_.display.videoMode |= kBlankBoth;
}

bool Unit::MoveFinished() const {
    // A move is finished only when neither axis has a destination and no lens motor on any camera
    // is moving.
    if (platform_.axis(kPan).hasDestination() || platform_.axis(kTilt).hasDestination()) {
        return false;
    }
    for (const auto& camera : lenses_) {
        for (const LensMotor& lens : camera) {
            if (lens.moving()) return false;
        }
    }
    return true;
}

void Unit::StepTour() {
    if (!tour_.running) return;
    const auto& entries = tours_.Entries(tour_.tour);
    // A platform fault, or a tour emptied while it runs, ends the run.
    if (platform_.AnyFault() || entries.empty()) {
        StopTour();
        return;
    }
    // Deletions during the run can leave the index past the end; it then restarts at the first
    // entry.
    if (tour_.entry >= entries.size()) tour_.entry = 0;
    if (tour_.moving) {
        if (!MoveFinished()) return;
        // Blanking set for the move is lifted on arrival, before the camera switch and the dwell.
        if (tour_.blanked) setup_.display.videoMode &= static_cast<std::uint8_t>(~kBlankBoth);
        tour_.blanked = false;
        const TourEntry e = entries[tour_.entry];
        SwitchCamera(e.camera());
        tour_.moving = false;
        // For example, a 5-second dwell sets dwellUntil to now_ plus 5000 ms.
        tour_.dwellUntil = now_ + Millis{e.dwellSeconds()} * 1000;
        return;
    }
    if (now_ < tour_.dwellUntil) return;
    // Wraps around: with 3 entries, entry 2 is followed by entry 0.
    tour_.entry = (tour_.entry + 1) % entries.size();
    BeginTourEntry();
}

void Unit::SwitchCamera(int cameraCode) {
    // Any code other than 1 or 2, including 0, leaves the routing as it is.
    if (cameraCode != 1 && cameraCode != 2) return;
    // The online camera is the one on Vout A; the overlay stays where it was.
    std::uint8_t& mode = setup_.display.videoMode;
    const bool overlay = (mode & 1) != 0;
    // Only the low three bits change, and bit 0 keeps the overlay. For example, mode 0x31 with
    // camera 2 becomes (0x31 & 0xF8) | 3 = 0x33.
    const std::uint8_t routing = cameraCode == 1 ? (overlay ? 1 : 0) : (overlay ? 3 : 2);
    mode = static_cast<std::uint8_t>((mode & 0xF8) | routing);
}

}  // namespace ptc::sim
