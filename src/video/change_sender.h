// One setting change on the line at a time. A change made while an earlier
// one still waits for the line is not sent ahead of it (the older frame would
// then overwrite it at the unit): the earlier caller sends one more frame,
// built afresh, once its own is out. Replies decoded meanwhile answer older
// requests; busy() tells the decoder not to show them over the newer choice.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::video {

class ChangeSender {
  public:
    using Build = std::function<std::vector<std::uint8_t>()>;

    // True when the change went out or will go out with the one under way.
    bool Send(console::ConsoleCore& core, const Build& build);
    bool busy() const { return busy_; }

  private:
    bool busy_ = false;
    bool again_ = false;
};

}  // namespace ptc::video
