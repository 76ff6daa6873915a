// A camera on one of the unit's serial lines, and the unit's collection of
// its answer. The camera understands binary commands (first byte 0x80 or
// above: acknowledged, then completed) and text commands ending in CR.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "sim/types.h"

namespace ptc::sim {

// Bit/s of the line speed index 0..7; 0 means the line is switched off.
int LineBaud(std::uint8_t lineSetting);

class Camera {
  public:
    explicit Camera(int number);

    // Bytes the unit forwards to the camera at now, at the line's speed.
    void Receive(const Bytes& data, Millis now, int baud, bool powered);
    // Moves the camera's answer into the unit's buffer; an answer counts as
    // complete once the line has been quiet for answerTimeout.
    void Step(Millis now, Millis answerTimeout);
    // Up to max bytes of completed answers, oldest first.
    Bytes TakeAnswer(std::size_t max);
    std::size_t answerWaiting() const { return ready_.size(); }

  private:
    void HandleBinary(const Bytes& command, Millis at, double byteMs);
    void HandleText(std::uint8_t byte, Millis at, double byteMs);
    std::string Answer(const std::string& line);
    void Send(const std::string& text, Millis at, double byteMs);
    void Send(const Bytes& bytes, Millis at, double byteMs);

    struct TimedByte {
        double at;
        std::uint8_t value;
    };

    int number_;
    std::string lineInput_;  // text command being typed
    std::map<std::string, std::string> settings_;
    std::deque<TimedByte> onLine_;  // answer bytes still travelling
    Bytes collecting_;              // received by the unit, answer not yet complete
    double lastByteAt_ = 0;
    std::deque<std::uint8_t> ready_;  // complete answers for the poll replies
};

}  // namespace ptc::sim
