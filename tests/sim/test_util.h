// Small helpers shared by the simulated-unit tests.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "protocol/encoder.h"
#include "protocol/frame.h"
#include "protocol/parser.h"
#include "sim/angles.h"
#include "sim/unit.h"

namespace ptc::sim::testing {

inline proto::RequestFrame Request(Bytes body, std::uint8_t address = 0) {
    return proto::RequestFrame{address, std::move(body), true};
}

// Sends a request at the unit's present time and returns the reply body.
inline Bytes Ask(Unit& unit, Bytes body) {
    const std::optional<Reply> r = unit.Handle(Request(std::move(body)), unit.now());
    return r ? r->body : Bytes{};
}

inline Bytes Poll(std::uint8_t control = 0, std::uint8_t pan = 0, std::uint8_t tilt = 0,
                  std::initializer_list<std::uint8_t> lens = {0, 0, 0, 0}) {
    // Built at its full size: GCC 12 misreads a growing insert at -O3 (array-bounds).
    Bytes b(4 + lens.size());
    b[0] = '1';
    b[1] = control;
    b[2] = pan;
    b[3] = tilt;
    std::copy(lens.begin(), lens.end(), b.begin() + 4);
    return b;
}

// Polls every 100 ms, as the console does, until `ms` have passed.
inline Bytes PollFor(Unit& unit, Millis ms, const Bytes& poll = Poll()) {
    Bytes last;
    const Millis end = unit.now() + ms;
    while (unit.now() < end) {
        unit.AdvanceTo(std::min(end, unit.now() + 100));
        last = Ask(unit, poll);
    }
    return last;
}

inline Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One angle field, hundredths of a degree, low byte first.
inline Bytes Field(double degrees) {
    Bytes b;
    Put24(b, Hundredths(degrees));
    return b;
}

inline Bytes Angles(double pan, double tilt) {
    return Cat(Field(pan), Field(tilt));
}

inline const Bytes kHold{0x9F, 0x86, 0x01};

inline double PanOf(const Bytes& status) {
    return Degrees(Get24(status, 1));
}
inline double TiltOf(const Bytes& status) {
    return Degrees(Get24(status, 4));
}

}  // namespace ptc::sim::testing
