/*
 * Flattens a help document to plain text, run by run and paragraph by paragraph.
 */
#include "help/rtf_document.h"

namespace ptc::help {

std::string Paragraph::Text() const {
    std::string text;
    for (const Run& run : runs) text += run.text;
    return text;
}

std::string Document::PlainText() const {
    std::string text;
    for (const Paragraph& p : paragraphs) {
        // Comparing addresses keeps a newline from going before the first paragraph.
        if (&p != &paragraphs.front()) text += '\n';
        text += p.Text();
    }
    return text;
}

}  // namespace ptc::help
