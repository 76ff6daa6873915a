// What the help viewer shows: paragraphs of formatted runs, read from RTF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ptc::help {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;   // a font the font table marks \fmodern
    int halfPoints = 24;       // RTF's \fs unit; 24 is 12 pt
    std::optional<Rgb> color;  // none: the viewer's own text colour
    bool operator==(const CharFormat&) const = default;
};

enum class Align { Left, Center, Right, Justify };

// Distances in twips (1/20 pt), as RTF writes them.
struct ParaFormat {
    Align align = Align::Left;
    int leftIndent = 0;
    int firstIndent = 0;  // negative for a hanging first line
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool operator==(const ParaFormat&) const = default;
};

// Text is UTF-8; '\t' is a tab and U+2028 a line break inside the paragraph.
struct Run {
    std::string text;
    CharFormat format;
};

struct Paragraph {
    std::vector<Run> runs;
    ParaFormat format;
    std::string Text() const;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    // All paragraphs joined by '\n'.
    std::string PlainText() const;
};

}  // namespace ptc::help
