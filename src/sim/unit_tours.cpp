// Tour editing and the unit running a tour by itself.
#include "sim/unit.h"

namespace ptc::sim {
namespace {

std::uint8_t At(const Bytes& body, std::size_t i) { return i < body.size() ? body[i] : 0; }

// Presets the unit has and camera codes it knows (3 is undefined).
bool Storable(TourEntry e) { return e.preset() < kPresetCount && e.camera() != 3; }

constexpr std::uint8_t kBlankBoth = 0x30;

}  // namespace

Reply Unit::HandleTourEdit(const Bytes& body) {
    const std::uint8_t code = body[0];
    const int tour = At(body, 1);
    const bool exists = tours_.Exists(tour);
    if (code == 'P') {
        if (!exists) return {{code, kNone}};
        if (tour_.running && tour_.tour == tour) StopTour();
        tours_.Clear(tour);
        return {{code, static_cast<std::uint8_t>(tour)}};
    }
    if (code == 'V') {
        std::uint8_t count = 0;
        if (exists) {
            count = tours_.Corrupt(tour) ? kNone
                                         : static_cast<std::uint8_t>(tours_.Entries(tour).size());
        }
        return {{code, static_cast<std::uint8_t>(tour), count}};
    }

    // The entry operations answer tour, position (255 = none) and the entry.
    const bool positioned = code != 'R';
    const std::size_t at = positioned ? At(body, 2) : 0;
    const std::size_t entryAt = positioned ? 3 : 2;
    TourEntry e{At(body, entryAt), At(body, entryAt + 1)};
    std::optional<std::size_t> done;
    if (exists && code == 'Q' && at < tours_.Entries(tour).size()) {
        e = tours_.Entries(tour)[at];
        done = at;
    } else if (exists && code == 'T') {
        if (const auto gone = tours_.Delete(tour, at)) {
            e = *gone;
            done = at;
        }
    } else if (exists && Storable(e)) {
        if (code == 'R') done = tours_.Append(tour, e);
        if (code == 'S') done = tours_.Insert(tour, at, e);
        if (code == 'U') done = tours_.Replace(tour, at, e);
    }
    if (!done) e = code == 'Q' ? TourEntry{} : e;
    const auto position = done ? static_cast<std::uint8_t>(*done) : kNone;
    return {{code, static_cast<std::uint8_t>(tour), position, e.presetCamera, e.dwellBlank}};
}

Reply Unit::HandleTourExecute(const Bytes& body) {
    const int tour = At(body, 1);
    const bool runnable =
        tours_.Exists(tour) && !tours_.Corrupt(tour) && !tours_.Entries(tour).empty();
    if (!runnable) return {{'7', kNone}};
    StopEverything();
    StartTour(tour);
    return {{'7', static_cast<std::uint8_t>(tour)}};
}

void Unit::StartTour(int tour) {
    tour_ = TourRun{};
    tour_.running = true;
    tour_.tour = tour;
    BeginTourEntry();
}

void Unit::StopTour() {
    if (!tour_.running) return;
    if (tour_.blanked) setup_.display.videoMode &= static_cast<std::uint8_t>(~kBlankBoth);
    tour_ = TourRun{};
}

void Unit::BeginTourEntry() {
    const TourEntry e = tours_.Entries(tour_.tour)[tour_.entry];
    GoToPreset(e.preset());
    tour_.moving = true;
    const bool alreadyBlank = (setup_.display.videoMode & kBlankBoth) == kBlankBoth;
    tour_.blanked = e.blank() && !alreadyBlank;
    if (tour_.blanked) setup_.display.videoMode |= kBlankBoth;
}

bool Unit::MoveFinished() const {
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
    if (platform_.AnyFault() || entries.empty()) {
        StopTour();
        return;
    }
    if (tour_.entry >= entries.size()) tour_.entry = 0;
    if (tour_.moving) {
        if (!MoveFinished()) return;
        if (tour_.blanked) setup_.display.videoMode &= static_cast<std::uint8_t>(~kBlankBoth);
        tour_.blanked = false;
        const TourEntry e = entries[tour_.entry];
        SwitchCamera(e.camera());
        tour_.moving = false;
        tour_.dwellUntil = now_ + Millis{e.dwellSeconds()} * 1000;
        return;
    }
    if (now_ < tour_.dwellUntil) return;
    tour_.entry = (tour_.entry + 1) % entries.size();
    BeginTourEntry();
}

void Unit::SwitchCamera(int cameraCode) {
    if (cameraCode != 1 && cameraCode != 2) return;
    // The online camera is the one on Vout A; the overlay stays where it was.
    std::uint8_t& mode = setup_.display.videoMode;
    const bool overlay = (mode & 1) != 0;
    const std::uint8_t routing = cameraCode == 1 ? (overlay ? 1 : 0) : (overlay ? 3 : 2);
    mode = static_cast<std::uint8_t>((mode & 0xF8) | routing);
}

}  // namespace ptc::sim
