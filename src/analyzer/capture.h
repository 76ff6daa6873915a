// The analyzer's capture of one chosen command code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ptc::analyzer {

inline constexpr std::array<std::uint8_t, 48> kCaptureCodes = {
    49,  50,  51,  52,  53,  54,  55,  64,  65,  66,  67,  80,  81,  82,  83,  84,
    85,  86,  96,  97,  98,  99,  100, 101, 112, 113, 117, 128, 129, 130, 131, 132,
    144, 145, 146, 147, 148, 149, 151, 152, 153, 155, 156, 157, 158, 159, 161, 162};

class Capture {
  public:
    // Spin up and down, wrapping at both ends of the list.
    void StepUp() { index_ = (index_ + 1) % static_cast<int>(kCaptureCodes.size()); }
    void StepDown() {
        index_ = (index_ + static_cast<int>(kCaptureCodes.size()) - 1) %
                 static_cast<int>(kCaptureCodes.size());
    }
    int index() const { return index_; }
    std::uint8_t code() const { return kCaptureCodes[static_cast<std::size_t>(index_)]; }
    // Label5: two upper-case hex digits.
    std::string codeText() const;

    // True when a frame text's third group (characters 7 and 8) is the
    // capture code. Texts of 5 characters or fewer never match.
    bool Matches(const std::string& frameText) const;

  private:
    int index_ = 0;
};

}  // namespace ptc::analyzer
