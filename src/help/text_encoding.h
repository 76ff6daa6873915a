// The two character conversions the RTF reader needs.
#pragma once

#include <cstdint>
#include <string>

namespace ptc::help {

// A byte of Windows-1252 (RTF's \'hh under \ansicpg1252) as a code point;
// the five bytes the code page leaves undefined map to U+FFFD.
char32_t FromCp1252(std::uint8_t byte);

// Appends the code point as UTF-8; anything outside Unicode becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace ptc::help
