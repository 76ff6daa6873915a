#include "help/rtf_reader.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "help/text_encoding.h"

namespace ptc::help {

namespace {

using Param = std::optional<int>;

// Digits past this are read but no longer change the value: a number never overflows.
constexpr long long kParamLimit = 1'000'000'000;
constexpr int kMaxTwips = 31680;  // 22 inches, the widest page RTF writers allow
constexpr char32_t kLineBreak = 0x2028;
constexpr char32_t kReplacement = 0xFFFD;

// Text is either shown, dropped, used as colour-table entry separators, or dropped inside the font
// table, where only \fN and \fmodern matter.
enum class Dest { Text, Skip, ColorTable, FontTable };

// Saved on '{' and restored on '}', so each group's formatting, fallback count and destination end
// with the group.
struct GroupState {
    CharFormat chars;
    ParaFormat para;
    int fallbackCount = 1;  // \ucN: characters that stand in for each \uN
    Dest dest = Dest::Text;
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where the document's opening "{\rtf" is, or npos.
std::size_t RtfStart(std::string_view s) {
    // A UTF-8 byte order mark and leading whitespace are allowed before the opening brace.
    const std::size_t bom = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const std::size_t start = s.find_first_not_of(" \t\r\n", bom);
    // Anything else before the brace, or a brace not followed by \rtf, rejects the input.
    if (start == std::string_view::npos || s.substr(start, 5) != "{\\rtf") {
        return std::string_view::npos;
    }
    return start;
}

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}

    Document Read();

    // What the control words change; see the table in Handlers().
    GroupState st;
    void text(char32_t cp);
    void endParagraph();
    void unicode(Param param);
    void selectColor(Param param);
    void startColorTable();
    void setColorPart(std::uint8_t Rgb::*part, Param param);
    void startFontTable();
    void selectFont(Param param);
    void markFixedPitch();

  private:
    void openGroup();
    void closeGroup();
    void readControl();
    void readWord();
    void readSymbol(char c);
    void readHexByte();
    Param readParam();
    void skipBinary(Param count);
    bool dropFallback();
    void emit(char32_t cp);
    void appendToParagraph(char32_t cp);
    void commitColor();

    std::string_view in_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    long long overflow_ = 0;  // groups opened past kMaxGroupDepth
    int fallbackLeft_ = 0;
    char32_t pendingHigh_ = 0;  // first half of a surrogate pair written as two \u
    std::vector<std::optional<Rgb>> colors_;
    std::optional<Rgb> pendingColor_;
    std::set<int> fixedFonts_;  // \fN of the font table's \fmodern (fixed-pitch) entries
    // The last \fN seen inside the font table, which a later \fmodern marks as fixed-pitch.
    std::optional<int> tableFont_;
    Paragraph para_;
    Document doc_;
};

using Handler = void (*)(Reader&, Param);

// A missing parameter takes the default and the result is then clamped: \fs alone gives 24, and
// \fs9999 gives 2000.
int Clamp(Param p, int lo, int hi, int absent) {
    return std::clamp(p.value_or(absent), lo, hi);
}

// A toggle with no number or a nonzero number turns the format on; \b0 turns it off.
bool On(Param p) {
    return p.value_or(1) != 0;
}

// Because group state is restored on '}', everything up to the close of this group is dropped.
void SkipDestination(Reader& r, Param) {
    r.st.dest = Dest::Skip;
}

void Put(Reader& r, char32_t cp) {
    r.text(cp);
}

// The table is built once, on first use; a word not in it is ignored along with its parameter.
const std::unordered_map<std::string_view, Handler>& Handlers() {
    static const std::unordered_map<std::string_view, Handler> table = {
        // Character formatting.
        {"b", [](Reader& r, Param p) { r.st.chars.bold = On(p); }},
        {"i", [](Reader& r, Param p) { r.st.chars.italic = On(p); }},
        {"ul", [](Reader& r, Param p) { r.st.chars.underline = On(p); }},
        {"ulnone", [](Reader& r, Param) { r.st.chars.underline = false; }},
        {"plain", [](Reader& r, Param) { r.st.chars = CharFormat{}; }},
        {"fs", [](Reader& r, Param p) { r.st.chars.halfPoints = Clamp(p, 2, 2000, 24); }},
        {"cf", [](Reader& r, Param p) { r.selectColor(p); }},
        {"f", [](Reader& r, Param p) { r.selectFont(p); }},
        // Paragraph formatting.
        {"pard", [](Reader& r, Param) { r.st.para = ParaFormat{}; }},
        {"ql", [](Reader& r, Param) { r.st.para.align = Align::Left; }},
        {"qc", [](Reader& r, Param) { r.st.para.align = Align::Center; }},
        {"qr", [](Reader& r, Param) { r.st.para.align = Align::Right; }},
        {"qj", [](Reader& r, Param) { r.st.para.align = Align::Justify; }},
        {"li", [](Reader& r, Param p) { r.st.para.leftIndent = Clamp(p, 0, kMaxTwips, 0); }},
        {"fi",
         [](Reader& r, Param p) { r.st.para.firstIndent = Clamp(p, -kMaxTwips, kMaxTwips, 0); }},
        {"sb", [](Reader& r, Param p) { r.st.para.spaceBefore = Clamp(p, 0, kMaxTwips, 0); }},
        {"sa", [](Reader& r, Param p) { r.st.para.spaceAfter = Clamp(p, 0, kMaxTwips, 0); }},
        // Breaks.
        {"par", [](Reader& r, Param) { r.endParagraph(); }},
        {"sect", [](Reader& r, Param) { r.endParagraph(); }},
        {"page", [](Reader& r, Param) { r.endParagraph(); }},
        {"row", [](Reader& r, Param) { r.endParagraph(); }},
        {"line", [](Reader& r, Param) { Put(r, kLineBreak); }},
        {"tab", [](Reader& r, Param) { Put(r, U'\t'); }},
        {"cell", [](Reader& r, Param) { Put(r, U'\t'); }},
        // Characters.
        {"u", [](Reader& r, Param p) { r.unicode(p); }},
        {"uc", [](Reader& r, Param p) { r.st.fallbackCount = Clamp(p, 0, 255, 1); }},
        {"bullet", [](Reader& r, Param) { Put(r, 0x2022); }},
        {"endash", [](Reader& r, Param) { Put(r, 0x2013); }},
        {"emdash", [](Reader& r, Param) { Put(r, 0x2014); }},
        {"lquote", [](Reader& r, Param) { Put(r, 0x2018); }},
        {"rquote", [](Reader& r, Param) { Put(r, 0x2019); }},
        {"ldblquote", [](Reader& r, Param) { Put(r, 0x201C); }},
        {"rdblquote", [](Reader& r, Param) { Put(r, 0x201D); }},
        {"enspace", [](Reader& r, Param) { Put(r, 0x2002); }},
        {"emspace", [](Reader& r, Param) { Put(r, 0x2003); }},
        // The colour table, the one header table that is used.
        {"colortbl", [](Reader& r, Param) { r.startColorTable(); }},
        {"red", [](Reader& r, Param p) { r.setColorPart(&Rgb::r, p); }},
        {"green", [](Reader& r, Param p) { r.setColorPart(&Rgb::g, p); }},
        {"blue", [](Reader& r, Param p) { r.setColorPart(&Rgb::b, p); }},
        // Of the font table only which fonts are fixed-pitch.
        {"fonttbl", [](Reader& r, Param) { r.startFontTable(); }},
        {"fmodern", [](Reader& r, Param) { r.markFixedPitch(); }},
        // Destinations whose content is not text to show.
        {"stylesheet", SkipDestination},
        {"info", SkipDestination},
        {"pict", SkipDestination},
        {"object", SkipDestination},
        {"nonshppict", SkipDestination},
        {"fldinst", SkipDestination},
        {"header", SkipDestination},
        {"headerl", SkipDestination},
        {"headerr", SkipDestination},
        {"headerf", SkipDestination},
        {"footer", SkipDestination},
        {"footerl", SkipDestination},
        {"footerr", SkipDestination},
        {"footerf", SkipDestination},
        {"footnote", SkipDestination},
        {"listtable", SkipDestination},
        {"listoverridetable", SkipDestination},
        {"filetbl", SkipDestination},
        {"revtbl", SkipDestination},
        {"rsidtbl", SkipDestination},
        {"generator", SkipDestination},
        {"themedata", SkipDestination},
        {"colorschememapping", SkipDestination},
        {"latentstyles", SkipDestination},
        {"datastore", SkipDestination},
        {"xmlnstbl", SkipDestination},
        {"userprops", SkipDestination},
        {"docvar", SkipDestination},
    };
    return table;
}

Document Reader::Read() {
    while (pos_ < in_.size()) {
        const char c = in_[pos_++];
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (c == '\\') {
            readControl();
        } else if (static_cast<unsigned char>(c) >= 0x20 && !dropFallback()) {
            // Line ends and other control characters in the file are not text.
            text(FromCp1252(static_cast<std::uint8_t>(c)));
        }
    }
    // A last paragraph without a closing \par is kept only if it has runs.
    if (!para_.runs.empty()) doc_.paragraphs.push_back(std::move(para_));
    return std::move(doc_);
}

void Reader::openGroup() {
    fallbackLeft_ = 0;
    // Groups past kMaxGroupDepth are only counted, so the stack stays bounded however deeply the
    // input nests.
    if (static_cast<int>(stack_.size()) < kMaxGroupDepth) {
        stack_.push_back(st);
    } else {
        ++overflow_;
    }
}

// A closing brace with no group open is dropped, so the text after it still shows.
void Reader::closeGroup() {
    fallbackLeft_ = 0;
    // Counted groups close first, since they opened last, and they have no saved state to restore.
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (stack_.empty()) return;
    // This applies only when the group that entered the colour table closes; groups nested inside
    // it restore to the colour-table destination and commit nothing.
    if (st.dest == Dest::ColorTable && stack_.back().dest != Dest::ColorTable && pendingColor_) {
        commitColor();  // the last entry without its ';'
    }
    // Restoring the saved state undoes the formatting, fallback count and destination changes made
    // inside the group.
    st = stack_.back();
    stack_.pop_back();
}

void Reader::readControl() {
    if (pos_ >= in_.size()) return;  // a backslash as the last byte
    const char c = in_[pos_];
    // A letter starts a control word; any other character is a one-character control symbol.
    if (IsLetter(c)) {
        readWord();
    } else {
        ++pos_;
        readSymbol(c);
    }
}

void Reader::readWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    const Param param = readParam();
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    // \bin is handled before the fallback check, so its data is always skipped and it uses up no
    // fallback character.
    if (word == "bin") {
        skipBinary(param);
        return;
    }
    if (dropFallback()) return;
    const auto& table = Handlers();
    if (const auto it = table.find(word); it != table.end()) it->second(*this, param);
}

Param Reader::readParam() {
    bool negative = false;
    // A minus counts only when a digit follows; with \fi- and no digit, the '-' is then read as
    // text.
    if (pos_ + 1 < in_.size() && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ >= in_.size() || !IsDigit(in_[pos_])) return std::nullopt;
    long long value = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
        // The value saturates at kParamLimit, so \li99999999999 reads as 1000000000 and the
        // handler's clamp does the rest.
        value = std::min(value * 10 + (in_[pos_] - '0'), kParamLimit);
        ++pos_;
    }
    // The magnitude is at most 10^9, so the value fits in an int.
    return static_cast<int>(negative ? -value : value);
}

// \binN: N bytes of raw data (a picture's, usually), never text.
void Reader::skipBinary(Param count) {
    // A missing or negative count skips nothing, and a count past the end of the input stops at
    // the end.
    const auto n = static_cast<std::size_t>(std::max(count.value_or(0), 0));
    pos_ += std::min(n, in_.size() - pos_);
}

void Reader::readSymbol(char c) {
    if (c == '\'') {
        readHexByte();
        return;
    }
    if (c == '*') {
        st.dest = Dest::Skip;  // an optional destination: none of them is shown
        return;
    }
    // Escaped braces, backslashes and the special symbols below each count as one fallback
    // character.
    if (dropFallback()) return;
    switch (c) {
        case '\\':
        case '{':
        case '}':
            text(static_cast<char32_t>(c));
            break;
        case '~':
            text(0x00A0);
            break;
        case '_':
            text(0x2011);
            break;
        // A backslash before a raw line end breaks the paragraph, just as \par does.
        case '\r':
        case '\n':
            endParagraph();
            break;
        default:
            break;  // \- optional hyphen, \| \: index marks, anything unknown
    }
}

void Reader::readHexByte() {
    // Both hex digits must be there; a \' cut short at the end of the input adds nothing.
    const int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
    const int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
    if (high < 0 || low < 0) return;  // not an escape after all: the characters stay text
    pos_ += 2;
    // A whole \'hh escape counts as a single fallback character.
    if (dropFallback()) return;
    text(FromCp1252(static_cast<std::uint8_t>(high * 16 + low)));
}

// After \uN the next \ucN characters are the fallback for readers without Unicode.
bool Reader::dropFallback() {
    if (fallbackLeft_ == 0) return false;
    --fallbackLeft_;
    return true;
}

void Reader::unicode(Param param) {
    fallbackLeft_ = st.fallbackCount;
    if (!param) return;
    // Writers put code units above 32767 as negative numbers.
    const long long unit = *param < 0 ? *param + 65536LL : *param;
    // A zero unit adds nothing.
    if (unit == 0) return;
    if (unit < 0 || unit > 0xFFFF) {
        text(kReplacement);
    } else if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (pendingHigh_ != 0) {  // the unpaired one before it
            pendingHigh_ = 0;
            text(kReplacement);
        }
        // A high surrogate outside shown text is not kept, so it cannot pair with shown text that
        // comes later.
        if (st.dest == Dest::Text) pendingHigh_ = static_cast<char32_t>(unit);
    } else if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh_ != 0) {
        const char32_t cp = 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00);
        pendingHigh_ = 0;
        text(cp);
    } else {
        text(static_cast<char32_t>(unit));
    }
}

void Reader::text(char32_t cp) {
    // In the Skip and FontTable destinations text is dropped; in the colour table only ';'
    // matters, because it ends an entry.
    if (st.dest == Dest::Text) {
        emit(cp);
    } else if (st.dest == Dest::ColorTable && cp == U';') {
        commitColor();
    }
}

void Reader::emit(char32_t cp) {
    // Any shown character after a high surrogate breaks the pair, so U+FFFD stands in for the lone
    // half.
    if (pendingHigh_ != 0) {
        pendingHigh_ = 0;
        appendToParagraph(kReplacement);
    }
    appendToParagraph(cp);
}

void Reader::appendToParagraph(char32_t cp) {
    // A new run starts only when the character format differs from the last run's, so text with
    // the same formatting stays in one run.
    if (para_.runs.empty() || !(para_.runs.back().format == st.chars)) {
        para_.runs.push_back(Run{{}, st.chars});
    }
    AppendUtf8(para_.runs.back().text, cp);
    // The paragraph takes the paragraph formatting in effect at its latest character; endParagraph
    // sets it again at the break.
    para_.format = st.para;
}

void Reader::endParagraph() {
    // Breaks inside skipped or table destinations do not split the shown text.
    if (st.dest != Dest::Text) return;
    para_.format = st.para;
    // Empty paragraphs are kept as well, so \par\par gives a blank line.
    doc_.paragraphs.push_back(std::move(para_));
    para_ = Paragraph{};
}

void Reader::selectColor(Param param) {
    // \cf with no number acts as \cf0; an index outside the table clears the colour.
    const int index = param.value_or(0);
    st.chars.color = index >= 0 && index < static_cast<int>(colors_.size())
                         ? colors_[static_cast<std::size_t>(index)]
                         : std::nullopt;
}

void Reader::startColorTable() {
    // A colour table inside a skipped group stays skipped, and a later colour table replaces the
    // entries of an earlier one.
    if (st.dest != Dest::Text) return;
    st.dest = Dest::ColorTable;
    colors_.clear();
    pendingColor_.reset();
}

void Reader::setColorPart(std::uint8_t Rgb::*part, Param param) {
    if (st.dest != Dest::ColorTable) return;
    // The first colour word of an entry starts it at 0,0,0, so \red255; gives (255,0,0).
    if (!pendingColor_) pendingColor_ = Rgb{};
    (*pendingColor_).*part = static_cast<std::uint8_t>(Clamp(param, 0, 255, 0));
}

void Reader::startFontTable() {
    // A font table inside a skipped group is ignored, and a later font table clears the
    // fixed-pitch set first.
    if (st.dest != Dest::Text) return;
    st.dest = Dest::FontTable;
    fixedFonts_.clear();
}

void Reader::selectFont(Param param) {
    if (st.dest == Dest::FontTable) {
        tableFont_ = param;
    } else if (st.dest == Dest::Text) {
        // This depends on the font table coming earlier; a font not marked \fmodern, or \f with no
        // number, is proportional.
        st.chars.fixedPitch = param && fixedFonts_.contains(*param);
    }
}

void Reader::markFixedPitch() {
    // The 1024 limit bounds the set for a font table with very many entries.
    if (st.dest == Dest::FontTable && tableFont_ && fixedFonts_.size() < 1024) {
        fixedFonts_.insert(*tableFont_);
    }
}

// An entry without colour words is "auto": the viewer's own colour.
void Reader::commitColor() {
    // Entries past 1024 are dropped, but the pending colour is still reset, so a table's extra
    // entries do not merge into each other.
    if (colors_.size() < 1024) colors_.push_back(pendingColor_);
    pendingColor_.reset();
}

}  // namespace

std::optional<Document> ReadRtf(std::string_view rtf) {
    const std::size_t start = RtfStart(rtf);
    if (start == std::string_view::npos) return std::nullopt;
    // Parsing starts at the opening brace, so the skipped prefix never becomes text; any input
    // with that start gives a document, however malformed the rest is.
    return Reader(rtf.substr(start)).Read();
}

}  // namespace ptc::help
