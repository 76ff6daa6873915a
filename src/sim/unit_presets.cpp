// Preset records: read, store, add lenses, clear.
#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

constexpr std::uint8_t kReadPreset = 64;
constexpr std::uint8_t kStoreCoordinates = 'A';
constexpr std::uint8_t kStoreCurrent = 'B';
constexpr std::uint8_t kAddLenses = 'C';
constexpr std::uint8_t kClearPresets = 148;

}  // namespace

Reply Unit::HandlePreset(const Bytes& body) {
    const std::uint8_t code = body[0];
    if (code == kClearPresets) {
        // Clearing makes the unit busy for kClearPresetsTime, and the reply carries the same
        // delay.
        presets_.ClearAll();
        // Writing every record takes the unit a while; it hears nothing meanwhile.
        busyUntil_ = now_ + kClearPresetsTime;
        return {{code}, kClearPresetsTime};
    }
    const int number = At(body, 1);
    Preset* p = presets_.Find(number);
    // An unknown number, or a plain read, is answered with the record as it stands.
    if (p == nullptr || code == kReadPreset) return PresetRecord(code, number);
    if (code == kStoreCoordinates) {
        // Code 'A' takes reported coordinates and stores them as physical angles through frame_.
        p->pan = frame_.Physical(kPan, Degrees(Get24(body, 2)));
        p->tilt = frame_.Physical(kTilt, Degrees(Get24(body, 5)));
    }
    if (code == kStoreCurrent) {
        p->pan = platform_.axis(kPan).position();
        p->tilt = platform_.axis(kTilt).position();
    }
    // 'B' and 'C' capture the present lens positions; 'A' leaves the stored lens values unchanged.
    if (code == kStoreCurrent || code == kAddLenses) {
        for (int i = 0; i < 4; ++i) p->lens[i] = LensPosition(i / 2, static_cast<Lens>(i % 2));
        p->hasLens = true;
    }
    return PresetRecord(code, number);
}

Reply Unit::PresetRecord(std::uint8_t code, int number) const {
    const Preset* p = presets_.Find(number);
    // A missing preset returns kNone and ten zeros, which is the same twelve-byte length as a
    // found record.
    if (p == nullptr) return {Bytes{code, kNone, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Reply r{{code, static_cast<std::uint8_t>(number)}};
    Put24(r.body, Hundredths(frame_.Report(kPan, p->pan)));
    Put24(r.body, Hundredths(frame_.Report(kTilt, p->tilt)));
    r.body.insert(r.body.end(), p->lens.begin(), p->lens.end());
    return r;
}

}  // namespace ptc::sim
