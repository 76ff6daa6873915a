// What the Setup and Factory pages show: the scroll-bar values with their
// ranges, the heater mode, the normal/reverse byte, the reply texts, and
// which of the unit's setup values were actually read.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "console/read_tracker.h"

namespace ptc::setup {

enum class Scroll {
    PMin,
    TMin,
    PMax,
    TMax,
    PSafe,
    TSafe,
    PRamp,
    TRamp,
    PDecel,
    TDecel,
    PTop,
    TTop,
    PITop,
    TITop,
    Id,
    Timeout,
};
inline constexpr int kScrollCount = 16;

struct ScrollRange {
    const char* name;   // the scroll bar's objectName
    const char* label;  // its value label
    int min, max, initial, largeChange;
};
const ScrollRange& RangeOf(Scroll s);

// Texts set from replies.
enum class Text {
    Revision,    // RevLabel
    PanIndex,    // Pindex
    TiltIndex,   // Tindex
    PanAlign,    // Label39
    TiltAlign,   // Label40
    PanCenter,   // Label11
    TiltCenter,  // Label12
};
inline constexpr int kTextCount = 7;

// The setup reads of the connection sequence (and their Get buttons).
enum class Read {
    Center,
    Rates,
    PanSteps,
    TiltSteps,
    CurMax,
    InitMax,
    Timeout,
    Direction,
    Heater,
    Revision
};
inline constexpr int kReadCount = 10;
std::optional<Read> ReadOfKey(const console::ReplyKey& key);

inline constexpr int kNoHeaterMode = -1;
inline constexpr int kDirectionBits = 5;  // RevCheck(0..3), ConCheck
inline constexpr std::uint8_t kDirectionMask = 0x1F;

class SetupState : public QObject {
    Q_OBJECT
  public:
    SetupState();

    int value(Scroll s) const { return values_[static_cast<std::size_t>(s)]; }
    // A change by the operator or a reply: clamped to the range, and a minimum
    // step rate kept below the maximum of its axis. Returns the value held.
    int Set(Scroll s, int value);

    int heaterMode() const { return heater_; }  // HeatOp index, or none
    void SetHeaterMode(int mode);

    std::uint8_t normalReverse() const { return direction_; }
    void SetDirectionBit(int bit, bool on);  // RevCheck(0..3), ConCheck = 4
    void SetNormalReverse(std::uint8_t bits);

    const QString& text(Text t) const { return texts_[static_cast<std::size_t>(t)]; }
    void SetText(Text t, const QString& text);

    // False while the read behind a group of values went unanswered.
    bool isCurrent(Read r) const { return current_[static_cast<std::size_t>(r)]; }
    void NoteRead(const console::ReplyKey& key, bool current);

    // A homing cycle or initial alignment is under way (one at a time).
    bool procedureRunning() const { return procedureRunning_; }
    void SetProcedureRunning(bool running);

  signals:
    void valueChanged(ptc::setup::Scroll s, int value);
    void heaterChanged(int mode);
    void directionChanged(std::uint8_t bits);
    void textChanged(ptc::setup::Text t, const QString& text);
    void currencyChanged(ptc::setup::Read r, bool current);
    void procedureRunningChanged(bool running);

  private:
    std::array<int, kScrollCount> values_{};
    int heater_ = kNoHeaterMode;
    std::uint8_t direction_ = 0;
    std::array<QString, kTextCount> texts_;
    std::array<bool, kReadCount> current_{};
    bool procedureRunning_ = false;
};

}  // namespace ptc::setup
