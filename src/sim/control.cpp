/*
 * Parses and runs the simulator's text control. RunControl splits a line into words, looks up the
 * first word in a fixed command table, advances the unit to the current time and calls the handler
 * with a Context holding the unit, endpoint, words and time. Handlers check their word count and
 * arguments, change unit state or the endpoint's fault switches, and answer "ok" or a message
 * beginning "error:". ControlHelp lists the accepted forms.
 */
#include "sim/control.h"

#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "sim/endpoint.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

using Words = std::vector<std::string>;

// Holds references only, so it lives just for the one handler call in RunControl.
struct Context {
    Unit& unit;
    Endpoint& endpoint;
    const Words& w;
    Millis now;
};

const std::string kOk = "ok";

std::string Error(const std::string& why) {
    return "error: " + why;
}

Words Split(const std::string& line) {
    std::istringstream in(line);
    Words words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts only a whole decimal word within [low, high]: from_chars stops at the first non-digit,
// so "12x" fails the end check, and "-1" with low 0 fails the range.
std::optional<long> Number(const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<bool> OnOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

std::string Hex(std::uint8_t b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

std::string Angle(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", degrees);
    return text;
}

// One line: ID, reported angles to two decimals, the three status bytes in hex, the running tour
// counted from 1 or "-", "busy" when set, then the endpoint's frame, bad-checksum and reply
// counters.
std::string Status(Unit& unit, Endpoint& endpoint) {
    const auto bytes = unit.StatusBytes(false);
    const auto& c = endpoint.counters();
    std::string s = "id " + std::to_string(unit.setup().id) + " pan " + Angle(unit.ReportedPan()) +
                    " tilt " + Angle(unit.ReportedTilt()) + " status " + Hex(bytes[0]) + " " +
                    Hex(bytes[1]) + " " + Hex(bytes[2]);
    s += unit.tourRunning() ? " tour " + std::to_string(unit.runningTour() + 1) : " tour -";
    s += unit.busy() ? " busy" : "";
    s += " frames " + std::to_string(c.frames) + " bad " + std::to_string(c.badChecksum) +
         " replies " + std::to_string(c.replies);
    return s;
}

// Expects exactly "command name N", with w[1] the switch name; target changes only on success.
std::string SetCount(const Words& w, int& target, long high) {
    if (w.size() != 3) return Error("expected a number after '" + w[1] + "'");
    const auto n = Number(w[2], 0, high);
    if (!n) return Error("'" + w[2] + "' is not a number from 0 to " + std::to_string(high));
    target = static_cast<int>(*n);
    return kOk;
}

std::string SetFlag(const Words& w, bool& target) {
    // Anything but exactly three words, or a third word other than on/off, gives the error and
    // leaves target unchanged.
    const auto on = w.size() == 3 ? OnOff(w[2]) : std::nullopt;
    if (!on) return Error("expected 'on' or 'off' after '" + w[1] + "'");
    target = *on;
    return kOk;
}

// bit points at the AxisFaults member to set, so one function serves timeout and direction on
// either axis; switching one on also halts the axis at once.
std::string AxisFault(Context& c, Axis axis, bool AxisFaults::*bit) {
    bool on = false;
    const std::string answer = SetFlag(c.w, on);
    if (answer != kOk) return answer;
    c.unit.platform().faults(axis).*bit = on;
    if (on) c.unit.platform().axis(axis).Halt();
    return kOk;
}

std::string Fault(Context& c) {
    const Words& w = c.w;
    if (w.size() < 2) return Error("fault needs a switch; try 'help'");
    FaultSwitches& f = c.endpoint.faults();
    const std::string& name = w[1];
    if (name == "clear") {
        f = FaultSwitches{};
        return kOk;
    }
    // The hostile switches get the words from the switch name on; when SetHostile returns an
    // answer, that answer is returned as it stands.
    if (auto hostile = SetHostile(f.hostile, Words(w.begin() + 1, w.end()))) return *hostile;
    if (name == "silent") return SetFlag(w, f.silent);
    if (name == "flood") return SetFlag(w, f.flood);
    if (name == "drop") return SetCount(w, f.dropNext, 1000000);
    if (name == "noise") return SetCount(w, f.noiseBytes, 1000);
    if (name == "corrupt") {
        // "corrupt on|off" sets corruption of every reply; any other third word is read as a count
        // of replies to corrupt.
        if (w.size() == 3 && OnOff(w[2])) return SetFlag(w, f.corruptAll);
        return SetCount(w, f.corruptNext, 1000000);
    }
    // The three share one parse; silent-for stores an absolute time, now plus MS, while the other
    // two store a duration.
    if (name == "delay" || name == "delay-requests" || name == "silent-for") {
        int ms = 0;
        const std::string answer = SetCount(w, ms, 60000);
        if (answer != kOk) return answer;
        if (name == "delay") f.extraDelay = ms;
        if (name == "delay-requests") f.requestDelay = ms;
        if (name == "silent-for") f.silentUntil = c.now + ms;
        return kOk;
    }
    if (name == "split") {
        const auto on = w.size() >= 3 ? OnOff(w[2]) : std::nullopt;
        // Without a fourth word the current splitGap is kept, so "split on" alone reuses the last
        // gap.
        const auto gap = w.size() == 4 ? Number(w[3], 0, 10000) : std::optional<long>(f.splitGap);
        if (!on || !gap || w.size() > 4) return Error("expected 'split on|off [GAP_MS]'");
        f.split = *on;
        f.splitGap = *gap;
        return kOk;
    }
    if (name == "pan-timeout") return AxisFault(c, kPan, &AxisFaults::timeout);
    if (name == "tilt-timeout") return AxisFault(c, kTilt, &AxisFaults::timeout);
    if (name == "pan-dir") return AxisFault(c, kPan, &AxisFaults::direction);
    if (name == "tilt-dir") return AxisFault(c, kTilt, &AxisFaults::direction);
    return Error("unknown fault '" + name + "'; try 'help'");
}

std::string Limit(Context& c) {
    const Words& w = c.w;
    static const std::map<std::string, std::pair<Axis, bool>> kLimits{
        {"pan-cw", {kPan, true}},
        {"pan-ccw", {kPan, false}},
        {"tilt-up", {kTilt, true}},
        {"tilt-down", {kTilt, false}}};
    // A wrong word count falls through to the same error as an unknown name.
    const auto it = w.size() == 3 ? kLimits.find(w[1]) : kLimits.end();
    if (it == kLimits.end())
        return Error("expected 'limit pan-cw|pan-ccw|tilt-up|tilt-down hard|soft|off'");
    // high selects the upper-side flags: pan-cw and tilt-up map to the High ones.
    const auto [axis, high] = it->second;
    AxisFaults& f = c.unit.platform().faults(axis);
    bool& hard = high ? f.hardHigh : f.hardLow;
    bool& soft = high ? f.forcedSoftHigh : f.forcedSoftLow;
    // A hard limit halts the axis at once; a soft one only sets its flag; off clears both for that
    // side.
    if (w[2] == "hard") {
        hard = true;
        c.unit.platform().axis(axis).Halt();
    } else if (w[2] == "soft") {
        soft = true;
    } else if (w[2] == "off") {
        hard = soft = false;
    } else {
        return Error("expected 'hard', 'soft' or 'off', not '" + w[2] + "'");
    }
    return kOk;
}

std::string Id(Context& c) {
    const auto n = c.w.size() == 2 ? Number(c.w[1], 0, 99) : std::nullopt;
    if (!n) return Error("expected 'id N' with N from 0 to 99");
    c.unit.setup().id = static_cast<std::uint8_t>(*n);
    return kOk;
}

std::string SoftLock(Context& c) {
    bool on = false;
    // Rebuilds the words as "x softlock VALUE" so SetFlag's three-word check and message apply; a
    // missing or extra argument leaves an empty third word and gives the error.
    const Words w{"", "softlock", c.w.size() == 2 ? c.w[1] : ""};
    const std::string answer = SetFlag(w, on);
    if (answer == kOk) c.unit.SetPanSoftLimitsLocked(on);
    return answer;
}

std::string Index(Context& c) {
    static const std::map<std::string, Axis> kAxisNames{{"pan", kPan}, {"tilt", kTilt}};
    const auto it = c.w.size() == 3 ? kAxisNames.find(c.w[1]) : kAxisNames.end();
    const auto on = c.w.size() == 3 ? OnOff(c.w[2]) : std::nullopt;
    if (it == kAxisNames.end() || !on) return Error("expected 'index pan|tilt on|off'");
    c.unit.SetIndexFound(it->second, *on);
    return kOk;
}

std::string Tour(Context& c) {
    // The operator numbers tours 1..3; the unit is handed the number counted from 0.
    const auto n = c.w.size() == 4 ? Number(c.w[1], 1, 3) : std::nullopt;
    const auto on = c.w.size() == 4 ? OnOff(c.w[3]) : std::nullopt;
    if (!n || c.w[2] != "corrupt" || !on) return Error("expected 'tour 1|2|3 corrupt on|off'");
    c.unit.tours().MarkCorrupt(static_cast<int>(*n) - 1, *on);
    return kOk;
}

std::string Sweep(Context& c) {
    const auto on = c.w.size() == 2 ? OnOff(c.w[1]) : std::nullopt;
    if (!on) return Error("expected 'sweep on|off'");
    c.unit.SetSweep(*on);
    return kOk;
}

using Command = std::function<std::string(Context&)>;

// Built once on first use; lookup is by the exact first word, so command names are case-sensitive.
const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> kCommands{
        {"fault", Fault},
        {"limit", Limit},
        {"id", Id},
        {"softlock", SoftLock},
        {"index", Index},
        {"tour", Tour},
        {"sweep", Sweep},
        {"status", [](Context& c) { return Status(c.unit, c.endpoint); }},
        {"reset",
         [](Context& c) {
             c.unit.PowerCycle();
             return kOk;
         }},
        {"help", [](Context&) { return ControlHelp(); }},
    };
    return kCommands;
}

}  // namespace

std::string RunControl(Unit& unit, Endpoint& endpoint, const std::string& line, Millis now) {
    const Words words = Split(line);
    if (words.empty()) return Error("empty control line");
    const auto it = Commands().find(words[0]);
    if (it == Commands().end()) return Error("unknown command '" + words[0] + "'; try 'help'");
    // The unit is brought up to now only for a known command, before the handler reads or changes
    // its state.
    unit.AdvanceTo(now);
    Context context{unit, endpoint, words, now};
    return it->second(context);
}

// Each line pads the usage form to a fixed column before its description; HostileHelp's lines go
// between the fault entries and "fault clear".
std::string ControlHelp() {
    return "status                          position, status bytes, tour and line counters\n"
           "id N                            unit ID 0..99\n"
           "fault silent on|off             send nothing (requests still act)\n"
           "fault silent-for MS             send nothing for the next MS (requests still act)\n"
           "fault drop N                    lose the next N replies\n"
           "fault corrupt N|on|off          wrong checksum on the next N / every reply\n"
           "fault split on|off [GAP_MS]     send each reply in two pieces (gap 30 ms)\n"
           "fault delay MS                  hold each reply MS longer (0 = off)\n"
           "fault delay-requests MS         hold each reply but a poll's MS longer (0 = off)\n"
           "fault noise N                   N junk bytes before each reply (0 = off)\n"
           "fault flood on|off              unsolicited status replies at the line's full rate\n"
           "fault pan-timeout|tilt-timeout on|off   motor time-out fault bit\n"
           "fault pan-dir|tilt-dir on|off   direction fault bit\n" +
           HostileHelp() +
           "fault clear                     all line faults off\n"
           "limit pan-cw|pan-ccw|tilt-up|tilt-down hard|soft|off   raise or clear a limit\n"
           "softlock on|off                 pan soft limits locked\n"
           "index pan|tilt on|off           whether homing finds the index point\n"
           "tour 1|2|3 corrupt on|off       tour count reads 255\n"
           "sweep on|off                    pan and tilt move to and fro without end\n"
           "reset                           power cycle: power-up settings, faults cleared\n"
           "help                            this list";
}

}  // namespace ptc::sim
