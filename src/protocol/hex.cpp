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

void AppendHexByte(std::string& text, std::uint8_t b) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
    text.push_back(' ');
}

}  // namespace ptc::proto
