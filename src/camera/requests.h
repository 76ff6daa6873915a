// Camera line and lens reads, and the pass-through send.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::camera {

// What the lens get request carries besides its get byte: the minimum speeds
// and camera 2's flags as the console holds them.
struct LensConfig {
    std::array<std::uint8_t, 2> ZoomMin{};
    std::array<std::uint8_t, 2> FocusMin{};
    std::array<std::uint8_t, 2> LensFlags{};  // LensConfig(0), LensConfig(1)
};

void GetCameraLine(console::ConsoleCore& core);                    // GetCamBut: 96, 128, 0
void GetCameraTimeout(console::ConsoleCore& core);                 // GetCamTOBut: 101, 128, 0
void GetLens(console::ConsoleCore& core, const LensConfig& lens);  // GetLensBut: 97, 128, ...
void GetAuxOutputs(console::ConsoleCore& core);                    // 102, 128
// SendBut: the parsed bytes to camera cam (0, 1) in one 'b' request.
bool SendPassThrough(console::ConsoleCore& core, int cam, const std::vector<std::uint8_t>& bytes,
                     bool cr);

}  // namespace ptc::camera
