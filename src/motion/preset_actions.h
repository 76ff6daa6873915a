// The buttons of the "Presets" page. Each needs a selected line; with none,
// nothing is sent.
#pragma once

#include <functional>
#include <optional>

#include "motion/angles.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::motion {

class PresetTable;

inline constexpr std::uint8_t kReadPreset = 64;
inline constexpr std::uint8_t kStoreCoordinates = 'A';
inline constexpr std::uint8_t kStoreCurrent = 'B';
inline constexpr std::uint8_t kAddLenses = 'C';
inline constexpr std::uint8_t kGoToPreset = '2';
inline constexpr std::uint8_t kClearPresets = 148;

// SavePreBut: the editor's values, not the table's.
std::optional<Request> StoreCoordinatesRequest(int selected, double pan, double tilt);
// 'B', 'C' and '2' carry only the preset number.
std::optional<Request> PresetNumberRequest(std::uint8_t code, int selected);

// SaveCurPreBut: 'B', then its reply is awaited.
bool SaveCurrentAsPreset(console::ConsoleCore& core, const PresetTable& table);

inline constexpr const char* kClearCaption = "Clear All Preset Entries To 0/0";
inline constexpr const char* kClearingCaption = "Clearing And Reloading Presets";
// ClearPreBut: 148, its slow reply and the next one, then the reload.
// setCaption shows the button's caption (and repaints).
bool ClearAllPresets(console::ConsoleCore& core, PresetTable& table,
                     const std::function<void(const char*)>& setCaption);

}  // namespace ptc::motion
