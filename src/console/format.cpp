#include "console/format.h"

#include <cmath>
#include <cstdio>

namespace ptc::console {

std::string FitRight(const std::string& text, std::size_t width) {
    if (text.size() >= width) return text.substr(0, width);
    return std::string(width - text.size(), ' ') + text;
}

std::string Fixed2(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    std::string s = buf;
    if (s == "-0.00") s = "0.00";  // a tiny negative rounds to zero without a sign
    return s;
}

}  // namespace ptc::console
