#include "motion/preset_actions.h"

#include "console/console_core.h"
#include "motion/preset_table.h"

namespace ptc::motion {
namespace {

bool Valid(int selected) {
    return selected >= 0 && selected < kTableSize;
}

// The unit writes every record before it answers 148 (about 3 s).
constexpr int kClearReplyTimeoutMs = 5000;

}  // namespace

std::optional<Request> StoreCoordinatesRequest(int selected, double pan, double tilt) {
    if (!Valid(selected)) return std::nullopt;
    Request r{kStoreCoordinates, static_cast<std::uint8_t>(selected)};
    AppendAngle(r, AxisTarget(pan));
    AppendAngle(r, AxisTarget(tilt));
    return r;
}

std::optional<Request> PresetNumberRequest(std::uint8_t code, int selected) {
    if (!Valid(selected)) return std::nullopt;
    return Request{code, static_cast<std::uint8_t>(selected)};
}

bool SaveCurrentAsPreset(console::ConsoleCore& core, const PresetTable& table) {
    const auto request = PresetNumberRequest(kStoreCurrent, table.selected());
    if (!request || !core.SendRequest(*request)) return false;
    const auto key = console::ReplyKey::Code(kStoreCurrent).Byte1((*request)[1]);
    return core.WaitForReply(key) == console::WaitEnd::Done;
}

bool ClearAllPresets(console::ConsoleCore& core, PresetTable& table,
                     const std::function<void(const char*)>& setCaption) {
    console::ConsoleCore::Procedure procedure(core);
    setCaption(kClearingCaption);
    core.SetReplyTimeout(kClearReplyTimeoutMs);
    const bool sent = core.SendRequest({kClearPresets});
    bool ok =
        sent && core.WaitForReply(console::ReplyKey::Code(kClearPresets)) == console::WaitEnd::Done;
    core.SetReplyTimeout(console::ConsoleCore::kReplyTimeoutMs);
    if (sent) {
        // The polls have resumed: the next data shows the unit listening again.
        ok = core.WaitForReply(console::ReplyKey::Any()) == console::WaitEnd::Done && ok;
        // Reloaded even after a lost reply: the unit may have cleared them all.
        ok = ReadPresetTable(core, table) && ok;
    }
    setCaption(kClearCaption);
    return ok;
}

}  // namespace ptc::motion
