// Video routing, blanking, camera power and the on-screen display.
#include <algorithm>

#include "sim/request.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// A set bit asks for the value to be saved as the power-up setting as well. This bit is never kept
// in the current setting.
constexpr std::uint8_t kStorePowerUp = 0x40;
constexpr std::uint8_t kBlankBoth = 0x30;
constexpr std::uint8_t kPowerBits = 0x0C;
constexpr std::uint8_t kAngleDisplay = 112;
constexpr std::uint8_t kIdDisplay = 113;
// The low nibble of a display byte must be below this line count.
constexpr int kScreenLines = 12;
constexpr std::size_t kNameLength = 12;

// The one-byte legacy view of the routing: 01 camera 1, 10 camera 2, 00 blanked.
std::uint8_t LegacyByte(const DisplaySetup& d) {
    const int mode = d.videoMode & 7;
    // Any routing with no legacy form reports 3.
    std::uint8_t select = 3;
    // Blanking is checked first, so a blanked display reports 0 whatever its routing. Mode 0
    // reports 1 and mode 6 reports 2; for example, 0x08 gives 1.
    if ((d.videoMode & kBlankBoth) == kBlankBoth) {
        select = 0;
    } else if (mode == 0) {
        select = 1;
    } else if (mode == 6) {
        select = 2;
    }
    return static_cast<std::uint8_t>(select | (d.videoOption & kPowerBits));
}

}  // namespace

Reply Unit::HandleVideo(const Bytes& body) {
    DisplaySetup& d = setup_.display;
    if (!IsGet(body)) {
        const std::uint8_t mode = At(body, 1);
        // The mask drops the store bit and bit 7 before the mode is kept.
        d.videoMode = mode & 0x3F;
        d.videoOption = At(body, 2) & kPowerBits;
        if (mode & kStorePowerUp) {
            setup_.displayPowerUp.videoMode = d.videoMode;
            setup_.displayPowerUp.videoOption = d.videoOption;
        }
    }
    return {{body[0], d.videoMode, d.videoOption}};
}

Reply Unit::HandleLegacyVideo(const Bytes& body) {
    DisplaySetup& d = setup_.display;
    if (!IsGet(body)) {
        const std::uint8_t b = At(body, 1);
        const std::uint8_t keep = d.videoMode & 0x08;  // PAL survives
        switch (b & 3) {
            case 0:
                // Blanking leaves the routing bits alone; selecting a camera rebuilds the mode,
                // which drops blanking and the overlay.
                d.videoMode |= kBlankBoth;
                break;
            case 1:
                d.videoMode = keep;
                break;
            case 2:
                d.videoMode = keep | 6;
                break;
            default:
                break;
        }
        // The power bits are taken even when the selection bits are 3 and the mode is left
        // unchanged.
        d.videoOption = b & kPowerBits;
    }
    return {{body[0], LegacyByte(d)}};
}

Reply Unit::HandleDisplay(const Bytes& body) {
    const std::uint8_t code = body[0];
    DisplaySetup& d = setup_.display;
    if (code != kAngleDisplay && code != kIdDisplay) {  // the site name
        if (!IsGet(body)) {
            for (std::size_t i = 0; i < kNameLength; ++i) {
                const std::uint8_t c = At(body, 1 + i);
                // Bytes outside 32..127 become spaces, and all 12 bytes are always written.
                d.siteName[i] = c < 32 || c > 127 ? ' ' : c;
            }
            setup_.displayPowerUp.siteName = d.siteName;  // the name is always kept
        }
        Reply r{{code}};
        r.body.insert(r.body.end(), d.siteName.begin(), d.siteName.end());
        return r;
    }
    std::uint8_t& current = code == kAngleDisplay ? d.angleDisplay : d.idDisplay;
    std::uint8_t& powerUp = code == kAngleDisplay ? setup_.displayPowerUp.angleDisplay
                                                  : setup_.displayPowerUp.idDisplay;
    const std::uint8_t b = At(body, 1);
    // The ID line has no signed form: bit 5 is not a setting there.
    const std::uint8_t mask = code == kAngleDisplay ? 0x3F : 0x1F;
    // Angle 0x4B is valid: 11 is below 12 and no bits fall outside mask and store. ID 0x20 is
    // refused because bit 5 is outside its mask.
    const bool valid = (b & 0x0F) < kScreenLines && (b & ~(mask | kStorePowerUp)) == 0;
    // A refused setting is ignored without error, and the reply gives the current value.
    if (!IsGet(body) && valid) {
        current = b & mask;
        if (b & kStorePowerUp) powerUp = current;
    }
    return {{code, current}};
}

}  // namespace ptc::sim
