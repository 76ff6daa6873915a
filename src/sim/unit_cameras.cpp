// Camera pass-through and the camera line, time-out, auxiliary and lens setup.
#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

constexpr std::size_t kMaxPassThrough = 80;
constexpr std::uint8_t kCameraLine = 96;
constexpr std::uint8_t kLensSetup = 97;
constexpr std::uint8_t kCameraTimeout = 101;
constexpr std::uint8_t kAuxOutputs = 102;

}  // namespace

bool Unit::CameraPowered(int camera) const {
    // Bit 2 of videoOption powers camera 0 and bit 3 powers camera 1.
    return (setup_.display.videoOption >> (2 + camera)) & 1;
}

Reply Unit::HandlePassThrough(const Bytes& body) {
    const std::uint8_t header = At(body, 1);
    // Header bit 7 selects the camera and the low seven bits give the byte count.
    const int camera = header >> 7;
    const std::size_t count = header & 0x7F;
    const std::size_t present = body.size() > 2 ? body.size() - 2 : 0;
    // A count the frame does not hold, or too long a string, goes nowhere.
    const bool sound = count <= kMaxPassThrough && count == present;
    if (sound) {
        const Bytes data(body.begin() + 2, body.end());
        // The camera receives the bytes at the baud rate of its configured line, and only if it is
        // powered.
        const int baud = LineBaud(setup_.camera[camera].line);
        cameras_[camera].Receive(data, now_, baud, CameraPowered(camera));
    }
    // The acknowledgement names the camera and how many bytes went on.
    const auto sent = static_cast<std::uint8_t>((header & 0x80) | (sound ? count : 0));
    return {{body[0], sent}};
}

Reply Unit::HandleCameraSetup(const Bytes& body) {
    const std::uint8_t code = body[0];
    auto& cams = setup_.camera;
    const bool get = IsGet(body);
    switch (code) {
        case kCameraLine:
            if (!get) {
                // Each camera's line byte keeps only its low six bits.
                for (int c = 0; c < kCameras; ++c) cams[c].line = At(body, 1 + c) & 0x3F;
            }
            return {{code, cams[0].line, cams[1].line}};
        case kCameraTimeout:
            for (int c = 0; c < kCameras && !get; ++c) {
                const std::uint8_t t = At(body, 1 + c);
                // Each camera is checked on its own: a value outside 1..100 leaves that camera's
                // time-out unchanged.
                if (t >= 1 && t <= 100) cams[c].timeout = t;
            }
            return {{code, cams[0].timeout, cams[1].timeout}};
        case kAuxOutputs:
            if (!get) setup_.aux = At(body, 1) & 0x0F;
            return {{code, setup_.aux}};
        // Code 97 is the only code routed here that reaches this branch. Each camera takes three
        // bytes, starting at offsets 1 and 4, and the reply always carries kLensSetup.
        default:  // lens setup
            for (int c = 0; c < kCameras && !get; ++c) {
                const std::size_t at = 1 + 3 * static_cast<std::size_t>(c);
                cams[c].lensFlags = At(body, at) & 0x7F;
                cams[c].zoomMin = At(body, at + 1);
                cams[c].focusMin = At(body, at + 2);
            }
            return {{kLensSetup, cams[0].lensFlags, cams[0].zoomMin, cams[0].focusMin,
                     cams[1].lensFlags, cams[1].zoomMin, cams[1].focusMin}};
    }
}

}  // namespace ptc::sim
