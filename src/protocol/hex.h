// Hexadecimal text as the analyzer shows it.
#pragma once

#include <cstdint>
#include <string>

namespace ptc::proto {

// Two upper-case digits, always.
std::string Hex2(std::uint8_t b);

// Upper-case digits without leading zero ("D" for 0x0D, "41" for 0x41).
std::string HexNoPad(std::uint8_t b);

// Appends "HH " to text.
void AppendHexByte(std::string& text, std::uint8_t b);

}  // namespace ptc::proto
