/*
 * Turns one Windows-1252 byte into a Unicode code point, and writes any code point to a
 * std::string as one to four UTF-8 bytes.
 */
#include "help/text_encoding.h"

namespace ptc::help {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F differ from Latin-1; the rest of the code page matches it.
constexpr char32_t kCp1252High[32] = {
    0x20AC,       kReplacement, 0x201A,       0x0192, 0x2026, 0x2020,       0x2021,
    0x02C6,       0x2030,       0x0160,       0x2039, 0x0152, kReplacement, 0x017D,
    kReplacement, kReplacement, kReplacement, 0x2018, 0x2019, 0x201C,       0x201D,
    0x2022,       0x2013,       0x2014,       0x02DC, 0x2122, 0x0161,       0x203A,
    0x0153,       kReplacement, 0x017E,       0x0178,
};

}  // namespace

char32_t FromCp1252(std::uint8_t byte) {
    // Only bytes 0x80..0x9F go through the table, indexed from 0 by byte - 0x80; every other byte
    // is already its own code point.
    if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF are swapped for U+FFFD first, so every branch below
    // writes a valid sequence.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    auto put = [&out](char32_t v) { out.push_back(static_cast<char>(v)); };
    // The value picks the length: U+00E9 takes the two-byte branch and gives 0xC3, then 0xA9.
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

}  // namespace ptc::help
