#include "protocol/hex.h"

namespace ptc::proto {
namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

std::string Hex2(std::uint8_t b) {
    return {kDigits[b >> 4], kDigits[b & 0xF]};
}

std::string HexNoPad(std::uint8_t b) {
    if (b < 16) return {kDigits[b]};
    return Hex2(b);
}

// Every byte of every frame passes here: one append, not three.
void AppendHexByte(std::string& text, std::uint8_t b) {
    const char shown[3] = {kDigits[b >> 4], kDigits[b & 0xF], ' '};
    text.append(shown, 3);
}

}  // namespace ptc::proto
