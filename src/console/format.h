// Fixed-width list fields: right-aligned in their width; a longer text keeps
// its leftmost characters.
#pragma once

#include <string>

namespace ptc::console {

std::string FitRight(const std::string& text, std::size_t width);
// "#0.00": at least one integer digit, two decimals, a minus sign when negative.
std::string Fixed2(double value);

}  // namespace ptc::console
