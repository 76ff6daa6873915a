// The RTF reader on small documents, on damaged ones, and on the shipped help files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "help/rtf_reader.h"

using namespace ptc::help;

namespace {

// The marker stands apart from an empty result, so a rejected input can't pass for an empty
// document.
std::string TextOf(std::string_view rtf) {
    const auto doc = ReadRtf(rtf);
    return doc ? doc->PlainText() : "<not rtf>";
}

std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct TextCase {
    const char* what;
    std::string rtf;
    std::string text;
};

const TextCase kTextCases[] = {
    {"escaped braces and backslash", R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
    {"Windows-1252 escapes", R"({\rtf1 caf\'e9 \'80 \'93x\'94})", "caf\u00e9 \u20ac \u201cx\u201d"},
    {"unicode with one fallback", R"({\rtf1 \u8364?x})", "\u20acx"},
    {"unicode, two fallback chars", R"({\rtf1\uc2 \u8364ab c})", "\u20ac c"},
    {"unicode, no fallback", R"({\rtf1\uc0 \u233 x})", "\u00e9x"},
    {"fallback given as escape", R"({\rtf1 \u233\'e9x})", "\u00e9x"},
    {"fallback ends at a brace", R"({\rtf1\uc3 \u233{b}c})", "\u00e9bc"},
    {"negative code unit", R"({\rtf1 \u-3?})", "\uFFFD"},
    {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},
    {"lone high surrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
    {"breaks and tabs", R"({\rtf1 a\par b\line c\tab d\par})", "a\nb\u2028c\td"},
    {"blank paragraphs kept", R"({\rtf1 a\par\par b})", "a\n\nb"},
    {"line ends in the file are not text", "{\\rtf1 a\r\nb\n}", "ab"},
    {"unknown words and their delimiter", R"({\rtf1\foo12 a\unknownword b})", "ab"},
    {"header tables skipped",
     R"({\rtf1{\fonttbl{\f0 Arial;}}{\*\generator W;}{\info{\title T}}{\stylesheet{s}}ab})", "ab"},
    {"picture with binary braces", R"({\rtf1 a{\pict\bin3 {{}}b})", "ab"},
    {"optional destination", R"({\rtf1 a{\*\bkmkstart x}b})", "ab"},
    {"field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK x}{\fldrslt link}}})", "link"},
    {"named symbols", R"({\rtf1\bullet\~\emdash\ldblquote\rdblquote})",
     "\u2022\u00a0\u2014\u201c\u201d"},
    {"extra closing brace", R"({\rtf1 a}} b})", "a b"},
    {"truncated in a group", R"({\rtf1 {\b bold)", "bold"},
    {"backslash as last byte", "{\\rtf1 x\\", "x"},
    {"huge numbers", R"({\rtf1\fs99999999999999999999 a\u99999999999999?b\bin99999999999 c})",
     "a\uFFFDb"},
    {"empty document", R"({\rtf1})", ""},
    {"byte-order mark and blanks", "\xEF\xBB\xBF \r\n{\\rtf1 x}", "x"},
    {"empty file", "", "<not rtf>"},
    {"plain text", "hello", "<not rtf>"},
    {"deep nesting", "{\\rtf1" + Repeat("{", 100000) + "x" + Repeat("}", 100000) + "y}", "xy"},
    {"deep nesting never closed", "{\\rtf1" + Repeat("{\\b ", 50000) + "z", "z"},
};

// Lets gtest print the case's description instead of dumping the whole struct.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.what;
}

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ReadsTheText) {
    EXPECT_EQ(TextOf(GetParam().rtf), GetParam().text) << GetParam().what;
}

// Names are caseN by index, since the descriptions hold spaces that gtest names don't accept.
INSTANTIATE_TEST_SUITE_P(Cases, RtfText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Defaults to 24 half-points and no colour, the format plain text gets when nothing sets one.
CharFormat Fmt(bool b, bool i, bool ul, int halfPoints = 24, std::optional<Rgb> color = {}) {
    CharFormat f;
    f.bold = b;
    f.italic = i;
    f.underline = ul;
    f.halfPoints = halfPoints;
    f.color = color;
    return f;
}

// A default format with only fixedPitch set, as a font marked \fmodern in the font table gives.
CharFormat Fixed() {
    CharFormat f;
    f.fixedPitch = true;
    return f;
}

struct RunCase {
    const char* what;
    const char* rtf;
    std::vector<std::pair<std::string, CharFormat>> runs;
};

// Adjacent text with equal formats forms one run: \cf0 (the auto entry) and the out-of-range \cf9
// both give no colour, so a and z merge into az. \plain drops size and colour as well as bold, and
// \fs is held between 2 and 2000.
const RunCase kRunCases[] = {
    {"nested groups restore the format",
     R"({\rtf1 a{\b b{\i c}d}e})",
     {{"a", Fmt(0, 0, 0)},
      {"b", Fmt(1, 0, 0)},
      {"c", Fmt(1, 1, 0)},
      {"d", Fmt(1, 0, 0)},
      {"e", Fmt(0, 0, 0)}}},
    {"toggles with a zero",
     R"({\rtf1\b\i\ul a\b0 b\i0 c\ul0 d\ul e\ulnone f})",
     {{"a", Fmt(1, 1, 1)},
      {"b", Fmt(0, 1, 1)},
      {"c", Fmt(0, 0, 1)},
      {"d", Fmt(0, 0, 0)},
      {"e", Fmt(0, 0, 1)},
      {"f", Fmt(0, 0, 0)}}},
    {"plain resets size and colour",
     R"({\rtf1{\colortbl;\red1\green2\blue3;}\b\fs40\cf1 a\plain b})",
     {{"a", Fmt(1, 0, 0, 40, Rgb{1, 2, 3})}, {"b", Fmt(0, 0, 0)}}},
    {"colour table: auto entry, out of range",
     R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\cf1 r\cf2 g\cf0 a\cf9 z})",
     {{"r", Fmt(0, 0, 0, 24, Rgb{255, 0, 0})},
      {"g", Fmt(0, 0, 0, 24, Rgb{0, 128, 0})},
      {"az", Fmt(0, 0, 0)}}},
    {"colour table without its last ';'",
     R"({\rtf1{\colortbl;\red9\green9\blue9}\cf1 x})",
     {{"x", Fmt(0, 0, 0, 24, Rgb{9, 9, 9})}}},
    {"fixed-pitch fonts from the font table",
     R"({\rtf1{\fonttbl{\f0\fswiss Arial;}{\f1\fmodern Courier New;}}\f1 a\f0 b\f1 c\plain d})",
     {{"a", Fixed()}, {"b", Fmt(0, 0, 0)}, {"c", Fixed()}, {"d", Fmt(0, 0, 0)}}},
    {"sizes are bounded",
     R"({\rtf1\fs0 a\fs99999 b})",
     {{"a", Fmt(0, 0, 0, 2)}, {"b", Fmt(0, 0, 0, 2000)}}},
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.what;
}

class RtfRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(RtfRuns, KeepsTheFormat) {
    const auto doc = ReadRtf(GetParam().rtf);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paragraphs.size(), 1u) << GetParam().what;
    const auto& runs = doc->paragraphs[0].runs;
    // Run counts must match exactly, so a split run or an extra empty run fails here.
    ASSERT_EQ(runs.size(), GetParam().runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, GetParam().runs[i].first) << i;
        EXPECT_EQ(runs[i].format, GetParam().runs[i].second) << runs[i].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfRuns, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RtfParagraphs, FormatIsTheOneAtTheParagraphMark) {
    // Each paragraph takes the format in force at its \par: \pard clears the centring and the 120
    // space before, \qr carries on to the next paragraph, \qj inside a group covers only d, and
    // the last e, with no \par, still counts as a paragraph.
    const auto doc =
        ReadRtf(R"({\rtf1\qc\sb120 a\par\pard\li360\fi-180\sa60 b\par\qr c\par{\qj d\par}e})");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paragraphs.size(), 5u);
    // Fields in order: alignment, left indent, first-line indent, space before, space after.
    const ParaFormat expected[] = {{Align::Center, 0, 0, 120, 0},
                                   {Align::Left, 360, -180, 0, 60},
                                   {Align::Right, 360, -180, 0, 60},
                                   {Align::Justify, 360, -180, 0, 60},
                                   {Align::Right, 360, -180, 0, 60}};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(doc->paragraphs[i].format, expected[i]) << i;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The shipped documents must use only what the reader understands: no
// control word or brace may leak into the text an operator reads.
TEST(ShippedHelp, ReadsCleanly) {
    // For each shipped file, the word its first paragraph must contain; that paragraph's first run
    // must also be bold.
    const struct {
        const char* file;
        const char* heading;
    } docs[] = {{"Camera Help.RTF", "Camera"}, {"Tour Help.RTF", "Tour"}};
    for (const auto& d : docs) {
        const std::string rtf = ReadFile(std::string(PTC_RESOURCES_DIR) + "/" + d.file);
        const auto doc = ReadRtf(rtf);
        ASSERT_TRUE(doc) << d.file;
        ASSERT_GT(doc->paragraphs.size(), 10u) << d.file;
        EXPECT_NE(doc->paragraphs[0].Text().find(d.heading), std::string::npos) << d.file;
        EXPECT_TRUE(doc->paragraphs[0].runs[0].format.bold) << d.file;
        const std::string text = doc->PlainText();
        EXPECT_EQ(text.find_first_of("\\{}"), std::string::npos) << d.file;
        EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << d.file;
    }
}

}  // namespace
