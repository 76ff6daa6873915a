/*
 * Simulates a camera on a serial line with timed bytes. Receive stamps incoming data with its
 * arrival time at the line speed and answers a binary command at once, or text line by line. Send
 * queues every answer byte at its transmit time. Step moves bytes whose time has passed into
 * collecting_, then into ready_ once the line is quiet, and TakeAnswer drains ready_.
 */
#include "sim/camera.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ptc::sim {
namespace {

constexpr std::uint8_t kCr = 0x0D;
constexpr std::size_t kMaxTextCommand = 80;
// Time the camera takes before it starts to answer, ms.
constexpr double kTextThinking = 5.0;
constexpr double kAckThinking = 2.0;
constexpr double kCompletion = 40.0;
constexpr std::uint8_t kBinaryHeader = 0xFA;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int LineBaud(std::uint8_t lineSetting) {
    static constexpr std::array<int, 8> kBaud{0, 9600, 14400, 19200, 28800, 38400, 57600, 115200};
    // Only the low three bits select the speed, so every setting maps into the table; index 0
    // gives 0, which Receive treats as a line switched off.
    return kBaud[lineSetting & 7];
}

Camera::Camera(int number)
    : number_(number),
      settings_{{"AGC", "ON"}, {"WB", "AUTO"}, {"SHUTTER", "1/60"}, {"IRIS", "AUTO"}} {}

void Camera::Receive(const Bytes& data, Millis now, int baud, bool powered) {
    if (!powered || baud == 0 || data.empty()) return;
    // Ten bit times per byte, so at 9600 bit/s a byte takes about 1.04 ms.
    const double byteMs = 10000.0 / baud;
    const double arrived = static_cast<double>(now) + byteMs * static_cast<double>(data.size());
    // A chunk counts as one binary command only when no text line is half typed and its first byte
    // is 0x80 or above; otherwise each byte goes to the text handler.
    if (lineInput_.empty() && data.front() >= 0x80) {
        HandleBinary(data, static_cast<Millis>(arrived), byteMs);
        return;
    }
    for (std::uint8_t b : data) HandleText(b, static_cast<Millis>(arrived), byteMs);
}

void Camera::HandleBinary(const Bytes& command, Millis at, double byteMs) {
    std::uint8_t check = 0;
    for (std::uint8_t b : command) check ^= b;
    Send(Bytes{kBinaryHeader, 0x01}, at + static_cast<Millis>(kAckThinking), byteMs);
    Send(Bytes{kBinaryHeader, 0x02, check}, at + static_cast<Millis>(kCompletion), byteMs);
}

void Camera::HandleText(std::uint8_t byte, Millis at, double byteMs) {
    if (byte != kCr) {
        lineInput_.push_back(static_cast<char>(byte));
        // An over-long line is dropped and answered with an error; the bytes after it start a new
        // line.
        if (lineInput_.size() > kMaxTextCommand) {
            lineInput_.clear();
            Send(std::string("ERR OVERFLOW\r"), at + static_cast<Millis>(kTextThinking), byteMs);
        }
        return;
    }
    const std::string line = std::move(lineInput_);
    lineInput_.clear();
    Send(Answer(line) + "\r", at + static_cast<Millis>(kTextThinking), byteMs);
}

std::string Camera::Answer(const std::string& line) {
    const std::string upper = Upper(line);
    if (upper == "ID?") return "CAM" + std::to_string(number_);
    if (upper == "VER?") return "V2.10";
    if (upper.rfind("ECHO ", 0) == 0) return line.substr(5);
    // A trailing question mark queries a setting; anything else must be NAME=VALUE with a
    // non-empty name, stored upper-cased, new names included.
    if (!upper.empty() && upper.back() == '?') {
        const auto it = settings_.find(upper.substr(0, upper.size() - 1));
        return it == settings_.end() ? "ERR" : it->first + "=" + it->second;
    }
    const auto eq = upper.find('=');
    if (eq == std::string::npos || eq == 0) return "ERR";
    settings_[upper.substr(0, eq)] = upper.substr(eq + 1);
    return "OK";
}

void Camera::Send(const std::string& text, Millis at, double byteMs) {
    Send(Bytes(text.begin(), text.end()), at, byteMs);
}

void Camera::Send(const Bytes& bytes, Millis at, double byteMs) {
    // The camera's transmitter sends one byte after the other.
    double t = std::max(static_cast<double>(at), onLine_.empty() ? 0.0 : onLine_.back().at);
    for (std::uint8_t b : bytes) {
        t += byteMs;
        onLine_.push_back({t, b});
    }
}

void Camera::Step(Millis now, Millis answerTimeout) {
    const double t = static_cast<double>(now);
    while (!onLine_.empty() && onLine_.front().at <= t) {
        collecting_.push_back(onLine_.front().value);
        lastByteAt_ = onLine_.front().at;
        onLine_.pop_front();
    }
    // Bytes wait in collecting_ until answerTimeout passes with no new byte, so each answer
    // reaches ready_ whole.
    if (!collecting_.empty() && t - lastByteAt_ >= static_cast<double>(answerTimeout)) {
        ready_.insert(ready_.end(), collecting_.begin(), collecting_.end());
        collecting_.clear();
    }
}

Bytes Camera::TakeAnswer(std::size_t max) {
    const std::size_t n = std::min(max, ready_.size());
    Bytes out(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(n));
    ready_.erase(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

}  // namespace ptc::sim
