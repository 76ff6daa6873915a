/*
 * Reads a control list item by item. Next skips blanks and blank lines, reads one quoted or
 * unquoted item and consumes its separator. It remembers whether that separator was a comma, so an
 * empty item after one still counts. ParseCcl takes the first item as the title, then groups items
 * in threes into commands, stopping at the record limit or at a short record.
 */
#include "camera/ccl_reader.h"

namespace ptc::camera {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

bool CclItemReader::AtLineEnd() const {
    return pos_ < data_.size() && IsLineEnd(data_[pos_]);
}

void CclItemReader::SkipBlanks() {
    while (pos_ < data_.size() && IsBlank(data_[pos_])) ++pos_;
}

// After an item: a comma, or one line end (CR LF counts once), or the end.
void CclItemReader::SkipSeparator() {
    afterComma_ = false;
    if (pos_ >= data_.size()) return;
    if (data_[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
        return;
    }
    if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
}

std::string CclItemReader::Quoted() {
    ++pos_;  // the opening quote
    const std::size_t close = data_.find('"', pos_);
    // An unclosed quote runs to the end of the data.
    const std::size_t end = close == std::string_view::npos ? data_.size() : close;
    std::string value(data_.substr(pos_, end - pos_));
    pos_ = end == data_.size() ? end : end + 1;
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    return value;
}

std::string CclItemReader::Unquoted() {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    std::size_t end = pos_;
    while (end > start && IsBlank(data_[end - 1])) --end;
    return std::string(data_.substr(start, end - start));
}

std::optional<std::string> CclItemReader::Next() {
    SkipBlanks();
    // A line of blanks is no item, but after a comma an empty item still counts.
    while (!afterComma_ && AtLineEnd()) {
        SkipSeparator();
        SkipBlanks();
    }
    // A comma at the very end still yields one empty item: "a," gives "a" and then "".
    if (pos_ >= data_.size() && !afterComma_) return std::nullopt;
    std::string value = (pos_ < data_.size() && data_[pos_] == '"') ? Quoted() : Unquoted();
    SkipSeparator();
    return value;
}

CclList ParseCcl(std::string_view data) {
    CclList list;
    CclItemReader reader(data);
    list.title = reader.Next().value_or(std::string());
    while (auto name = reader.Next()) {
        // The limit is checked only when another name exists, so a file of exactly 101 records is
        // not marked truncated.
        if (list.commands.size() == kMaxCclRecords) {
            list.truncated = true;
            break;
        }
        auto marker = reader.Next();
        // A name without both a marker and a command marks the list incomplete, and that partial
        // record is dropped.
        auto command = marker ? reader.Next() : std::nullopt;
        if (!command) {
            list.incomplete = true;
            break;
        }
        list.commands.push_back({std::move(*name), std::move(*marker), std::move(*command)});
    }
    return list;
}

}  // namespace ptc::camera
