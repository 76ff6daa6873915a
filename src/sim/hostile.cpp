/*
 * Reshapes outgoing replies for tests of the receive path, and parses the words after "fault" that
 * set how. MangleBody alters a reply's code and payload, and MangleWire pads, replaces, doubles
 * and cuts its wire bytes into pieces that leave apart. Both change the switches they are given:
 * each call advances the random state, and MangleBody counts replies while oversize is on. So
 * every call changes what the next one produces. SetHostile answers "ok" or an "error:" text for
 * its own switch names, and nothing for any other name.
 */
#include "sim/hostile.h"

#include <charconv>

#include "protocol/frame.h"

namespace ptc::sim {
namespace {

constexpr std::uint8_t kPollCode = '1';
// Camera bytes of a poll reply: two counts at 14 and 15, the bytes from 16.
constexpr std::size_t kCameraCounts = 14;
constexpr std::size_t kCameraBytes = 16;
constexpr std::size_t kOversizePadding = 1200;

// A 13/17/5 xorshift step that returns bits 8..15 of the new state. The state must not be zero,
// because zero maps to zero and would stay there.
std::uint8_t Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<std::uint8_t>(s >> 8);
}

// The whole text must be a decimal number inside low..high. For example, "12x" fails because
// parsing stops before the end, "" fails with an error code, and "-1" parses but is refused when
// low is 0.
std::optional<long> Number(const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> OnOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

std::string Expected(const char* what) {
    return std::string("error: expected '") + what + "'";
}

std::optional<std::string> SetCamera(HostileSwitches& h, const std::vector<std::string>& w) {
    if (w.size() == 2 && w[1] == "off") {
        h.cameraCount = -1;
        return "ok";
    }
    // The size check also guards w[2]: the test on it runs only when n holds a value, and n holds
    // one only with three words.
    const auto n = w.size() == 3 ? Number(w[1], 0, 255) : std::nullopt;
    if (!n || (w[2] != "short" && w[2] != "long")) return Expected("camera-count N short|long");
    h.cameraCount = static_cast<int>(*n);
    h.cameraLong = w[2] == "long";
    return "ok";
}

}  // namespace

Bytes MangleBody(HostileSwitches& h, Bytes body) {
    // This acts only on poll replies long enough to hold the camera counts.
    if (h.cameraCount >= 0 && !body.empty() && body[0] == kPollCode &&
        body.size() >= kCameraBytes) {
        const auto n = static_cast<std::size_t>(h.cameraCount);
        // The reply is cut at the camera bytes and both counts claim N. For N = 10, "short"
        // carries 5 letters (10 / 2) and "long" carries 60 (2 * 10 + 40), cycling A..Z.
        body.resize(kCameraBytes);
        body[kCameraCounts] = body[kCameraCounts + 1] = static_cast<std::uint8_t>(n);
        const std::size_t carried = h.cameraLong ? 2 * n + 40 : n / 2;
        for (std::size_t i = 0; i < carried; ++i)
            body.push_back(static_cast<std::uint8_t>('A' + i % 26));
    }
    // The counter advances only while oversize is on, so the 1st, 4th, 7th... reply after that
    // gains 1200 bytes of 'A'.
    if (h.oversize && h.replies++ % 3 == 0) body.insert(body.end(), kOversizePadding, 0x41);
    return body;
}

std::vector<Bytes> MangleWire(HostileSwitches& h, const Bytes& wire) {
    // Unended replaces the whole reply, so garbage, doubling and trickle do not apply. Any random
    // byte equal to ETX is skipped, so exactly N bytes go out and none of them is an end byte.
    if (h.unended > 0) {
        Bytes junk;
        while (static_cast<int>(junk.size()) < h.unended) {
            const std::uint8_t b = Next(h.rng);
            if (b != proto::ETX) junk.push_back(b);
        }
        return {junk};
    }
    Bytes chunk;
    for (int i = 0; i < h.garbage; ++i) chunk.push_back(Next(h.rng));
    chunk.insert(chunk.end(), wire.begin(), wire.end());
    std::vector<Bytes> pieces;
    // For a 9-byte wire, half marks the first 4 bytes. Half doubling puts those 4 into the chunk,
    // and the other 5 follow as the last piece.
    const auto half = wire.begin() + static_cast<std::ptrdiff_t>(wire.size() / 2);
    if (h.doubled == HostileSwitches::Double::Whole) {
        chunk.insert(chunk.end(), wire.begin(), wire.end());
    } else if (h.doubled == HostileSwitches::Double::Half) {
        chunk.insert(chunk.end(), wire.begin(), half);
    }
    // With trickle, every byte of the chunk becomes its own piece. The trailing half piece added
    // below still leaves as one piece.
    if (!h.trickle) {
        pieces.push_back(std::move(chunk));
    } else {
        for (std::uint8_t b : chunk) pieces.push_back({b});
    }
    if (h.doubled == HostileSwitches::Double::Half) pieces.emplace_back(half, wire.end());
    return pieces;
}

std::optional<std::string> SetHostile(HostileSwitches& h, const std::vector<std::string>& w) {
    if (w.empty()) return std::nullopt;
    const std::string& name = w[0];
    if (name == "garbage" || name == "unended") {
        // Counts run from 0 to 4000, and 0 turns the switch off.
        const auto n = w.size() == 2 ? Number(w[1], 0, 4000) : std::nullopt;
        if (!n) return Expected(name == "garbage" ? "garbage N" : "unended N");
        (name == "garbage" ? h.garbage : h.unended) = static_cast<int>(*n);
        return "ok";
    }
    if (name == "oversize" || name == "trickle") {
        const auto on = w.size() == 2 ? OnOff(w[1]) : std::nullopt;
        if (!on) return Expected(name == "oversize" ? "oversize on|off" : "trickle on|off");
        (name == "oversize" ? h.oversize : h.trickle) = *on;
        return "ok";
    }
    if (name == "double") {
        if (w.size() != 2) return Expected("double whole|half|off");
        if (w[1] == "whole")
            h.doubled = HostileSwitches::Double::Whole;
        else if (w[1] == "half")
            h.doubled = HostileSwitches::Double::Half;
        else if (w[1] == "off")
            h.doubled = HostileSwitches::Double::Off;
        else
            return Expected("double whole|half|off");
        return "ok";
    }
    if (name == "camera-count") return SetCamera(h, w);
    if (name == "identity") {
        if (w.size() == 2 && w[1] == "off") {
            h.identity.reset();
            return "ok";
        }
        const auto n = w.size() == 2 ? Number(w[1], 0, 255) : std::nullopt;
        if (!n) return Expected("identity N|off");
        h.identity = static_cast<std::uint8_t>(*n);
        return "ok";
    }
    // An unknown name gives nothing rather than an error, so that other fault words can still be
    // tried.
    return std::nullopt;
}

std::string HostileHelp() {
    return "fault garbage N                 N random bytes (frame bytes too) before each reply\n"
           "fault unended N                 each reply replaced by N bytes without an end byte\n"
           "fault oversize on|off           one reply in three padded past 1000 bytes\n"
           "fault trickle on|off            each reply leaves one byte at a time\n"
           "fault double whole|half|off     a copy of each reply (or half of one) right behind it\n"
           "fault camera-count N short|long poll replies claim N camera bytes, carry fewer|more\n"
           "fault camera-count off\n"
           "fault identity N|off            replies carry identity N\n";
}

}  // namespace ptc::sim
