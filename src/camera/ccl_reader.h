// Camera control list files: a title, then records of display name, format
// marker and command text, read item by item with comma-separated rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ptc::camera {

inline constexpr std::size_t kMaxCclRecords = 101;

struct CclCommand {
    std::string name;
    std::string marker;
    std::string command;
    // Exactly "H"; a lower-case h or anything else is ASCII.
    bool hex() const { return marker == "H"; }
};

// Items separated by a comma or a line end (CR LF, lone CR, lone LF). Blanks
// before an item are skipped; a quoted item runs to the next quote (commas and
// line ends included) and whatever follows it up to the separator is ignored;
// an unquoted item loses its trailing blanks. Lines holding only blanks give
// no item.
class CclItemReader {
  public:
    explicit CclItemReader(std::string_view data) : data_(data) {}
    // Nothing once only blanks and line ends are left.
    std::optional<std::string> Next();

  private:
    void SkipBlanks();
    void SkipSeparator();
    std::string Quoted();
    std::string Unquoted();
    bool AtLineEnd() const;

    std::string_view data_;
    std::size_t pos_ = 0;
    bool afterComma_ = false;
};

struct CclList {
    std::string title;
    std::vector<CclCommand> commands;
    bool incomplete = false;  // the file ended inside a record
    bool truncated = false;   // records after the 101st were left unread
};

CclList ParseCcl(std::string_view data);

}  // namespace ptc::camera
