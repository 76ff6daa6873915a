/*
 * Looks up a stored preset by number 0..31 and gives null outside that range. The const form
 * reuses the same check.
 */
#include "sim/presets.h"

namespace ptc::sim {

Preset* PresetTable::Find(int number) {
    if (number < 0 || number >= kPresetCount) return nullptr;
    return &presets_[static_cast<std::size_t>(number)];
}

const Preset* PresetTable::Find(int number) const {
    return const_cast<PresetTable*>(this)->Find(number);
}

}  // namespace ptc::sim
