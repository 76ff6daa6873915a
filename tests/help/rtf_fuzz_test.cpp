// Random and mutated RTF: the reader must end, stay in bounds and give valid UTF-8.
// Seeded, so a failure repeats; the sanitizer build checks the memory side.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "help/rtf_reader.h"

using namespace ptc::help;

namespace {

// Classifies each lead byte by its top bits: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx three,
// 11110xxx four; each byte after the lead must be 10xxxxxx.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // n is 0 for a stray continuation byte or a lead of F8 or above, and i + n past the end
        // means a sequence cut short.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += n;
    }
    return true;
}

void CheckDocument(const std::string& rtf) {
    const auto doc = ReadRtf(rtf);
    // Input the reader rejects has nothing to check and passes.
    if (!doc) return;
    std::size_t textBytes = 0;
    for (const Paragraph& p : doc->paragraphs) {
        for (const Run& r : p.runs) {
            ASSERT_TRUE(ValidUtf8(r.text)) << rtf;
            ASSERT_GE(r.format.halfPoints, 2);
            ASSERT_LE(r.format.halfPoints, 2000);
            textBytes += r.text.size();
        }
    }
    // No character of output without at least one byte of input behind it.
    ASSERT_LE(textBytes, 4 * rtf.size()) << rtf;
    ASSERT_LE(doc->paragraphs.size(), rtf.size()) << rtf;
}

// Fragments aimed at the reader's edge cases: bare braces and backslashes, numbers that overflow,
// a hex escape with one digit, \bin, and the two halves of a surrogate pair.
const char* const kPieces[] = {
    "{",           "}",    "\\",     "\\b",     "\\b0",      "\\i",      "\\ul",
    "\\ulnone",    "\\u",  "\\uc",   "-",       "0",         "7",        "65535",
    "99999999999", "\\'",  "e9",     "\\'8",    "\\bin",     "\\*",      "\\fonttbl",
    "\\colortbl",  ";",    "\\red",  "\\cf",    "\\par",     "\\line",   "\\tab",
    "\\pard",      "\\qc", "\\fs",   "\\li",    "\\fi",      " ",        "x",
    "\r\n",        "\\~",  "\\pict", "\\plain", "\\u-10179", "\\u-8704", "?",
};

std::string RandomRtf(std::mt19937& rng) {
    std::string s = "{\\rtf1 ";
    std::uniform_int_distribution<int> count(0, 60);
    // The range includes size itself: that extra outcome, one in 43, emits a random raw byte
    // instead of a fragment.
    std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces));
    std::uniform_int_distribution<int> byte(0, 255);
    // Up to 60 fragments follow the header, and the outer group stays open unless a random closing
    // brace ends it.
    for (int n = count(rng); n > 0; --n) {
        const std::size_t k = piece(rng);
        if (k == std::size(kPieces)) {
            s += static_cast<char>(byte(rng));
        } else {
            s += kPieces[k];
        }
    }
    return s;
}

std::string Mutate(std::string s, std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    const char specials[] = "{}\\'; 0-";
    // sizeof counts the terminating NUL, so the last valid index is sizeof - 2, here 7 for eight
    // characters.
    std::uniform_int_distribution<std::size_t> special(0, sizeof specials - 2);
    // One to four edits, stopping early once a truncation empties the string; at is rebuilt each
    // time since the size changes.
    for (int edits = 1 + kind(rng); edits > 0 && !s.empty(); --edits) {
        std::uniform_int_distribution<std::size_t> at(0, s.size() - 1);
        switch (kind(rng)) {
            case 0:
                s[at(rng)] = static_cast<char>(byte(rng));
                break;
            case 1:
                s.insert(at(rng), 1, specials[special(rng)]);
                break;
            case 2:
                // Removes 1 to 16 bytes; erase stops at the end of the string.
                s.erase(at(rng), 1 + at(rng) % 16);
                break;
            default:
                s.resize(at(rng));  // truncated
                break;
        }
    }
    return s;
}

std::string ShippedHelp(const char* file) {
    std::ifstream in(std::string(PTC_RESOURCES_DIR) + "/" + file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RtfFuzz, RandomDocuments) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 20000; ++i) CheckDocument(RandomRtf(rng));
}

TEST(RtfFuzz, MutatedHelpDocuments) {
    std::mt19937 rng(7);
    for (const char* file : {"Camera Help.RTF", "Tour Help.RTF"}) {
        const std::string original = ShippedHelp(file);
        ASSERT_FALSE(original.empty()) << file;
        // Each mutation starts from the unedited file, so edits never pile up across rounds.
        for (int i = 0; i < 300; ++i) CheckDocument(Mutate(original, rng));
    }
}

}  // namespace
