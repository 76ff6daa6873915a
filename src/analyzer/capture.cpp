#include "analyzer/capture.h"

#include <cctype>

#include "protocol/hex.h"

namespace ptc::analyzer {

std::string Capture::codeText() const {
    return proto::Hex2(code());
}

bool Capture::Matches(const std::string& text) const {
    if (text.size() <= 5) return false;
    // A short text has no eighth character: compare what is there.
    const std::string group = text.substr(6, 2);
    const std::string want = codeText();
    if (group.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(group[i])) != want[i]) return false;
    }
    return true;
}

}  // namespace ptc::analyzer
