// Our own reader for the RTF the help documents are written in. It keeps what a
// help text needs (bold, italic, underline, size, colour, alignment, indents,
// tabs and breaks) and skips everything else: font and style tables, document
// information, pictures, fields' instructions and any unknown control word.
// Damaged input never fails it: unbalanced braces, a truncated file, huge
// numbers and deep nesting all give the text it could read.
#pragma once

#include <optional>
#include <string_view>

#include "help/rtf_document.h"

namespace ptc::help {

// Groups nested deeper than this share the state of the deepest one kept.
inline constexpr int kMaxGroupDepth = 200;

// The document, or nothing when the text does not begin with "{\rtf"
// (blanks and a UTF-8 byte-order mark before it are allowed).
std::optional<Document> ReadRtf(std::string_view rtf);

}  // namespace ptc::help
