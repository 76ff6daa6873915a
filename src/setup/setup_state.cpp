/*
 * Holds the setup pages' state: the scroll values with their fixed ranges, heater mode, direction
 * bits, display texts, a currency flag per read, and whether a procedure is running. Each setter
 * stores its value and then emits a signal, so decoders and controls write here and the pages
 * follow.
 */
#include "setup/setup_state.h"

#include <algorithm>

namespace ptc::setup {
namespace {

// RangeOf indexes this table by the Scroll enum's value, so the rows must stay in the enum's
// order.
constexpr std::array<ScrollRange, kScrollCount> kRanges{{
    {"PMinScroll", "Label7", 15, 29999, 15, 1000},
    {"TMinScroll", "Label10", 15, 29999, 15, 1000},
    {"PMaxScroll", "Label14", 16, 30000, 10000, 1000},
    {"TMaxScroll", "Label15", 16, 30000, 10000, 1000},
    {"PSafeScroll", "Label28", 1, 127, 1, 10},
    {"TSafeScroll", "Label29", 1, 127, 1, 10},
    {"PRampScroll", "Label27", 1, 255, 1, 10},
    {"TRampScroll", "Label21", 1, 255, 1, 10},
    {"PDecelScroll", "Label35", 1, 63, 1, 10},
    {"TDecelScroll", "Label36", 1, 63, 1, 10},
    {"PTopScroll", "Label30", 1, 255, 1, 10},
    {"TTopScroll", "Label31", 1, 255, 1, 10},
    {"PITopScroll", "Label32", 1, 255, 1, 10},
    {"TITopScroll", "Label33", 1, 255, 1, 10},
    {"IDScroll", "Label20", 0, 99, 0, 10},
    {"TOScroll", "Label17", 0, 120, 1, 10},
}};

std::size_t Index(Scroll s) {
    return static_cast<std::size_t>(s);
}

// The maximum a minimum step rate must stay below.
std::optional<Scroll> MaxOf(Scroll s) {
    if (s == Scroll::PMin) return Scroll::PMax;
    if (s == Scroll::TMin) return Scroll::TMax;
    return std::nullopt;
}

}  // namespace

const ScrollRange& RangeOf(Scroll s) {
    return kRanges[Index(s)];
}

// Only the codes that ReadSetup asks for map to a Read. Others, such as 145 or 157, give none.
std::optional<Read> ReadOfKey(const console::ReplyKey& key) {
    switch (key.code) {
        case 144:
            return Read::Center;
        case 146:
            return Read::Rates;
        case 161:
            return Read::PanSteps;
        case 162:
            return Read::TiltSteps;
        case 156:
            return (key.byte1 & 0x40) != 0 ? Read::InitMax : Read::CurMax;
        case 150:
            return Read::Timeout;
        case 149:
            return Read::Direction;
        case 151:
            return Read::Heater;
        case 154:
            return Read::Revision;
        default:
            return std::nullopt;
    }
}

// Alignment and center texts show 0 until a reply arrives. Every read counts as current until it
// is marked unanswered.
SetupState::SetupState() {
    for (std::size_t i = 0; i < kRanges.size(); ++i) values_[i] = kRanges[i].initial;
    texts_[static_cast<std::size_t>(Text::PanAlign)] = QStringLiteral("0");
    texts_[static_cast<std::size_t>(Text::TiltAlign)] = QStringLiteral("0");
    texts_[static_cast<std::size_t>(Text::PanCenter)] = QStringLiteral("0");
    texts_[static_cast<std::size_t>(Text::TiltCenter)] = QStringLiteral("0");
    current_.fill(true);
}

int SetupState::Set(Scroll s, int value) {
    const ScrollRange& range = RangeOf(s);
    int held = std::clamp(value, range.min, range.max);
    // Only the minimum step rates have a partner, so lowering a maximum leaves its minimum
    // unchanged. For example, with PMax at 4000, Set(PMin, 5000) stores 3999.
    if (const auto max = MaxOf(s); max && held >= this->value(*max)) held = this->value(*max) - 1;
    values_[Index(s)] = held;
    // Also when unchanged: a control that was dragged past the rule goes back.
    emit valueChanged(s, held);
    return held;
}

void SetupState::SetHeaterMode(int mode) {
    // Keeps the low two bits, so 5 is stored as 1.
    heater_ = mode & 3;
    emit heaterChanged(heater_);
}

void SetupState::SetDirectionBit(int bit, bool on) {
    // A bit outside 0..kDirectionBits-1 is ignored and no signal is emitted.
    if (bit < 0 || bit >= kDirectionBits) return;
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    direction_ = static_cast<std::uint8_t>(on ? (direction_ | mask) : (direction_ & ~mask));
    emit directionChanged(direction_);
}

void SetupState::SetNormalReverse(std::uint8_t bits) {
    direction_ = bits & kDirectionMask;
    emit directionChanged(direction_);
}

void SetupState::SetText(Text t, const QString& text) {
    texts_[static_cast<std::size_t>(t)] = text;
    emit textChanged(t, text);
}

// A key that ReadOfKey does not know changes nothing and emits nothing.
void SetupState::NoteRead(const console::ReplyKey& key, bool current) {
    const auto read = ReadOfKey(key);
    if (!read) return;
    current_[static_cast<std::size_t>(*read)] = current;
    emit currencyChanged(*read, current);
}

// BusyUnit sets this for the length of a procedure. HomingCycle and InitialAlignment return Busy
// while it is true.
void SetupState::SetProcedureRunning(bool running) {
    procedureRunning_ = running;
    emit procedureRunningChanged(running);
}

}  // namespace ptc::setup
