// The video configuration bytes of code 100 and the legacy byte of code 99:
// which bits each control owns and what a reply shows.
#pragma once

#include <QtCore/qnamespace.h>

#include <array>
#include <cstdint>
#include <vector>

namespace ptc::video {

inline constexpr std::uint8_t kVideoCode = 100;
inline constexpr std::uint8_t kLegacyVideoCode = 99;
inline constexpr std::uint8_t kGetByte = 0x80;

// Video mode byte.
inline constexpr std::uint8_t kModeMask = 0x07;  // VidOption index
inline constexpr std::uint8_t kPalBit = 3;
inline constexpr std::uint8_t kBlankBBit = 4;  // BlankCheck(0) "Blank Vout B"
inline constexpr std::uint8_t kBlankABit = 5;  // BlankCheck(1) "Blank Vout A"
inline constexpr std::uint8_t kStorePowerUp = 0x40;
inline constexpr std::uint8_t kModeReplyMask = 0x3F;
// Video option byte.
inline constexpr std::uint8_t kCam1PowerBit = 2;
inline constexpr std::uint8_t kCam2PowerBit = 3;
inline constexpr std::uint8_t kOptionReplyMask = 0x0C;

inline constexpr int kModes = 8;
// LVidOption(0..3).
enum class Legacy { Select1 = 0, Select2 = 1, Blank = 2, Undefined = 3 };

// A box counts as checked only when fully checked; a greyed box clears its bit.
inline bool IsChecked(Qt::CheckState state) {
    return state == Qt::Checked;
}

// The two held bytes: the only source of what code 100 carries.
struct VideoBytes {
    std::uint8_t mode = 0;
    std::uint8_t option = 0;
    friend bool operator==(const VideoBytes&, const VideoBytes&) = default;
};

// Each returns the held bytes with only the bits its control owns changed.
VideoBytes WithMode(VideoBytes held, int mode);
VideoBytes WithPal(VideoBytes held, Qt::CheckState pal);
VideoBytes WithBlank(VideoBytes held, Qt::CheckState blankB, Qt::CheckState blankA);
VideoBytes WithPower(VideoBytes held, Qt::CheckState cam1, Qt::CheckState cam2);

// 100, mode, option; Store adds the power-up bit to the byte sent only.
std::vector<std::uint8_t> SetRequest(VideoBytes held);
std::vector<std::uint8_t> StoreRequest(VideoBytes held);

// What the controls show after a reply 100.
struct VideoShown {
    VideoBytes held;  // the reply with its unused bits cleared
    int mode = 0;
    bool pal = false;
    std::array<bool, 2> blank{};  // BlankCheck(0) Vout B, BlankCheck(1) Vout A
    std::array<bool, 2> power{};  // camera 1, camera 2
    Legacy legacy = Legacy::Select1;
};
VideoShown DecodeVideo(std::uint8_t r1, std::uint8_t r2);

// What the legacy frame shows after a reply 99.
struct LegacyShown {
    Legacy legacy = Legacy::Select1;
    std::array<bool, 2> power{};
};
LegacyShown DecodeLegacyVideo(std::uint8_t r1);

// The captions beside VidOption(mode): what Vout A and Vout B show.
struct Routing {
    const char* voutA;
    const char* voutB;
};
Routing RoutingOf(int mode);

}  // namespace ptc::video
