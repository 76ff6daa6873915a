/*
 * Edits and reads the video bytes bit by bit. Each With function replaces only the bits its
 * control owns, and the request builders copy the held bytes into frames. The decoders mask a
 * reply before reading its bits.
 */
#include "video/video_bytes.h"

#include "protocol/bits.h"

namespace ptc::video {

namespace {

// Sets or clears the bit outright, so the result never depends on the bit's earlier value.
std::uint8_t Put(std::uint8_t value, std::uint8_t bit, Qt::CheckState state) {
    return IsChecked(state) ? proto::SetBit(value, bit) : proto::ClearBit(value, bit);
}

constexpr Routing kRouting[kModes] = {
    {"Vin A", "Vin A"}, {"Vin A/OSD", "Vin A"}, {"Vin B", "Vin A"}, {"Vin B/OSD", "Vin A"},
    {"Vin B", "Vin A"}, {"Vin B", "Vin A/OSD"}, {"Vin B", "Vin B"}, {"Vin B", "Vin B/OSD"},
};

}  // namespace

// Example: held.mode 0x2B (PAL, blank A, mode 3) with mode 5 gives 0x28 | 5 = 0x2D.
VideoBytes WithMode(VideoBytes held, int mode) {
    // Only the routing bits change: PAL and blanking survive.
    held.mode = static_cast<std::uint8_t>((held.mode & ~kModeMask) | (mode & kModeMask));
    return held;
}

VideoBytes WithPal(VideoBytes held, Qt::CheckState pal) {
    held.mode = Put(held.mode, kPalBit, pal);
    return held;
}

VideoBytes WithBlank(VideoBytes held, Qt::CheckState blankB, Qt::CheckState blankA) {
    held.mode = Put(Put(held.mode, kBlankBBit, blankB), kBlankABit, blankA);
    return held;
}

VideoBytes WithPower(VideoBytes held, Qt::CheckState cam1, Qt::CheckState cam2) {
    held.option = Put(Put(held.option, kCam1PowerBit, cam1), kCam2PowerBit, cam2);
    return held;
}

std::vector<std::uint8_t> SetRequest(VideoBytes held) {
    return {kVideoCode, held.mode, held.option};
}

std::vector<std::uint8_t> StoreRequest(VideoBytes held) {
    return {kVideoCode, static_cast<std::uint8_t>(held.mode | kStorePowerUp), held.option};
}

// Bits outside the masks are dropped. For example, r1 0x75 is held as 0x35 (mode 5, blank B and
// blank A both set), and r2 keeps only 0x0C.
VideoShown DecodeVideo(std::uint8_t r1, std::uint8_t r2) {
    VideoShown s;
    s.held = {static_cast<std::uint8_t>(r1 & kModeReplyMask),
              static_cast<std::uint8_t>(r2 & kOptionReplyMask)};
    s.mode = s.held.mode & kModeMask;
    s.pal = proto::BitIsSet(s.held.mode, kPalBit);
    s.blank = {proto::BitIsSet(s.held.mode, kBlankBBit), proto::BitIsSet(s.held.mode, kBlankABit)};
    s.power = {proto::BitIsSet(s.held.option, kCam1PowerBit),
               proto::BitIsSet(s.held.option, kCam2PowerBit)};
    // Both blanks outrank the mode, so the 0x35 example is Blank although its mode is 5. Otherwise
    // only modes 0 and 6 have a legacy selection.
    if (s.blank[0] && s.blank[1]) {
        s.legacy = Legacy::Blank;
    } else if (s.mode == 0) {
        s.legacy = Legacy::Select1;
    } else if (s.mode == 6) {
        s.legacy = Legacy::Select2;
    } else {
        s.legacy = Legacy::Undefined;
    }
    return s;
}

LegacyShown DecodeLegacyVideo(std::uint8_t r1) {
    constexpr Legacy kBySelect[4] = {Legacy::Blank, Legacy::Select1, Legacy::Select2,
                                     Legacy::Undefined};
    // The low two bits index kBySelect, whose order is not the enum's. For example, r1 0x0D
    // selects 1, which is Select1, and its bits 2 and 3 set both power flags.
    const auto b = static_cast<std::uint8_t>(r1 & 0x0F);
    return {kBySelect[b & 3],
            {proto::BitIsSet(b, kCam1PowerBit), proto::BitIsSet(b, kCam2PowerBit)}};
}

Routing RoutingOf(int mode) {
    // Masking keeps any int inside the eight entries: mode 9 reads entry 1.
    return kRouting[mode & kModeMask];
}

}  // namespace ptc::video
